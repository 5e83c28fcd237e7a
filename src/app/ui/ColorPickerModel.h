#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The colour picker's state: a hue and a saturation/brightness pair, as the hue strip and the
// square field show them, and the same colour as "#RRGGBB". Each way of changing it (the field,
// the strip, the hex text, the keys, a recent colour) goes through here, so that they agree. The
// hue is kept while the colour is grey, so that the field does not lose its hue at its edges.
class ColorPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double hue READ hue WRITE setHue NOTIFY changed)
    Q_PROPERTY(double saturation READ saturation NOTIFY changed)
    Q_PROPERTY(double brightness READ brightness NOTIFY changed)
    // The field's colour at full saturation and brightness.
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY changed)
    Q_PROPERTY(QString hex READ hex NOTIFY changed)

public:
    explicit ColorPickerModel(QObject *parent = nullptr);

    QColor color() const;
    // Opaque; a colour's own hue is taken unless it is grey.
    void setColor(const QColor &color);
    double hue() const { return m_hue; }
    void setHue(double hue);
    double saturation() const { return m_saturation; }
    double brightness() const { return m_brightness; }
    QColor hueColor() const;
    QString hex() const;

    // A point of the field: saturation from left (0) to right (1), brightness from bottom (0) to
    // top (1); clamped.
    Q_INVOKABLE void setField(double saturation, double brightness);
    // The field moved by a step of the arrow keys (fractions of the field).
    Q_INVOKABLE void moveField(double saturationStep, double brightnessStep);
    // "#RRGGBB", "RRGGBB", "#RGB" or "RGB", any case, spaces around; false, and nothing
    // changes, for anything else.
    Q_INVOKABLE bool setHex(const QString &text);

signals:
    void changed();

private:
    double m_hue = 0;
    double m_saturation = 0;
    double m_brightness = 1;
};

} // namespace vistrel
