#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QDBusServiceWatcher;

namespace vistrel {

// One filter of the desktop's file chooser: a name, and the files it shows by name pattern or by
// MIME type.
struct FileChooserFilter {
    QString name;
    QStringList globs;
    QStringList mimeTypes;
};

// What to ask the desktop's file chooser for: one existing file.
struct FileChooserRequest {
    // The window the chooser belongs to, as the portal names it ("x11:1c00003"); empty for none.
    QString parentWindow;
    QString title;
    QList<FileChooserFilter> filters;
    // The folder it starts in; empty lets the desktop choose.
    QString folder;
};

// The desktop's own file chooser through the XDG desktop portal
// (org.freedesktop.portal.FileChooser.OpenFile), as KDE and GNOME sessions offer it. probe() asks
// once whether the session has one; openFile() shows it, and exactly one of chosen(), cancelled()
// or failed() follows for each call. The portal answers on a request object of its own, which is
// subscribed to before the call so that no answer is missed.
class FileChooserPortal : public QObject {
    Q_OBJECT
public:
    explicit FileChooserPortal(QObject *parent = nullptr);
    FileChooserPortal(const QDBusConnection &bus, QObject *parent = nullptr);
    ~FileChooserPortal() override;

    // How long the first answer of a portal that must be started first may take.
    static constexpr int probeTimeoutMs = 3000;

    // Whether the session has a file chooser portal; none until probe() has been answered.
    std::optional<bool> available() const { return m_available; }
    // Asks the session bus (once; later calls answer from what is known); probed() follows.
    void probe();
    // Shows the chooser. A request while another is open fails at once.
    void openFile(const FileChooserRequest &request);
    bool isOpen() const { return !m_requestPath.isEmpty(); }

    // The OpenFile options the portal is sent for a request, as D-Bus marshals them.
    static QVariantMap options(const FileChooserRequest &request, const QString &handleToken);

signals:
    void probed(bool available);
    void chosen(const QList<QUrl> &files);
    void cancelled();
    void failed(const QString &reason);

private slots:
    void onResponse(uint response, const QVariantMap &results);

private:
    void subscribe(const QString &path);
    void unsubscribe();
    void finishWithFailure(const QString &reason);

    QDBusConnection m_bus;
    std::optional<bool> m_available;
    bool m_probing = false;
    QString m_requestPath;
    quint64 m_requests = 0;
    QDBusServiceWatcher *m_watcher = nullptr;
};

} // namespace vistrel
