#include "services/share/DesktopShareActions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDrag>
#include <QFont>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace vistrel {

bool DesktopShareActions::showInFileManager(const QList<QUrl> &files)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QStringList uris;
    for (const QUrl &file : files)
        uris << file.toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool DesktopShareActions::open(const QUrl &url) { return QDesktopServices::openUrl(url); }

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
    auto *drag = new QDrag(source);
    const int count = int(data->urls().size());
    drag->setMimeData(data);
    drag->setPixmap(dragBadge(count));
    const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
    return action;
}

} // namespace vistrel
