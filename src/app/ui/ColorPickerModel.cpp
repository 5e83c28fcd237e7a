/*
 * Holds one colour as hue, saturation and brightness, each kept within 0 to 1, and derives the
 * QColor and the hex text from them on request. Input in any form ends in those three numbers, and
 * a single signal covers all the properties.
 */
#include "app/ui/ColorPickerModel.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vistrel {
namespace {

// std::clamp would let NaN through, so values that are not finite become 0 first.
double clamped(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

// The strip's right end (1) is the red of its left end (0).
float wheelHue(double hue) { return hue >= 1.0 ? 0.0f : float(hue); }

} // namespace

ColorPickerModel::ColorPickerModel(QObject *parent)
    : QObject(parent)
{
}

QColor ColorPickerModel::color() const
{
    // A hue of 1 stays in m_hue, so the strip's marker can rest at its right end; only the colour
    // made from it uses 0.
    return QColor::fromHsvF(wheelHue(m_hue), float(m_saturation), float(m_brightness));
}

QColor ColorPickerModel::hueColor() const { return QColor::fromHsvF(wheelHue(m_hue), 1.0f, 1.0f); }

QString ColorPickerModel::hex() const { return color().name(QColor::HexRgb).toUpper(); }

void ColorPickerModel::setColor(const QColor &color)
{
    if (!color.isValid())
        return;
    const QColor hsv = color.toHsv();
    // A grey has no hue of its own (-1): the field keeps the one it shows.
    if (hsv.hsvHueF() >= 0)
        m_hue = clamped(hsv.hsvHueF());
    m_saturation = clamped(hsv.hsvSaturationF());
    m_brightness = clamped(hsv.valueF());
    emit changed();
}

void ColorPickerModel::setHue(double hue)
{
    const double strip = clamped(hue);
    // Compared after clamping, so dragging on past an end of the strip sends no further signals.
    if (strip == m_hue)
        return;
    m_hue = strip;
    emit changed();
}

void ColorPickerModel::setField(double saturation, double brightness)
{
    m_saturation = clamped(saturation);
    m_brightness = clamped(brightness);
    emit changed();
}

void ColorPickerModel::moveField(double saturationStep, double brightnessStep)
{
    setField(m_saturation + saturationStep, m_brightness + brightnessStep);
}

bool ColorPickerModel::setHex(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    // The pattern leaves the '#' out of the capture, so it is put back here. QColor doubles short
    // digits: "f80" becomes #FF8800.
    setColor(QColor(QLatin1Char('#') + match.captured(1)));
    return true;
}

} // namespace vistrel
