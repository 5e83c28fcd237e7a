#pragma once

#include "app/home/HomeCardListModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The home screen's model: the four tool cards in order, where each leads, and what happens each
// time Home or a tool comes on screen (visits reported, old exports deleted).
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)

public:
    explicit HomeViewModel(QObject *parent = nullptr);

    // One card per tool, in the home screen's order.
    HomeCardListModel *cards() const { return m_cards; }

    // Home came on screen: reports the visit, then empties the exports folder.
    Q_INVOKABLE void homeShown();
    // A tool screen came on screen; takes a HomeDestination raw value.
    Q_INVOKABLE void toolShown(const QString &destination);
    // The side of a card's preview for a window this wide.
    Q_INVOKABLE int previewSide(double windowWidth) const;

private:
    HomeCardListModel *m_cards;
};

} // namespace vistrel
