#include "media/export/ExportWriter.h"

#include "media/AtomicFile.h"
#include "media/export/ExportFileOutcome.h"
#include "media/export/ExportFailureReport.h"
#include "media/export/ExportMetadata.h"
#include "media/export/HandedOutFiles.h"
#include "media/codecs/jpeg/JpegEncoder.h"
#include "media/export/PrivateTempFolder.h"
#include "media/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentMap>

#include <cerrno>
#include <ftw.h>
#include <numeric>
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

QString text(std::string_view view) { return QString::fromLatin1(view.data(), qsizetype(view.size())); }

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

// The image's JPEG written into place as it is encoded, strip by strip, never held whole (the
// file's write-back starts as it grows): for an opaque 32-bit image, whose rows go to the encoder as
// they are. Nothing for an image that encodeJpeg has to convert first.
std::optional<ExportFileOutcome> writeJpegAsEncoded(const QString &path, const QImage &image,
                                                    const JpegMetadataSegments &metadata)
{
    if (image.format() != QImage::Format_RGB32)
        return std::nullopt;
    ExportFileOutcome outcome;
    AtomicFileWriter file;
    outcome.write = file.open(path);
    if (!outcome.write.ok()) {
        outcome.encoded = true; // reported as the file that could not be made
        return outcome;
    }
    bool writeFailed = false;
    JpegRowsOptions options;
    options.metadata = metadata;
    options.output = [&](const char *data, qsizetype size) {
        writeFailed = writeFailed || !file.append(data, size);
        return !writeFailed; // no use encoding the rest
    };
    const auto rows = [&image](int y, int count, const uchar **pointers, uchar *) {
        for (int i = 0; i < count; ++i)
            pointers[i] = image.constScanLine(y + i);
        return true;
    };
    if (encodeJpegRows(image.size(), image.colorSpace(), rows, options) || writeFailed) {
        outcome.encoded = true;
        outcome.write = file.commit(); // reports a failed write
    }
    return outcome; // not encoded: the writer's end removes what was written
}

} // namespace

QString exportFileName(const QString &featureName, int position)
{
    return exportFilePrefix(featureName) + QLatin1Char('-') + QString::number(position) + QStringLiteral(".jpg");
}

QList<QUrl> collectWrittenFiles(const QString &folder, const QString &featureName,
                                const QList<ExportFileOutcome> &outcomes)
{
    // Reports go out from the calling thread, in list order.
    QList<QUrl> written;
    for (int index = 0; index < outcomes.size(); ++index) {
        const ExportFileOutcome &outcome = outcomes.at(index);
        if (!outcome.encoded)
            continue; // an image that cannot be converted is left out silently; its number stays used
        const QString path = folder + QLatin1Char('/') + exportFileName(featureName, index + 1);
        if (!outcome.write.ok()) {
            ExportFailureReport::write(featureName, path, outcome.write.errorCode, outcome.write.errorText);
            continue;
        }
        written.append(QUrl::fromLocalFile(path));
    }
    return written;
}

QString exportsRoot() { return PrivateTempFolder::path() + QStringLiteral("/vistrel-exports"); }

QString exportFeatureName(Tool tool, ExportAction action) { return text(exportFolderName(tool, action)); }

std::optional<Tool> exportTool(const QString &featureName)
{
    for (const Tool tool : {Tool::grid, Tool::panorama, Tool::square, Tool::shotCard}) {
        if (featureName.contains(text(analyticsName(tool))))
            return tool;
    }
    return std::nullopt;
}

QString exportFilePrefix(const QString &featureName)
{
    for (const Tool tool : {Tool::grid, Tool::panorama, Tool::shotCard}) {
        if (featureName.contains(text(analyticsName(tool))))
            return text(exportFilePrefix(tool));
    }
    return text(exportFilePrefix(Tool::square));
}

std::optional<QString> exportFeatureKey(const QString &featureName)
{
    const std::optional<Tool> tool = exportTool(featureName);
    return tool ? std::optional(text(analyticsName(*tool))) : std::nullopt;
}

