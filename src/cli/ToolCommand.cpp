#include "cli/ToolCommand.h"

#include "cli/CommandLine.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/storage/JsonCoding.h"
#include "core/tools/ExportFailures.h"
#include "media/ExportWriter.h"
#include "media/FileNameBytes.h"
#include "media/ImageDecoder.h"
#include "media/PhotoLibrary.h"
#include "media/SystemErrorText.h"
#include "media/tools/JpegPhotoSize.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <unistd.h>

namespace vistrel::cli {

namespace {

struct PhotoRun {
    QString path;
    QString outFolder; // empty without --out
    int status = exitDone;
    QList<ExportedFile> files; // where the files finally are
    QList<QUrl> exported;      // the same files in the export folder, while they are still there
    QStringList errors;
    QStringList warnings;
};

QList<QUrl> urlsOf(const QList<ExportedFile> &files)
{
    QList<QUrl> urls;
    for (const auto &file : files)
        urls.append(QUrl::fromLocalFile(file.path));
    return urls;
}

// Gives the file a second name without ever replacing a file there: a hard link where the file
// system allows one, a copy otherwise.
bool linkOrCopy(const QString &from, const QString &to, QString &error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0)
        return true;
    if (errno == EEXIST) {
        error = QStringLiteral("%1 already exists").arg(to);
        return false;
    }
    if (QFileInfo::exists(to)) {
        error = QStringLiteral("%1 already exists").arg(to);
        return false;
    }
    if (!QFile::copy(from, to)) {
        error = QStringLiteral("cannot write %1").arg(to);
        return false;
    }
    return true;
}

// Puts a copy of the file at `to`, atomically replacing a file of that name left by an earlier run.
bool replaceWith(const QString &from, const QString &to, QString &error)
{
    const QString temporary = to + QStringLiteral(".vistrel-part");
    QFile::remove(temporary);
    if (!linkOrCopy(from, temporary, error))
        return false;
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(to).constData()) != 0) {
        error = QStringLiteral("cannot write %1: %2").arg(to, systemErrorText(errno));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

void removeFiles(const QList<ExportedFile> &files)
{
    for (const auto &file : files)
        QFile::remove(file.path);
}

// Sub-folder names for several photos: the file stem, made unique with "-2", "-3"...
QStringList folderNames(const QStringList &photos)
{
    QStringList names;
    std::set<QString> used;
    for (const QString &photo : photos) {
        QString stem = printableFileName(QFileInfo(photo).completeBaseName());
        if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
            stem = QStringLiteral("photo");
        QString name = stem;
        for (int n = 2; used.count(name); ++n)
            name = stem + QLatin1Char('-') + QString::number(n);
        used.insert(name);
        names.append(name);
    }
    return names;
}

// Moves the exported files into the --out folder under the same names, replacing the files of an
// earlier run; all or none.
bool placeInto(PhotoRun &run)
{
    QDir folder(run.outFolder);
    const bool existed = folder.exists();
    if (!existed && !QDir().mkpath(run.outFolder)) {
        run.errors.append(QStringLiteral("cannot create the folder %1").arg(run.outFolder));
        return false;
    }
    QList<ExportedFile> placed;
    for (const auto &file : run.files) {
        const QString target = folder.absoluteFilePath(QFileInfo(file.path).fileName());
        QString error;
        if (!replaceWith(file.path, target, error)) {
            removeFiles(placed);
            if (!existed)
                QDir().rmdir(run.outFolder);
            run.errors.append(error);
            return false;
        }
        placed.append({target, file.size});
    }
    run.files = placed;
    return true;
}

void printProgress(QMutex &mutex, int &finished, int total, const PhotoRun &run)
{
    QMutexLocker lock(&mutex);
    ++finished;
    if (!::isatty(::fileno(stderr)))
        return;
    const QString name = printableFileName(QFileInfo(run.path).fileName());
    QString line = QStringLiteral("[%1/%2] %3: ").arg(finished).arg(total).arg(name);
    if (run.status == exitDone)
        line += run.files.size() == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(run.files.size());
    else
        line += QStringLiteral("failed");
    std::cerr << line.toStdString() << std::endl;
}

// The library's refusal as the app reports it for the tool; ShotCard reports none and says so.
QString libraryFailure(Tool tool, qsizetype fileCount)
{
    const auto id = exportPathFailure(tool, ExportAction::save, ExportStep::library);
    if (!id)
        return QStringLiteral("Unable to save");
    return describeFailure(makeExportFailure(*id, {{}, std::to_string(fileCount)}));
}

bool saveToLibrary(const QList<QUrl> &files)
{
    bool success = false;
    QEventLoop loop;
    saveToPhotoLibrary(files, [&](bool ok) {
        success = ok;
        loop.quit();
    });
    loop.exec();
    return success;
}

} // namespace

