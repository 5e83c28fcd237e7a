#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The home screen's model: the four tool cards in order, where each leads, and what happens each
// time Home or a tool comes on screen (visits reported, old exports deleted).
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards CONSTANT)

public:
    explicit HomeViewModel(QObject *parent = nullptr);

    // Each card as {type, title, subtitle, gradientStart, gradientEnd, destination}.
    QVariantList cards() const;

    // Home came on screen: reports the visit, then empties the exports folder.
    Q_INVOKABLE void homeShown();
    // A tool screen came on screen; takes a HomeDestination raw value.
    Q_INVOKABLE void toolShown(const QString &destination);
    // The side of a card's preview for a window this wide.
    Q_INVOKABLE int previewSide(double windowWidth) const;
};

} // namespace vistrel
