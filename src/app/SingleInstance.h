#pragma once

#include "app/shell/LaunchRequests.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalSocket;

namespace vistrel::app {

// One window per user and display: a later launch hands its request (a tool, a photo) to the
// window already running, over a local socket in the user's runtime folder, instead of opening a
// second window over the same settings files.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket of this user's window on this display (XDG_RUNTIME_DIR, which only the user can
    // enter); empty when the desktop has no runtime folder.
    static QString socketPath();

    // Hands the request to the running window and returns true (this process may then quit), or
    // becomes the running window and returns false. Two launches at the same moment agree
    // through a lock file: one of them listens.
    bool handOverOrListen(const ToolLaunchRequest &request);

    bool isListening() const { return m_server && m_server->isListening(); }

signals:
    // A later launch asked for this (a ToolLaunchRequest's two parts): the photo, when there is
    // one, is a local file that exists.
    void requested(const QString &destination, const QUrl &photo);

private:
    enum class HandOver { taken, notTaken, noWindow };
    HandOver handOver(const ToolLaunchRequest &request) const;
    void accept(QLocalSocket *socket);

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
};

// The wire form of a request, one line of JSON; and back, refusing anything that is not a request
// a launch could have made (an unknown tool, a photo that is not an existing local file).
QByteArray encodeLaunchRequest(const ToolLaunchRequest &request);
std::optional<ToolLaunchRequest> decodeLaunchRequest(const QByteArray &line);

} // namespace vistrel::app