ToolCommand::ToolCommand(Tool tool)
    : m_tool(tool)
{
}

int ToolCommand::run(const QStringList &arguments, const PhotoJob &job, const EncodedPhotoJob &fastJob)
{
    const std::string prefix = "vistrel " + std::string(analyticsName(m_tool)) + ": ";
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::cout << usageText();
        return exitDone;
    }

    QString outDir;
    bool save = false;
    bool json = false;
    m_options.addOption(QStringLiteral("--out"), [&](const QString &value) {
        if (value.isEmpty())
            return QStringLiteral("a folder is needed");
        if (QFileInfo(value).exists() && !QFileInfo(value).isDir())
            return QStringLiteral("'%1' is not a folder").arg(value);
        outDir = value;
        return QString();
    });
    m_options.addFlag(QStringLiteral("--save"), [&] { save = true; });
    m_options.addFlag(QStringLiteral("--json"), [&] { json = true; });

    QStringList photos;
    QString error = m_options.parse(arguments, photos);
    if (error.isEmpty() && photos.isEmpty())
        error = QStringLiteral("no photo given");
    if (!error.isEmpty()) {
        std::cerr << prefix << error.toStdString() << "\nRun 'vistrel --help' for the usage." << std::endl;
        return exitUsage;
    }

    // The command line sends no analytics; the fan-out's console line would also mix into stdout.
    AnalyticsManager::shared().setConsoleSink({});

    std::vector<PhotoRun> runs(std::size_t(photos.size()));
    const QStringList folders = folderNames(photos);
    for (qsizetype i = 0; i < photos.size(); ++i) {
        runs[std::size_t(i)].path = photos[i];
        if (!outDir.isEmpty())
            runs[std::size_t(i)].outFolder = photos.size() == 1 ? outDir : QDir(outDir).filePath(folders[i]);
    }

    QMutex progressMutex;
    int finished = 0;
    QThreadPool pool;
    // Each photo is decoded whole; more photos at once than cores only costs memory.
    pool.setMaxThreadCount(std::max(1, std::min(int(photos.size()), QThread::idealThreadCount())));
    for (auto &run : runs) {
        pool.start([&run, &job, &fastJob, &progressMutex, &finished, total = int(runs.size())] {
            std::optional<PhotoJobResult> fast;
            if (fastJob) {
                if (const PhotoFileBytes file = readPhotoFileBytes(run.path); file.bytes) {
                    if (const auto size = jpegUprightSize(*file.bytes))
                        fast = fastJob(*file.bytes, *size);
                }
            }
            if (fast) {
                run.files = fast->files;
                run.errors = fast->errors;
                if (run.files.isEmpty()) {
                    run.status = exitExportFailed;
                    if (run.errors.isEmpty())
                        run.errors.append(QStringLiteral("nothing was written"));
                }
            } else {
                const DecodeResult decoded = loadPhotoFile(run.path);
                if (!decoded) {
                    run.status = exitUnreadablePhoto;
                    run.errors.append(QStringLiteral("cannot read the photo: %1").arg(decoded.error));
                } else {
                    run.warnings = decoded.warnings;
                    PhotoJobResult result = job(*decoded.photo);
                    run.files = result.files;
                    run.errors = result.errors;
                    if (run.files.isEmpty()) {
                        run.status = exitExportFailed;
                        if (run.errors.isEmpty())
                            run.errors.append(QStringLiteral("nothing was written"));
                    }
                }
            }
            run.exported = urlsOf(run.files);
            if (run.status == exitDone && !run.outFolder.isEmpty() && !placeInto(run)) {
                run.status = exitExportFailed;
                removeExportedFiles(run.exported);
                run.exported.clear();
                run.files.clear();
            }
            printProgress(progressMutex, finished, total, run);
        });
    }
    pool.waitForDone();

    for (auto &run : runs) {
        if (run.status != exitDone)
            continue;
        if (save) {
            // The library removes what it was given; with --out it takes the export folder's
            // copies, otherwise second names of the printed files.
            QList<QUrl> forLibrary = run.exported;
            if (run.outFolder.isEmpty()) {
                forLibrary.clear();
                const auto folder = makeExportDirectory(exportFeatureName(m_tool, ExportAction::save));
                QString linkError;
                for (const auto &file : run.files) {
                    const QString target = QDir(folder.value_or(QString())).filePath(QFileInfo(file.path).fileName());
                    if (!folder || !linkOrCopy(file.path, target, linkError))
                        break;
                    forLibrary.append(QUrl::fromLocalFile(target));
                }
                if (forLibrary.size() != run.files.size()) {
                    removeExportedFiles(forLibrary);
                    forLibrary.clear();
                }
            }
            if (forLibrary.isEmpty() || !saveToLibrary(forLibrary)) {
                removeExportedFiles(forLibrary);
                run.status = exitExportFailed;
                run.errors.append(libraryFailure(m_tool, forLibrary.size()));
            }
        } else if (!run.outFolder.isEmpty()) {
            removeExportedFiles(run.exported);
        }
    }

    int status = exitDone;
    Json files = Json::array();
    for (const auto &run : runs) {
        const std::string name = printableFileName(run.path).toStdString();
        for (const QString &line : run.warnings)
            std::cerr << prefix << name << ": warning: " << line.toStdString() << std::endl;
        for (const QString &line : run.errors)
            std::cerr << prefix << name << ": " << line.toStdString() << std::endl;
        status = std::max(status, run.status);
        for (const auto &file : run.files) {
            const QString path = QFileInfo(file.path).absoluteFilePath();
            if (json) {
                Json entry = Json::object();
                entry["path"] = path.toStdString();
                entry["width"] = file.size.width();
                entry["height"] = file.size.height();
                files.push_back(std::move(entry));
            } else {
                std::cout << path.toStdString() << "\n";
            }
        }
    }
    if (json) {
        Json document = Json::object();
        document["files"] = std::move(files);
        std::cout << document.dump(2) << std::endl;
    }
    std::cout.flush();
    return status;
}

QString describeFailure(const ExportFailure &failure)
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(QString::fromStdString(failure.message), QString::fromStdString(failure.domain))
        .arg(failure.code);
}

QString filesNotWritten(qsizetype missing, qsizetype total)
{
    return QStringLiteral("%1 of %2 files could not be written").arg(missing).arg(total);
}

PhotoJobResult writeExportImages(Tool tool, const QList<QImage> &images, QStringList errors)
{
    if (images.isEmpty()) {
        if (const auto id = exportPathFailure(tool, ExportAction::save, ExportStep::output))
            errors.append(describeFailure(makeExportFailure(*id)));
        return {{}, errors};
    }
    const QList<QUrl> urls = writeJPEGFiles(images, exportFeatureName(tool, ExportAction::save));
    if (urls.size() != images.size()) {
        removeExportedFiles(urls);
        errors.append(filesNotWritten(images.size() - urls.size(), images.size()));
        return {{}, errors};
    }
    PhotoJobResult result{{}, errors};
    for (qsizetype i = 0; i < urls.size(); ++i)
        result.files.append({urls[i].toLocalFile(), images[i].size()});
    return result;
}

} // namespace vistrel::cli
