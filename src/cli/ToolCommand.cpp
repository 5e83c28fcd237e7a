/*
 * Runs one photo tool from its arguments to the exit status. run adds the common options to those
 * the tool registered, parses them, expands the inputs and keeps one PhotoRun per photo. A dry run
 * fills these from the tool's planner. A real run encodes on a thread pool into staged files, then
 * places them, and with --save copies them to the photo library, on the calling thread in photo
 * order. The report at the end reads the finished runs and returns the worst status. A tool must
 * register its options and planner before it calls run.
 */
#include "cli/ToolCommand.h"

#include "cli/CommandLine.h"
#include "cli/MessageFilter.h"
#include "cli/OutputFolders.h"
#include "cli/PhotoInputs.h"
#include "cli/PixelLimit.h"
#include "cli/PixelLimitVariable.h"
#include "cli/help/HelpTexts.h"
#include "core/storage/JsonCoding.h"
#include "core/tools/ExportFailures.h"
#include "media/FileNameBytes.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/RawCameraFile.h"
#include "media/export/ExportMetadata.h"
#include "media/TextConversion.h"
#include "media/export/ExportFolders.h"
#include "media/library/PhotoLibraryFolder.h"
#include "media/library/PhotoLibraryTransaction.h"
#include "media/shotcard/ShotCardMetadataReader.h"
#include "media/tools/JpegPhotoSize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace vistrel::cli {

namespace {

// The comparison is strict: a short side of exactly 1080 gives no warning.
constexpr int instagramShortSide = 1080;

// Holds one photo's progress through the stages. One pool task fills it, and the calling thread
// takes it over after waitForDone, so its members need no lock. status starts as done and later
// stages skip a run whose status has changed.
struct PhotoRun {
    QString path;
    QString folder; // where its files go
    // True without --out: the folder must be new, so placeFiles makes it and does not reuse an
    // existing one.
    bool freshFolder = false;
    int status = exitDone;
    QList<ExportedFile> staged; // in the export folder
    QList<PlacedFile> files;    // where they finally are
    QStringList saved;          // the photo library's copies
    QList<Rect> sources;        // --dry-run: the rectangle of the upright photo each file shows
    QStringList errors;
    QStringList warnings;
};

// The photo inputs as the tools hold paths: QString with every byte kept.
struct ToolPhotoInputs {
    QStringList photos;
    QStringList errors;
    QString usageError;
};

// Paths go through the expansion as bytes and come back as QString, so a name that is not valid
// UTF-8 still leads to the same file. The error lines hold printable text already and are
// converted as plain UTF-8.
ToolPhotoInputs expandToolPhotoInputs(const QStringList &arguments, bool recursive, std::size_t namesFrom)
{
    const PhotoInputs inputs = expandPhotoInputs(fileNamesBytes(arguments), recursive, namesFrom);
    ToolPhotoInputs expanded;
    expanded.photos = fileNamesFromBytes(inputs.photos);
    for (const std::string &line : inputs.errors)
        expanded.errors.append(QString::fromStdString(line)); // names already printable
    expanded.usageError = fileNameFromBytes(QByteArray::fromStdString(inputs.usageError));
    return expanded;
}

// Checks the JPEG start marker FF D8 and the FF that opens the next marker. The casts matter where
// char is signed: there the byte 0xFF would compare as -1. Input shorter than four bytes is
// refused before a byte is read.
bool startsLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

QString sizeText(QSize size) { return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()); }