std::optional<QString> makeExportDirectory(const QString &featureName)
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
        return folder;
    if (description.isEmpty())
        description = systemErrorText(code);
    ExportFailureReport::folder(featureName, folder, code, description);
    return std::nullopt;
}

QList<QUrl> writeJPEGFiles(const QList<QImage> &images, const QString &featureName, const QByteArray &iccProfile)
{
    const std::optional<QString> folder = makeExportDirectory(featureName);
    return folder ? writeJPEGFilesInto(*folder, images, featureName, iccProfile) : QList<QUrl>();
}

QList<QUrl> writeJPEGFilesInto(const QString &folder, const QList<QImage> &images, const QString &featureName,
                               const QByteArray &iccProfile)
{
    JpegMetadataSegments profile;
    profile.icc = iccProfile;
    QList<int> positions(images.size());
    std::iota(positions.begin(), positions.end(), 0);
    // A worker of the global pool (the tools' exports run on one) waits below for the pool's own
    // work: it lends its place meanwhile, or on a machine with one CPU, where the pool has one
    // thread, the files would wait for it for ever.
    QThreadPool *const pool = QThreadPool::globalInstance();
    const bool onPool = pool->contains(QThread::currentThread());
    if (onPool)
        pool->releaseThread();
    // Each image is encoded and written on its own worker; a failure touches only its own file.
    const QList<ExportFileOutcome> outcomes = QtConcurrent::blockingMapped(positions, [&](int index) {
        const QString path = folder + QLatin1Char('/') + exportFileName(featureName, index + 1);
        if (std::optional<ExportFileOutcome> written = writeJpegAsEncoded(path, images.at(index), profile))
            return *written;
        ExportFileOutcome outcome;
        const std::optional<QByteArray> jpeg = encodeJpeg(images.at(index), profile);
        if (!jpeg)
            return outcome;
        outcome.encoded = true;
        outcome.write = writeFileAtomically(path, *jpeg);
        return outcome;
    });
    if (onPool)
        pool->reserveThread();

    return collectWrittenFiles(folder, featureName, outcomes);
}

QList<QUrl> writeJPEGWithMetadata(const QImage &image, const std::optional<QByteArray> &sourceBytes,
                                  const QString &software, const QString &featureName, const QByteArray &iccProfile)
{
    const std::optional<QString> folder = makeExportDirectory(featureName);
    return folder ? writeJPEGWithMetadataInto(*folder, image, sourceBytes, software, featureName, iccProfile)
                  : QList<QUrl>();
}

QList<QUrl> writeJPEGWithMetadataInto(const QString &folder, const QImage &image,
                                      const std::optional<QByteArray> &sourceBytes, const QString &software,
                                      const QString &featureName, const QByteArray &iccProfile)
{
    if (image.isNull())
        return {};
    const QString path = folder + QLatin1Char('/') + exportFileName(featureName, 1);
    JpegMetadataSegments metadata = buildExportMetadata(sourceBytes, software, image.width(), image.height());
    metadata.icc = iccProfile;
    const std::optional<QByteArray> jpeg = encodeJpeg(image, metadata);
    if (!jpeg) {
        ExportFailureReport::destinationFinalize(featureName, path);
        return {};
    }
    const AtomicWriteResult result = writeFileAtomically(path, *jpeg);
    if (result.stage == AtomicWriteResult::Stage::create) {
        ExportFailureReport::destinationCreation(featureName, path);
        return {};
    }
    if (!result.ok()) {
        ExportFailureReport::destinationFinalize(featureName, path);
        return {};
    }
    return {QUrl::fromLocalFile(path)};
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

void clearExportsFolder()
{
    const QSet<QString> handedOut = HandedOutFiles::shared().paths();
    keptFiles = handedOut.isEmpty() ? nullptr : &handedOut;
    // Depth first, without following symlinks.
    ::nftw(QFile::encodeName(exportsRoot()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    keptFiles = nullptr;
}

} // namespace vistrel
