/*
 * Talks to the desktop portal over D-Bus without blocking, and turns its replies into Qt signals.
 * The probe reads one property and remembers the outcome for later probes. Opening a chooser takes
 * two steps: the method call returns only the path of a request object, and the user's choice
 * arrives later as a Response signal on that path. A non-empty m_requestPath means a request is
 * open, so it is set before the call goes out and cleared before the result is emitted. The
 * structs and stream operators at the top give the filters the D-Bus shape the portal expects.
 */
#include "services/portal/FileChooserPortal.h"

#include "services/portal/DesktopPortal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace vistrel {
namespace {

const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One rule of a filter as the portal takes it: (0, glob) or (1, MIME type).
struct PortalFilterRule {
    uint kind = 0;
    QString pattern;
};

// A filter as the portal takes it: its name and rules, "(sa(us))".
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};

} // namespace
} // namespace vistrel

// These must stand at global scope, and before the first use of the types in a QVariant or a
// registration, which is why the namespaces are closed and reopened around them.
Q_DECLARE_METATYPE(vistrel::PortalFilterRule)
Q_DECLARE_METATYPE(vistrel::PortalFilter)

namespace vistrel {
namespace {

// The order of the streamed fields is the wire format: uint then string gives "(us)". The reading
// operator has to take them in the same order.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilterRule &rule)
{
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilterRule &rule)
{
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}

// Streaming the rules list goes through the rule operator above, giving the "a(us)" part inside
// the filter's structure.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilter &filter)
{
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilter &filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

void registerTypes()
{
    // The static initialiser runs once per process, so calling this repeatedly costs nothing. The
    // static options() calls it too, as it can run before any object exists.
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalFilterRule>();
        qDBusRegisterMetaType<QList<PortalFilterRule>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
        return true;
    }();
    (void)registered;
}

PortalFilter portalFilter(const FileChooserFilter &filter)
{
    // Globs come first, then MIME types: globs "*.png" and "*.jpg" with type "image/png" become
    // (0, "*.png"), (0, "*.jpg"), (1, "image/png").
    PortalFilter converted{filter.name, {}};
    for (const QString &glob : filter.globs)
        converted.rules << PortalFilterRule{0, glob};
    for (const QString &type : filter.mimeTypes)
        converted.rules << PortalFilterRule{1, type};
    return converted;
}

// The path the portal gives the request of this token: the caller's unique name without its
// colon and with its dots as underscores, then the token.
QString requestPath(const QDBusConnection &bus, const QString &token)
{
    // For the unique name ":1.42" and the token "vistrel1" the result ends in
    // "/request/1_42/vistrel1".
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return DesktopPortal::path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QStringList stringList(const QVariant &value)
{
    // A value nested in a variant map may arrive still marshalled, or wrapped in a further
    // variant. The first is demarshalled here, the second unwrapped by recursion, and a plain list
    // or a missing value falls through to toStringList(), which gives an empty list for the
    // latter.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return stringList(value.value<QDBusVariant>().variant());
    return value.toStringList();
}

} // namespace

FileChooserPortal::FileChooserPortal(QObject *parent)
    : FileChooserPortal(QDBusConnection::sessionBus(), parent)
{
}

FileChooserPortal::FileChooserPortal(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    registerTypes();
}

FileChooserPortal::~FileChooserPortal() { unsubscribe(); }

QVariantMap FileChooserPortal::options(const FileChooserRequest &request, const QString &handleToken)
{
    registerTypes();
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), handleToken);
    options.insert(QStringLiteral("modal"), true);
    options.insert(QStringLiteral("multiple"), false);
    if (!request.filters.isEmpty()) {
        QList<PortalFilter> filters;
        for (const FileChooserFilter &filter : request.filters)
            filters << portalFilter(filter);
        options.insert(QStringLiteral("filters"), QVariant::fromValue(filters));
        // The first filter is preselected; the emptiness check above is what makes constFirst()
        // valid.
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filters.constFirst()));
    }
    if (!request.folder.isEmpty()) {
        // A file name as bytes, ended by a NUL.
        QByteArray folder = request.folder.toLocal8Bit();
        // QByteArray's own terminator is not counted in its size and would not be sent, so the NUL
        // is added as a real byte.
        folder.append('\0');
        options.insert(QStringLiteral("current_folder"), folder);
    }
    return options;
}

