#include "services/share/DesktopShareActions.h"

#include "services/links/MimeAssociations.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDrag>
#include <QFont>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace vistrel {

void DesktopShareActions::showInFileManager(const QList<QUrl> &files, std::function<void(bool answered)> answered)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // With no session bus the callback runs before this function returns, so a caller must be
        // ready for it at once as well as later.
        answered(false);
        return;
    }
    QStringList uris;
    for (const QUrl &file : files)
        uris << file.toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a string array and a startup id; both arguments must be there for the call
    // to match its signature.
    call << uris << QString();
    // Starting the file manager may take seconds; the window goes on meanwhile.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    // An error reply, the 5000 ms timeout included, becomes false. The watcher has no parent, so
    // it has to delete itself once it has answered.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, answered = std::move(answered)] {
        answered(!watcher->isError());
        watcher->deleteLater();
    });
}

bool DesktopShareActions::open(const QUrl &url)
{
    // xdg-open starts, and so counts as a success, even when nothing handles the type.
    if (!MimeAssociations::fromEnvironment().opens(url))
        return false;
    return QDesktopServices::openUrl(url);
}

namespace {

// What follows the pointer: a small badge with the number of files.
QPixmap dragBadge(int count)
{
    QPixmap badge(40, 40);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 122, 255));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(badge.rect(), 10, 10);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge.rect(), Qt::AlignCenter, QString::number(count));
    return badge;
}

} // namespace

Qt::DropAction DesktopShareActions::drag(QObject *source, QMimeData *data)
{
    // Qt deletes the drag, and its data with it, once the drop target has finished reading: on
    // X11 that is after exec() returns, when the target asks for the bytes of the drop.
    auto *drag = new QDrag(source);
    const int count = int(data->urls().size());
    drag->setMimeData(data);
    drag->setPixmap(dragBadge(count));
    return drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace vistrel
