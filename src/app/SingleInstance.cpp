#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <array>

namespace vistrel::app {

namespace {

// A request is a path and a word; anything longer is not one of ours.
constexpr qint64 maximumRequestBytes = 64 * 1024;
constexpr int handOverTimeoutMs = 3000;

const QLatin1String destinations[] = {QLatin1String(""), QLatin1String("grid"), QLatin1String("panorama"),
                                      QLatin1String("square"), QLatin1String("shotCard")};

// The display's name as a file name: ":0" stays, "wayland-0" stays, slashes do not.
QString displayName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("none");
    for (QChar &c : display)
        if (!c.isLetterOrNumber() && c != QLatin1Char(':') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return display;
}

} // namespace

QByteArray encodeLaunchRequest(const ToolLaunchRequest &request)
{
    const QJsonObject object{{QStringLiteral("destination"), request.destination},
                             {QStringLiteral("photo"), request.photo.toString(QUrl::FullyEncoded)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<ToolLaunchRequest> decodeLaunchRequest(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    ToolLaunchRequest request;
    request.destination = object.value(QStringLiteral("destination")).toString();
    if (std::find(std::begin(destinations), std::end(destinations), request.destination) == std::end(destinations))
        return std::nullopt;
    const QString photo = object.value(QStringLiteral("photo")).toString();
    if (!photo.isEmpty()) {
        request.photo = QUrl(photo, QUrl::StrictMode);
        if (!request.photo.isValid() || !request.photo.isLocalFile())
            return std::nullopt;
        const QFileInfo file(request.photo.toLocalFile());
        if (!file.isAbsolute() || !file.isFile())
            return std::nullopt;
    }
    return request;
}

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return QDir(runtime).filePath(QStringLiteral("com.dorwick.vistrel-%1.socket").arg(displayName()));
}

bool SingleInstance::handOverOrListen(const ToolLaunchRequest &request)
{
    if (m_socketPath.isEmpty())
        return false;
    // Without the lock, two launches could both find no window and the second's removeServer()
    // would take the first one's socket away.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    if (!lock.tryLock(handOverTimeoutMs))
        return false; // run on our own rather than not at all
    switch (handOver(request)) {
    case HandOver::taken: return true;
    case HandOver::notTaken: return false; // a window runs but did not answer: run beside it, unlisted
    case HandOver::noWindow: break;
    }

    QLocalServer::removeServer(m_socketPath); // a window that crashed left its socket behind
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            accept(socket);
    });
    return false;
}

SingleInstance::HandOver SingleInstance::handOver(const ToolLaunchRequest &request) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return HandOver::noWindow;
    socket.write(encodeLaunchRequest(request));
    if (!socket.waitForBytesWritten(handOverTimeoutMs))
        return HandOver::notTaken;
    // The window answers once it has taken the request; a window that hangs does not.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(handOverTimeoutMs))
            return HandOver::notTaken;
    return socket.readLine().trimmed() == "ok" ? HandOver::taken : HandOver::notTaken;
}

void SingleInstance::accept(QLocalSocket *socket)
{
    socket->setParent(this);
    socket->setReadBufferSize(maximumRequestBytes);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() >= maximumRequestBytes)
                socket->abort();
            return;
        }
        const auto request = decodeLaunchRequest(socket->readLine(maximumRequestBytes));
        socket->write(request ? "ok\n" : "refused\n");
        socket->flush(); // the answer leaves now, whatever the window does next
        socket->disconnectFromServer();
        if (request)
            emit requested(request->destination, request->photo);
    });
}

} // namespace vistrel::app