void FileChooserPortal::probe()
{
    // A known answer is emitted before probe() returns, so the caller must have connected to
    // probed() beforehand.
    if (m_available) {
        emit probed(*m_available);
        return;
    }
    // The probe under way will emit probed() for this caller as well.
    if (m_probing)
        return;
    if (!m_bus.isConnected()) {
        m_available = false;
        emit probed(false);
        return;
    }
    m_probing = true;
    QDBusMessage get =
        QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << chooserInterface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, probeTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // An error, the timeout included, is remembered as "not available", and later probes do
        // not ask the bus again.
        m_probing = false;
        // A portal without a file chooser back-end has no such property.
        m_available = !watcher->isError();
        emit probed(*m_available);
    });
}

void FileChooserPortal::openFile(const FileChooserRequest &request)
{
    // Refusing here leaves the open request and its subscription untouched.
    if (isOpen()) {
        emit failed(tr("A file chooser is open already."));
        return;
    }
    if (!m_bus.isConnected()) {
        emit failed(tr("The desktop's session bus cannot be reached."));
        return;
    }
    // The counter gives each request its own token, and so its own path: "vistrel1", then
    // "vistrel2".
    const QString token = QStringLiteral("vistrel%1").arg(++m_requests);
    // From here isOpen() is true, so every way out below has to end the request.
    subscribe(requestPath(m_bus, token));
    if (!m_watcher) {
        m_watcher =
            new QDBusServiceWatcher(DesktopPortal::service, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            // The watcher is kept between requests, and the portal may also leave the bus while
            // none is open.
            if (isOpen())
                finishWithFailure(tr("The desktop's file chooser stopped."));
        });
    }
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path, chooserInterface,
                                                       QStringLiteral("OpenFile"));
    call << request.parentWindow << request.title << options(request, token);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (!isOpen())
            return; // answered already
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            finishWithFailure(reply.error().message());
            return;
        }
        // Portals before version 0.9 chose the request's path themselves.
        const QString path = reply.value().path();
        if (path != m_requestPath)
            subscribe(path);
    });
}

void FileChooserPortal::subscribe(const QString &path)
{
    // Has to come before m_requestPath is overwritten, since disconnecting needs the old path. It
    // also keeps the subscriptions to one at a time.
    unsubscribe();
    m_requestPath = path;
    m_bus.connect(DesktopPortal::service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void FileChooserPortal::unsubscribe()
{
    if (m_requestPath.isEmpty())
        return;
    m_bus.disconnect(DesktopPortal::service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    m_requestPath.clear();
}

void FileChooserPortal::finishWithFailure(const QString &reason)
{
    // The path is cleared before the signal, so a slot connected to failed() sees isOpen() as
    // false and may call openFile() right away.
    unsubscribe();
    emit failed(reason);
}

void FileChooserPortal::onResponse(uint response, const QVariantMap &results)
{
    if (!isOpen())
        return;
    unsubscribe();
    // 0 means the user chose, 1 that they cancelled, and anything else is reported as a failure.
    if (response == 1) {
        emit cancelled();
        return;
    }
    if (response != 0) {
        emit failed(tr("The desktop's file chooser could not be shown."));
        return;
    }
    QList<QUrl> files;
    for (const QString &uri : stringList(results.value(QStringLiteral("uris")))) {
        const QUrl url(uri);
        if (url.isValid())
            files << url;
    }
    // A successful response with no "uris", or with none that parse as valid, counts as a
    // cancellation, so chosen() always carries at least one file.
    if (files.isEmpty())
        emit cancelled();
    else
        emit chosen(files);
}

} // namespace vistrel