// A warning when a file is too small for Instagram, which upscales what is under 1080 pixels on
// its short side.
std::optional<QString> smallFileWarning(const QList<QSize> &sizes)
{
    // Stops at the first small file, so a run gives one such warning at most. 1080 x 1350 passes,
    // 1079 x 1350 is reported, and an empty list gives nothing.
    for (const QSize &size : sizes) {
        if (std::min(size.width(), size.height()) < instagramShortSide) {
            return QStringLiteral("%1 %2 pixels, under %3 on the short side: Instagram will upscale %4")
                .arg(sizes.size() == 1 ? QStringLiteral("the file is") : QStringLiteral("the files are"),
                     sizeText(size))
                .arg(instagramShortSide)
                .arg(sizes.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
        }
    }
    return std::nullopt;
}

// Called from several pool threads. The lock covers both the count and the output, so the numbers
// rise in printing order and lines do not mix. The count goes up even when nothing is shown, and
// output that is not a terminal gets no progress lines.
void printProgress(QMutex &mutex, int &finished, int total, const PhotoRun &run, bool quiet)
{
    QMutexLocker lock(&mutex);
    ++finished;
    if (quiet || !::isatty(::fileno(stderr)))
        return;
    const QString name = printableFileName(QFileInfo(run.path).fileName());
    QString line = QStringLiteral("[%1/%2] %3: ").arg(finished).arg(total).arg(name);
    if (run.status == exitDone)
        line += run.staged.size() == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(run.staged.size());
    else
        line += QStringLiteral("failed");
    std::cerr << line.toStdString() << std::endl;
}

// Adds the files to the photo library in one transaction; the library's names, or the reason.
QStringList saveToLibrary(const QList<PlacedFile> &files, QString &error)
{
    // Limited access is enough here, since files are added and none are read back.
    const PhotoLibraryAuthorization access = PhotoLibraryFolder::requestAddOnlyAuthorization();
    if (access != PhotoLibraryAuthorization::authorized && access != PhotoLibraryAuthorization::limited) {
        error = QStringLiteral("cannot save to the photo library: the folder %1 cannot be made or written")
                    .arg(printableFileName(PhotoLibraryFolder::path()));
        return {};
    }
    QList<QUrl> urls;
    for (const PlacedFile &file : files)
        urls.append(QUrl::fromLocalFile(file.path));
    // The files go in as a single batch, so one failure is reported for the whole photo and no
    // names are returned.
    const PhotoLibraryTransaction::Result result = PhotoLibraryTransaction(PhotoLibraryFolder::path()).add(urls);
    if (!result.success) {
        error = QStringLiteral("cannot save to the photo library %1: %2")
                    .arg(printableFileName(PhotoLibraryFolder::path()),
                         result.errorCode ? plainSystemError(result.errorCode) : result.errorText);
        return {};
    }
    return result.added;
}

// The words for the "status" field of the JSON report; a status not listed falls under "usage".
QString statusName(int status)
{
    switch (status) {
    case exitDone: return QStringLiteral("done");
    case exitExportFailed: return QStringLiteral("failed");
    case exitUnreadablePhoto: return QStringLiteral("unreadable");
    default: return QStringLiteral("usage");
    }
}

// "x 750, y 1, 500 x 666": where a file's pixels come from in the upright photo.
QString rectText(const Rect &r)
{
    return QStringLiteral("x %1, y %2, %3 x %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

// A relative path is resolved against the current folder. The file need not exist, which a dry run
// relies on, and symbolic links are left as they are.
std::string absolute(const QString &path) { return QFileInfo(path).absoluteFilePath().toStdString(); }

// Starting from an explicit array makes an empty list print as [] and not as null.
Json stringArray(const QStringList &texts)
{
    Json array = Json::array();
    for (const QString &text : texts)
        array.push_back(text.toStdString());
    return array;
}

} // namespace

ToolCommand::ToolCommand(Tool tool)
    : m_tool(tool)
{
}

// Wrong arguments end the run with exitUsage before a photo is read. After that, a failing photo
// does not stop the others: its error and status stay in its own PhotoRun. fastJob may be empty,
// and it may decline a photo, so job has to handle whatever can be decoded.
int ToolCommand::run(const QStringList &arguments, const PhotoJob &job, const EncodedPhotoJob &fastJob)
{
    const std::string name(analyticsName(m_tool));
    const std::string prefix = "vistrel " + name + ": ";
    // Looked for before parsing, so help is shown even when other arguments are wrong. After "--"
    // the same text is a file name.
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::cout << commandHelpText(*findCommandHelp(name));
            return exitDone;
        }
    }

    QString outDir;
    bool save = false, json = false, dryRun = false, quiet = false, recursive = false, keepMetadata = false;
    bool sdr = false;
    int quality = 100;
    m_options.addOption(QStringLiteral("--out"), [&](const QString &value) {
        if (value.isEmpty())
            return QStringLiteral("a folder is needed");
        // A folder that does not exist yet is accepted, since placeFiles makes it; an existing
        // path that is not a folder is refused before photos are encoded.
        if (QFileInfo(value).exists() && !QFileInfo(value).isDir())
            return QStringLiteral("'%1' is not a folder").arg(printableFileName(value));
        outDir = value;
        return QString();
    });
    m_options.addAlias(QStringLiteral("-o"), QStringLiteral("--out"));
    m_options.addOption(QStringLiteral("--quality"), [&](const QString &value) {
        bool ok = false;
        const int number = value.trimmed().toInt(&ok);
        if (!ok || number < 1 || number > 100)
            return QStringLiteral("must be a whole number from 1 to 100 (got '%1')").arg(value);
        quality = number;
        return QString();
    });
    m_options.addFlag(QStringLiteral("--save"), [&] { save = true; });
    m_options.addFlag(QStringLiteral("--json"), [&] { json = true; });
    m_options.addFlag(QStringLiteral("--dry-run"), [&] { dryRun = true; });
    m_options.addFlag(QStringLiteral("--sdr"), [&] { sdr = true; });
    m_options.addFlag(QStringLiteral("--quiet"), [&] { quiet = true; });
    m_options.addAlias(QStringLiteral("-q"), QStringLiteral("--quiet"));
    m_options.addFlag(QStringLiteral("--verbose"), [] {}); // read before the application starts
    m_options.addFlag(QStringLiteral("--recursive"), [&] { recursive = true; });
    m_options.addAlias(QStringLiteral("-r"), QStringLiteral("--recursive"));
    if (m_tool != Tool::shotCard) // the card always keeps them
        m_options.addFlag(QStringLiteral("--keep-metadata"), [&] { keepMetadata = true; });

    QStringList inputs;
    // parse sets this to the index in inputs where the names after "--" begin; from there on
    // "@photo.jpg" is a file and not a list.
    std::size_t namesFrom = 0;
    QString error = m_options.parse(arguments, inputs, &namesFrom);
    // The checks run in turn and each one is skipped once error is set, so the message names the
    // first problem.
    if (error.isEmpty() && inputs.isEmpty())
        error = QStringLiteral("no photo given");
    if (error.isEmpty())
        error = QString::fromStdString(pixelLimitUsageError());
    // With an options check in force, valid options are tried on the planner with the given sizes
    // and the run ends without looking at the inputs. Wrong options fall through to the usage
    // message below.
    if (const auto &check = optionsCheck(); check && error.isEmpty()) {
        for (const Size &size : check->photoSizes) {
            if (m_planner)
                m_planner(size);
        }
        return exitDone;
    }
    ToolPhotoInputs expanded;
    if (error.isEmpty()) {
        expanded = expandToolPhotoInputs(inputs, recursive, namesFrom);
        error = expanded.usageError;
    }
    if (!error.isEmpty()) {
        std::cerr << prefix << printableFileName(error).toStdString() << "\nRun 'vistrel help " << name
                  << "' for the options." << std::endl;
        return exitUsage;
    }
    const QStringList &photos = expanded.photos;

    const QString toolName = toQString(analyticsName(m_tool));
    const QString filePrefix = toQString(exportFilePrefix(m_tool));
    // Sized once and not changed afterwards: the pool tasks keep pointers to its elements, which
    // growing the vector would break.
    std::vector<PhotoRun> runs(std::size_t(photos.size()));
    const QStringList subFolders = photoFolderNames(photos);
    QStringList taken;
    for (qsizetype i = 0; i < photos.size(); ++i) {
        PhotoRun &run = runs[std::size_t(i)];
        run.path = photos[i];
        // The folders do not exist yet, so taken keeps two photos of this run apart: a/IMG_1.jpg
        // and b/IMG_1.jpg with the tool "grid" get "IMG_1-grid" and "IMG_1-grid-2".
        if (outDir.isEmpty()) {
            run.folder = newPhotoFolder({}, photos[i], toolName, taken);
            run.freshFolder = true;
            taken.append(run.folder);
        } else {
            // One photo writes straight into the --out folder; several get a sub-folder each, as
            // their numbered file names would otherwise collide.
            run.folder = photos.size() == 1 ? outDir : QDir(outDir).filePath(subFolders[i]);
        }
    }

    if (dryRun) {
        for (PhotoRun &run : runs) {
            // The header gives the size without decoding the photo. It is looked at after the
            // bytes and the raw check, so a missing or raw file gets its own message and not the
            // general "not an image".
            std::optional<PhotoHeaderInfo> header = readPhotoHeaderFile(fileNameBytes(run.path).toStdString());
            const PhotoFileBytes probe = readPhotoFileBytes(run.path);
            if (!probe.bytes) {
                run.status = exitUnreadablePhoto;
                run.errors.append(QStringLiteral("cannot read the photo: %1").arg(plainReadError(probe.error)));
            } else if (isRawCameraFile(*probe.bytes)) {
                run.status = exitUnreadablePhoto;
                run.errors.append(QStringLiteral("cannot read the photo: raw camera files are not supported: export "
                                                 "a JPEG or HEIC first"));
            } else if (!header || !header->uprightSize) {
                run.status = exitUnreadablePhoto;
                run.errors.append(QStringLiteral("cannot read the photo: not an image this program can read"));
            } else if (qint64(header->uprightSize->width) * header->uprightSize->height >
                       DecodeOptions::defaultPixelLimit()) {
                // The product is taken in 64 bits because it can exceed an int: 50000 x 50000 is
                // 2500000000, over 2147483647. A photo of exactly the limit passes.
                run.status = exitUnreadablePhoto;
                run.errors.append(QStringLiteral("cannot read the photo: %1")
                                      .arg(plainReadError(QStringLiteral("over the pixel limit"))));
            } else {
                const PixelSize size = *header->uprightSize;
                // Called without a test, so a command must have set its planner before a dry run.
                const OutputPlan plan = m_planner({double(size.width), double(size.height)});
                run.errors = plan.errors;
                if (plan.files.isEmpty()) {
                    run.status = exitExportFailed;
                    if (run.errors.isEmpty())
                        run.errors.append(QStringLiteral("nothing would be written"));
                } else {
                    // Files are numbered from 1, and the total is passed along because it decides
                    // the width of the numbers.
                    for (qsizetype i = 0; i < plan.files.size(); ++i) {
                        const QString path =
                            QDir(run.folder).filePath(numberedFileName(filePrefix, int(i + 1), int(plan.files.size())));
                        run.files.append({path, plan.files[i].size});
                    }
                }
                QList<QSize> sizes;
                for (const PlacedFile &file : run.files)
                    sizes.append(file.size);
                if (const auto warning = smallFileWarning(sizes))
                    run.warnings.append(*warning);
                // Kept in the same order as run.files, since the report pairs the two lists by
                // index.
                for (const PlannedFile &file : plan.files)
                    run.sources.append(file.source);
            }
        }
    } else {
        QMutex progressMutex;
        int finished = 0;
        // Cores are shared between photos first. With 8 cores, 20 photos run 8 at a time with one
        // decoding thread each, 2 photos get 4 threads each, and a single photo gets 8.
        QThreadPool pool;
        // Each photo is decoded whole; more photos at once than cores only costs memory.
        pool.setMaxThreadCount(std::max(1, std::min(int(photos.size()), QThread::idealThreadCount())));
        // The cores the pool leaves idle help decode each photo.
        const int decodeThreads = std::max(1, QThread::idealThreadCount() / pool.maxThreadCount());
        for (auto &run : runs) {
            // The task refers to locals of run, which is valid because waitForDone is called
            // before they go out of scope. target is copied, because the loop's own reference is
            // gone when the task starts.
            pool.start([&, target = &run, total = int(runs.size())] {
                PhotoRun &run = *target;
                QByteArray source;
                std::optional<PhotoJobResult> result;
                const PhotoFileBytes file = readPhotoFileBytes(run.path);
                if (file.bytes)
                    source = *file.bytes;
                // Holds the reason once the photo is known to be unreadable, and so also keeps the
                // general path below from running.
                std::optional<QString> unreadable;
                if (!file.bytes)
                    unreadable = file.error;
                // Each file is encoded once, at the quality, with the photo's tags under --keep-metadata
                // (the card's job always gives them).
                JpegSinkOptions sink;
                sink.quality = quality;
                if (keepMetadata)
                    sink.tags = JpegSinkOptions::Tags{source, exportSoftwareName()};
                // An HDR photo's files carry its gain map, unless --sdr; one that cannot be read
                // leaves the files SDR, and says why.
                std::optional<PhotoGainMap> gainMap;
                // Read once from the file's bytes for both paths; its place on the photo is filled
                // in later, when the upright size is known.
                if (!sdr && file.bytes)
                    gainMap = readPhotoGainMap(source, DecodeOptions::defaultPixelLimit());
                if (gainMap && gainMap->map)
                    sink.gainMap = ExportGainMap{gainMap->pixels, gainMap->map->metadata, {}, {}};
                // The fast path works from the JPEG's bytes without decoding the photo here. If
                // the upright size cannot be read, result stays empty and the general path tries
                // the photo.
                if (fastJob && file.bytes && startsLikeJpeg(source)) {
                    if (const auto size = jpegUprightSize(source)) {
                        // At first the map covers the whole upright photo; a job that crops or
                        // shifts the photo adjusts this in its own copy of sink.
                        if (sink.gainMap)
                            sink.gainMap->area = QRectF(0, 0, size->width, size->height);
                        result = fastJob(source, *size, sink);
                    }
                }
                if (result && !result->unreadable.isEmpty()) { // found damaged: not decoded again
                    unreadable = result->unreadable;
                    result.reset();
                }
                // The job declined the photo without an error, so the result is dropped and the
                // photo is decoded below.
                if (result && result->needsGeneralPath)
                    result.reset();
                // Reached when there is no fast job, the file is not a JPEG, or the fast path gave
                // the photo up.
                if (!result && !unreadable) {
                    DecodeOptions whole;
                    whole.threads = decodeThreads;
                    const DecodeResult decoded = decodePhoto(source, whole);
                    if (!decoded) {
                        unreadable = decoded.error;
                    } else {
                        // Assigned and not appended: no warning has been added to this run yet,
                        // and the later ones follow after the decoder's.
                        run.warnings = decoded.warnings;
                        if (sink.gainMap)
                            sink.gainMap->area = QRectF(QPointF(), decoded.photo->image.size());
                        result = job(*decoded.photo, sink);
                    }
                }
                if (unreadable) {
                    run.status = exitUnreadablePhoto;
                    run.errors.append(QStringLiteral("cannot read the photo: %1").arg(plainReadError(*unreadable)));
                }
                // Left out for an unreadable photo, which has no files for the warning to speak
                // of.
                if (result && gainMap && !gainMap->sdrReason.isEmpty())
                    run.warnings.append(QStringLiteral("the files are SDR: %1").arg(gainMap->sdrReason));
                if (result) {
                    run.staged = result->files;
                    run.errors += result->errors;
                    // Errors alone do not make the photo fail here; having no staged file does. A
                    // failure without a reason gets a general one, so that the user sees why the
                    // status is not done.
                    if (run.staged.isEmpty()) {
                        run.status = exitExportFailed;
                        if (run.errors.isEmpty())
                            run.errors.append(QStringLiteral("nothing was written"));
                    }
                    // The card always carries the photo's tags, the other tools with --keep-metadata.
                    if (!run.staged.isEmpty() && (keepMetadata || m_tool == Tool::shotCard)) {
                        // Checked just when files exist and carry tags, since the warning speaks
                        // of what those files lack.
                        if (const QStringList lost = exportMetadataLosses(source); !lost.isEmpty())
                            run.warnings.append(QStringLiteral("not all of the photo's metadata is in the files: %1")
                                                    .arg(lost.join(QStringLiteral("; "))));
                    }
                }
                // Comes last in the task because it reads status and staged. The files are still
                // in the export folder at this point.
                printProgress(progressMutex, finished, total, run, quiet);
            });
        }
        // From here on the tasks are finished, so the calling thread can read and change the runs
        // without a lock.
        pool.waitForDone();

        // In photo order, on this thread, so that the folder names ("-2") follow the order given.
        for (auto &run : runs) {
            // Gathered before placing, whatever the status, so the staged files can be removed on
            // success and on failure alike.
            QList<QUrl> stagedUrls;
            for (const ExportedFile &file : run.staged)
                stagedUrls.append(QUrl::fromLocalFile(file.path));
            if (run.status == exitDone) {
                QList<PlacedFile> staged;
                for (const ExportedFile &file : run.staged)
                    staged.append({file.path, file.size});
                // The name is chosen again because encoding took time and the folder may exist by
                // now. The taken list can be empty, since folders placed for earlier photos of
                // this run are already on disk.
                if (run.freshFolder)
                    run.folder = newPhotoFolder({}, run.path, toolName, {}); // as chosen, unless taken meanwhile
                QString placeError;
                if (!placeFiles(staged, run.folder, filePrefix, run.freshFolder, run.files, placeError)) {
                    run.status = exitExportFailed;
                    run.errors.append(placeError);
                }
            }
            // Must follow placeFiles, which takes its content from these staged files.
            removeExportedFiles(stagedUrls);
            // Uses the placed files, so a photo whose files could not be placed gets no warning
            // about their size.
            if (run.status == exitDone) {
                QList<QSize> sizes;
                for (const PlacedFile &file : run.files)
                    sizes.append(file.size);
                if (const auto warning = smallFileWarning(sizes))
                    run.warnings.append(*warning);
            }
            // The library copies are made from the files at their final paths. If this fails the
            // photo counts as failed, but the files already placed stay in the folder and are
            // still listed.
            if (run.status == exitDone && save) {
                QString saveError;
                run.saved = saveToLibrary(run.files, saveError);
                if (!saveError.isEmpty()) {
                    run.status = exitExportFailed;
                    run.errors.append(saveError);
                }
            }
        }
    }

    int status = exitDone;
    // Inputs that gave no photo have no PhotoRun, so they are reported separately and still count
    // towards the exit status.
    for (const QString &line : expanded.errors) {
        std::cerr << prefix << line.toStdString() << std::endl;
        status = worseStatus(status, exitUnreadablePhoto);
    }
    Json photoEntries = Json::array();
    // The same file entries as under each photo, in one flat list for readers that do not need the
    // grouping.
    Json allFiles = Json::array();
    for (const auto &run : runs) {
        const std::string shown = printableFileName(run.path).toStdString();
        for (const QString &line : run.warnings)
            std::cerr << prefix << shown << ": warning: " << printableFileName(line).toStdString() << std::endl;
        for (const QString &line : run.errors)
            std::cerr << prefix << shown << ": " << printableFileName(line).toStdString() << std::endl;
        status = worseStatus(status, run.status);
        Json files = Json::array();
        for (qsizetype i = 0; i < run.files.size(); ++i) {
            const PlacedFile &file = run.files[i];
            Json entry = Json::object();
            entry["path"] = absolute(file.path);
            entry["width"] = file.size.width();
            entry["height"] = file.size.height();
            // sources is filled by a dry run; the bound keeps the index inside the list.
            if (dryRun && i < run.sources.size()) {
                const Rect &r = run.sources[i];
                entry["source"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
            }
            files.push_back(entry);
            allFiles.push_back(entry);
            // With --json, standard output carries just the document, so the plain path lines are
            // skipped.
            if (json)
                continue;
            if (dryRun) {
                std::cout << absolute(file.path) << "  " << sizeText(file.size).toStdString() << "  from "
                          << rectText(run.sources.value(i)).toStdString() << "\n";
            } else {
                std::cout << absolute(file.path) << "\n";
            }
        }
        Json entry = Json::object();
        entry["path"] = absolute(run.path);
        entry["status"] = statusName(run.status).toStdString();
        entry["folder"] = run.files.isEmpty() ? Json() : Json(absolute(run.folder)); // none when nothing went there
        entry["files"] = std::move(files);
        entry["saved"] = stringArray(run.saved);
        entry["warnings"] = stringArray(run.warnings);
        entry["errors"] = stringArray(run.errors);
        photoEntries.push_back(std::move(entry));
    }
    // These lines read "FOLDER: reason" and are split at the first ": ". "trip: no photos in this
    // folder" gives the path "trip" and the error "no photos in this folder". The path stays as
    // printed and is not made absolute.
    for (const QString &line : expanded.errors) {
        Json entry = Json::object();
        entry["path"] = line.section(QStringLiteral(": "), 0, 0).toStdString();
        entry["status"] = "unreadable";
        entry["files"] = Json::array();
        entry["saved"] = Json::array();
        entry["warnings"] = Json::array();
        entry["errors"] = Json::array({line.section(QStringLiteral(": "), 1).toStdString()});
        photoEntries.push_back(std::move(entry));
    }
    // Printed after the loops, when the overall status is final and the entries are complete.
    if (json) {
        Json document = Json::object();
        document["command"] = name;
        document["dryRun"] = dryRun;
        document["status"] = status;
        document["photos"] = std::move(photoEntries);
        document["files"] = std::move(allFiles);
        std::cout << document.dump(2) << std::endl;
    }
    std::cout.flush();
    return status;
}

// Puts the domain and code after the message, in the form "message (domain code)", so the planners
// and jobs word a failure the same way.
QString describeFailure(const ExportFailure &failure)
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(QString::fromStdString(failure.message), QString::fromStdString(failure.domain))
        .arg(failure.code);
}

// The missing count comes first: 2 and 9 give "2 of 9 files could not be written".
QString filesNotWritten(qsizetype missing, qsizetype total)
{
    return QStringLiteral("%1 of %2 files could not be written").arg(missing).arg(total);
}

} // namespace vistrel::cli
