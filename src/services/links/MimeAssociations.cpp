/*
 * Answers whether some installed desktop application would open an address, by reading the
 * desktop's mimeapps.list and .desktop files. The environment supplies two folder lists, and an
 * address is reduced to one MIME type that is searched for through both. A folder's position in
 * its list is its importance, so the order must be kept from construction to search. Nothing is
 * cached between questions: each search reads the files again and so sees applications installed
 * or removed since the last one.
 */
#include "services/links/MimeAssociations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>

namespace vistrel {

namespace {

// Groups of a desktop-entry style file: group name -> key -> value. Enough of the format for
// desktop files and mimeapps.list (no locale keys, no escapes beyond the list separator).
using KeyFile = QHash<QString, QHash<QString, QString>>;

// A file that cannot be opened gives an empty result, the same as one without entries, so callers
// can try paths that may not exist. A group that appears twice is merged, and a repeated key keeps
// its last value.
KeyFile readKeyFile(const QString &path)
{
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=", lines with an empty key, and entries before the first group
        // header.
        if (equals <= 0 || group.isEmpty())
            continue;
        // Only the first "=" separates, so "Exec=app --size=2" keeps "app --size=2" as its value.
        groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

// A missing group or key ends as an empty list. The closing separator adds no entry:
// "a.desktop;b.desktop;" gives two.
QStringList listValue(const KeyFile &file, const char *group, const QString &key)
{
    return file.value(QLatin1String(group)).value(key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Absolute folders of a colon-separated variable; relative ones are invalid and ignored.
QStringList folderList(const QByteArray &value, const QString &fallback)
{
    QStringList folders;
    // A variable set to nothing counts as unset and takes the fallback.
    const QString text = value.isEmpty() ? fallback : QString::fromLocal8Bit(value);
    for (const QString &folder : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders << QDir::cleanPath(folder);
    }
    return folders;
}

// A relative value is ignored like an empty one, and the default below the home folder is used.
QString homeFolder(const char *variable, const char *defaultBelowHome)
{
    const QByteArray value = qgetenv(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(value)))
        return QDir::cleanPath(QString::fromLocal8Bit(value));
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(defaultBelowHome);
}

// The names of the mimeapps.list files in one folder, most important first: the current
// desktops' own, then the common one.
QStringList mimeappsFiles(const QString &folder)
{
    QStringList files;
    // With "Ubuntu:GNOME" the order is ubuntu-mimeapps.list, gnome-mimeapps.list, mimeapps.list.
    const QString desktops = QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).toLower();
    for (const QString &desktop : desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
    files << folder + QStringLiteral("/mimeapps.list");
    return files;
}

} // namespace

MimeAssociations::MimeAssociations(QStringList configFolders, QStringList dataFolders)
    : m_configFolders(std::move(configFolders))
    , m_dataFolders(std::move(dataFolders))
{
}

MimeAssociations MimeAssociations::fromEnvironment()
{
    // The user's own folder goes first, which lets it override the system's. Removing duplicates
    // keeps the first occurrence, so a repeated folder stays at its most important place.
    QStringList config{homeFolder("XDG_CONFIG_HOME", ".config")};
    config << folderList(qgetenv("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
    QStringList data{homeFolder("XDG_DATA_HOME", ".local/share")};
    data << folderList(qgetenv("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    config.removeDuplicates();
    data.removeDuplicates();
    return MimeAssociations(config, data);
}

bool MimeAssociations::handlesScheme(const QString &scheme) const
{
    return !scheme.isEmpty() && hasHandler(QStringLiteral("x-scheme-handler/") + scheme.toLower());
}

bool MimeAssociations::opens(const QUrl &url) const
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    // Anything but a local file is judged by its scheme alone. A local file is judged by what is
    // on disk, so a path that does not exist has no handler.
    if (!url.isLocalFile())
        return handlesScheme(url.scheme());
    const QFileInfo file(url.toLocalFile());
    if (file.isDir())
        return hasHandler(QStringLiteral("inode/directory"));
    if (!file.isFile())
        return false;
    return hasHandler(QMimeDatabase().mimeTypeForFile(file).name());
}

bool MimeAssociations::hasHandler(const QString &mimeType) const
{
    // Every installed desktop file by its desktop-file ID (the path below "applications" with
    // "/" as "-"); the most important data folder wins.
    struct Application {
        QString path;
        int level = 0; // index of the data folder it came from
    };
    QHash<QString, Application> installed;
    for (int level = 0; level < m_dataFolders.size(); ++level) {
        const QString applications = m_dataFolders.at(level) + QStringLiteral("/applications");
        QDirIterator files(applications, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                           QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (files.hasNext()) {
            const QString path = files.next();
            // "applications/kde/viewer.desktop" gets the ID "kde-viewer.desktop", the form in
            // which the lists name it.
            QString id = QDir(applications).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            // Folders are visited from most to least important, so the first file with an ID stays
            // and later ones are masked.
            if (!installed.contains(id))
                installed.insert(id, {path, level});
        }
    }
    // A list may name an application that is no longer installed; such an ID does not count. Since
    // only the winning file is kept, a user's copy with Hidden=true also switches off the system's
    // file of the same ID.
    auto usable = [&](const QString &id) {
        const auto found = installed.constFind(id);
        if (found == installed.constEnd())
            return false;
        const KeyFile entry = readKeyFile(found->path);
        return entry.contains(QStringLiteral("Desktop Entry")) &&
               entry.value(QStringLiteral("Desktop Entry")).value(QStringLiteral("Hidden")) != QLatin1String("true");
    };

    // The levels from most to least important: each configuration folder, then each data
    // folder's applications folder with the desktop files in it. A removal hides the
    // association at its own level and every less important one.
    QSet<QString> removed;
    // The removals gathered here stay in force for later calls, so folders must be passed from
    // most to least important.
    auto readLists = [&](const QString &folder) {
        // Removals from all of the folder's lists are collected before any association is
        // accepted. In a single pass, an association in the desktop's own list would be accepted
        // before a removal in the common list was seen.
        for (const QString &list : mimeappsFiles(folder)) {
            const KeyFile file = readKeyFile(list);
            for (const QString &id : listValue(file, "Removed Associations", mimeType))
                removed.insert(id);
        }
        for (const QString &list : mimeappsFiles(folder)) {
            const KeyFile file = readKeyFile(list);
            // Defaults and added associations count alike, because the question is whether a
            // handler exists, not which one is preferred.
            for (const char *group : {"Default Applications", "Added Associations"}) {
                for (const QString &id : listValue(file, group, mimeType)) {
                    if (!removed.contains(id) && usable(id))
                        return true;
                }
            }
        }
        return false;
    };
    for (const QString &folder : m_configFolders) {
        if (readLists(folder))
            return true;
    }
    for (int level = 0; level < m_dataFolders.size(); ++level) {
        // The lists come before the desktop files of the same level, so that their removals
        // already apply to those files.
        if (readLists(m_dataFolders.at(level) + QStringLiteral("/applications")))
            return true;
        for (auto it = installed.constBegin(); it != installed.constEnd(); ++it) {
            // Limiting the pass to one level keeps the importance order: an application from
            // folder 0 is accepted before a removal in folder 1 is read. Within a level the hash
            // order does not matter, since one match is enough.
            if (it->level != level || removed.contains(it.key()))
                continue;
            const KeyFile entry = readKeyFile(it->path);
            const QStringList types = listValue(entry, "Desktop Entry", QStringLiteral("MimeType"));
            if (types.contains(mimeType, Qt::CaseInsensitive) && usable(it.key()))
                return true;
        }
    }
    return false;
}

} // namespace vistrel
