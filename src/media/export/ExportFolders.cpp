#include "media/export/ExportFolders.h"

#include "media/SystemErrorText.h"
#include "media/TextConversion.h"
#include "media/export/ExportReports.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

// mkdir that accepts an existing real folder but never a symlink or a file in its place.
int makeFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) == 0)
        return 0;
    if (errno != EEXIST)
        return errno;
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool isInside(const QString &path, const QString &folder) { return path.startsWith(folder + QLatin1Char('/')); }

// The files the clearing walk keeps: those handed to another program during this run.
thread_local const QSet<QString> *keptFiles = nullptr;

int removeEntry(const char *path, const struct stat *, int type, struct FTW *)
{
    if (type == FTW_DP)
        ::rmdir(path); // fails, and so keeps the folder, while a kept file is in it
    else if (!keptFiles || !keptFiles->contains(QDir::cleanPath(QFile::decodeName(path))))
        ::unlink(path); // a symlink goes, never what it points to
    return 0;
}

// Whether every folder from base down to folder is a real folder, no symlink among them.
bool realFoldersFrom(const QString &base, const QString &folder)
{
    QString path = folder;
    while (path.size() >= base.size()) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return false;
        if (path == base)
            return true;
        path = QFileInfo(path).path();
    }
    return false;
}

} // namespace

QString exportFileName(const QString &featureName, int position)
{
    return exportFilePrefix(featureName) + QLatin1Char('-') + QString::number(position) + QStringLiteral(".jpg");
}

QString exportsRoot() { return PrivateTempFolder::path() + QStringLiteral("/vistrel-exports"); }

QString exportFeatureName(Tool tool, ExportAction action) { return toQString(exportFolderName(tool, action)); }

std::optional<Tool> exportTool(const QString &featureName)
{
    for (const Tool tool : {Tool::grid, Tool::panorama, Tool::square, Tool::shotCard}) {
        if (featureName.contains(toQString(analyticsName(tool))))
            return tool;
    }
    return std::nullopt;
}

QString exportFilePrefix(const QString &featureName)
{
    for (const Tool tool : {Tool::grid, Tool::panorama, Tool::shotCard}) {
        if (featureName.contains(toQString(analyticsName(tool))))
            return toQString(exportFilePrefix(tool));
    }
    return toQString(exportFilePrefix(Tool::square));
}

std::optional<QString> exportFeatureKey(const QString &featureName)
{
    const std::optional<Tool> tool = exportTool(featureName);
    return tool ? std::optional(toQString(analyticsName(*tool))) : std::nullopt;
}

ExportFolder makeExportDirectory(const QString &featureName)
{
    const QString folder = exportsRoot() + QLatin1Char('/') + featureName + QLatin1Char('/') + featureName +
                           QStringLiteral("-share-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    int code = 0;
    QString description;
    if (featureName.isEmpty() || featureName.contains(QLatin1Char('/')) || featureName.startsWith(QLatin1Char('.'))) {
        code = EINVAL;
    } else if (PrivateTempFolder::ensure(&code, &description)) {
        for (const QString &level : {exportsRoot(), QFileInfo(folder).path(), folder}) {
            if ((code = makeFolder(level)) != 0)
                break;
        }
    }
    if (code == 0)
        return {folder, std::nullopt};
    if (description.isEmpty())
        description = systemErrorText(code);
    return {std::nullopt, folderFailureReport(featureName, folder, code, description)};
}

void removeExportedFiles(const QList<QUrl> &files)
{
    const QString root = QDir::cleanPath(exportsRoot());
    QSet<QString> folders;
    for (const QUrl &url : files) {
        if (!url.isLocalFile())
            continue;
        const QString path = QDir::cleanPath(url.toLocalFile());
        // Inside the exports tree a symlinked folder on the way would lead the deletion elsewhere.
        if (isInside(path, root) && !realFoldersFrom(PrivateTempFolder::path(), QFileInfo(path).path()))
            continue;
        // unlink removes a symlink itself and refuses folders.
        ::unlink(QFile::encodeName(path).constData());
        folders.insert(QFileInfo(path).path());
    }
    for (QString folder : std::as_const(folders)) {
        // Only folders of the exports tree are tidied: an empty folder elsewhere is not ours.
        while (isInside(folder, root)) {
            // rmdir removes only an empty real folder; a symlink in the chain stops the climb.
            if (::rmdir(QFile::encodeName(folder).constData()) != 0)
                break;
            folder = QFileInfo(folder).path();
        }
    }
}

void clearExportsFolder(const HandedOutFiles &kept)
{
    const QSet<QString> handedOut = kept.paths();
    keptFiles = handedOut.isEmpty() ? nullptr : &handedOut;
    // Depth first, without following symlinks.
    ::nftw(QFile::encodeName(exportsRoot()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    keptFiles = nullptr;
}

} // namespace vistrel
