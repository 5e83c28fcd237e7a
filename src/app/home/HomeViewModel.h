#pragma once

#include "app/home/HomeCardListModel.h"
#include "app/shell/AppServices.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The home screen's model: the four tool cards in order, where each leads, what happens each
// time Home or a tool comes on screen (visits reported, old exports deleted), and the tool
// screens the command line asks for.
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Set once, as the screen makes the model.
    Q_PROPERTY(vistrel::AppServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)

public:
    explicit HomeViewModel(AppServices *services = nullptr, QObject *parent = nullptr);

    AppServices *services() const { return m_services; }
    void setServices(AppServices *services);

    // One card per tool, in the home screen's order.
    HomeCardListModel *cards() const { return m_cards; }

    // Home came on screen: reports the visit, then empties the exports folder.
    Q_INVOKABLE void homeShown();
    // A tool screen came on screen; takes a Tool value, and ignores any other number.
    Q_INVOKABLE void toolShown(int tool);
    // The side of a card's preview for a window this wide.
    Q_INVOKABLE int previewSide(double windowWidth) const;
    // The tool screen to open, once: {tool: a Tool value, photo} or {photo} alone, which asks the
    // user which tool to open it in; empty when nothing is asked for. (A QVariant holding a
    // QVariantMap, which QML reads as a plain object.)
    Q_INVOKABLE QVariant takeLaunchRequest();

signals:
    void servicesChanged();

private:
    AppServices *m_services = nullptr;
    HomeCardListModel *m_cards;
};

} // namespace vistrel
