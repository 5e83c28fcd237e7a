#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vistrel {

// The desktop's MIME associations as freedesktop.org lays them out: applications declare the
// types they handle in their desktop files ("MimeType=", with "x-scheme-handler/<scheme>" for
// addresses), and the mimeapps.list files of the configuration and data folders add, prefer or
// remove associations. Read afresh on every question, so an application installed or removed
// meanwhile is seen.
class MimeAssociations {
public:
    // Folders in precedence order, most important first.
    MimeAssociations(QStringList configFolders, QStringList dataFolders);

    // The user's and the system's folders from XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME and
    // XDG_DATA_DIRS, with the freedesktop.org defaults for the unset ones.
    static MimeAssociations fromEnvironment();

    // Whether an installed application handles the type: associated by its desktop file or a
    // mimeapps.list, not removed by a more important mimeapps.list, and not hidden.
    bool hasHandler(const QString &mimeType) const;
    // The same for an address scheme ("x-scheme-handler/<scheme>").
    bool handlesScheme(const QString &scheme) const;
    // Whether an installed application would open this: a local folder as "inode/directory", a
    // local file by the type of its content, any other address by its scheme. The desktop's
    // opener starts without asking this and reports success even when nothing handles the type.
    bool opens(const QUrl &url) const;

    const QStringList &configFolders() const { return m_configFolders; }
    const QStringList &dataFolders() const { return m_dataFolders; }

private:
    QStringList m_configFolders;
    QStringList m_dataFolders;
};

} // namespace vistrel
