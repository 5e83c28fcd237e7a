/*
 * Writes pictures through the JPEG export pipeline and checks what lands on disk: folder and file
 * names, pixels, profiles, tags, failure reports and the later clean-up. The fixture points the
 * cache at a temporary home, so the folders made here are private to a test. Results are read back
 * with the photo decoder, with libjpeg's header reader or as a directory listing. Failures are
 * provoked with real system conditions, such as a symlink, a file in the way, a size limit or a
 * read-only folder. They must come back in the result, while the analytics recorder stays empty.
 */
#include "media/export/ExportPipeline.h"

#include "ExportFolderFixture.h"
#include "MediaFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/jpeg/JpegEncoder.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"
#include "media/export/RegionRenderer.h"
#include "support/JpegHeaderReading.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThreadPool>

#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Lists the files as paths relative to the folder. Hidden and system entries are included so that
// a leftover temporary file shows up, and sorting makes the list comparable as a whole, whatever
// order the directory gives.
QStringList filesBelow(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// A picture of one colour, for tests where the content matters little: it compresses to a small
// file, and the colour tells one picture from another.
QImage flat(QRgb colour, int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Random pixels barely compress, so the JPEG gets large, and a misplaced row or column shows at
// once.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same picture on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The top byte is set to 0xFF, as the RGB32 format expects; the random bits fill the
        // colours.
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | random.generate();
    }
    return image;
}

// Both start as true and are and-ed with each finding, so one deviating component or table entry
// is enough to turn them false for good.
struct JpegLayout {
    bool fullChroma = true;
    bool allQuantisersOne = true;
};

// Reads the sampling factors and quantisation tables from the header without decoding pixels.
// libjpeg's standard error handler ends the process on a fatal error, so path must name a readable
// JPEG.
JpegLayout readLayout(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads from this memory directly, so bytes must live until the decompressor is
    // destroyed.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
    jpeg_read_header(&info, TRUE);
    JpegLayout layout;
    for (int c = 0; c < info.num_components; ++c) {
        // Full chroma means that no component is sampled more densely than another: each factor is
        // 1. With halved chroma the luma has a factor of 2, which clears the flag.
        layout.fullChroma &= info.comp_info[c].h_samp_factor == 1 && info.comp_info[c].v_samp_factor == 1;
        const JQUANT_TBL *table = info.quant_tbl_ptrs[info.comp_info[c].quant_tbl_no];
        // A table has 64 entries, one per DCT coefficient. At quality 100 libjpeg scales them all
        // down to 1, so coefficients are rounded but not coarsened.
        for (int k = 0; k < DCTSIZE2; ++k)
            layout.allQuantisersOne &= table->quantval[k] == 1;
    }
    jpeg_destroy_decompress(&info);
    return layout;
}

TEST(ExportNames, PrefixAndFeatureKeyFollowTheWordsTheNameContains)
{
    // A null key means that no tool is expected. "collage" shows the fallback: prefix "square",
    // but no key. "panorama-grid" contains two of the words, and the grid has to win over the
    // panorama for both results.
    const struct {
        const char *feature, *prefix, *key;
    } cases[] = {
        {"grid", "tile", "grid"},          {"grid-tile", "tile", "grid"},        {"panorama", "slide", "panorama"},
        {"square", "square", "square"},    {"shotcard", "shotcard", "shotcard"}, {"collage", "square", nullptr},
        {"panorama-grid", "tile", "grid"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.feature);
        EXPECT_EQ(exportFilePrefix(QString::fromLatin1(c.feature)), QString::fromLatin1(c.prefix));
        const std::optional<QString> key = exportFeatureKey(QString::fromLatin1(c.feature));
        if (c.key)
            EXPECT_EQ(key, QString::fromLatin1(c.key));
        else
            EXPECT_FALSE(key.has_value());
    }
}

using ExportPipelineTest = ExportFolderTest;

TEST_F(ExportPipelineTest, ExportFolderIsNewPrivateAndNamedByFeatureAndUuid)
{
    // The same name twice: the second export must get a folder of its own instead of reusing the
    // first.
    const std::optional<QString> first = makeExportDirectory(QStringLiteral("grid-tile")).path;
    const std::optional<QString> second = makeExportDirectory(QStringLiteral("grid-tile")).path;
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(exportsRoot(), cacheHome() + QStringLiteral("/vistrel/tmp/vistrel-exports"));
    // The root is escaped because a path may hold characters that mean something in a pattern. The
    // closing anchor rules out anything after the UUID, which is in upper case and without braces.
    const QRegularExpression pattern(
        QRegularExpression::escape(exportsRoot()) +
        QStringLiteral("/grid-tile/grid-tile-share-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(pattern.match(*first).hasMatch()) << first->toStdString();
    EXPECT_TRUE(QFileInfo(*first).isDir());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(PrivateTempFolder::path()).constData(), &info), 0);
    // The mask keeps the set-id and sticky bits too, so the mode must be exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(ExportPipelineTest, PrivateFolderRefusesASymlinkAndTightensItsMode)
{
    QDir().mkpath(outside());
    // The parent must exist before a link can be placed where the private folder belongs.
    QDir().mkpath(cacheHome() + QStringLiteral("/vistrel"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(outside()).constData(), QFile::encodeName(PrivateTempFolder::path()).constData()),
        0);
    const ExportFolder refused = makeExportDirectory(QStringLiteral("square"));
    EXPECT_FALSE(refused.path);
    // Nothing may have been created through the link, in the folder it points to.
    EXPECT_TRUE(QDir(outside()).isEmpty());
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->failure.domain, "square_file_write");
    // The link leads to a real folder, yet it is refused as not being a directory: the link itself
    // is judged, not its target.
    EXPECT_EQ(refused.failure->failure.code, ENOTDIR);
    EXPECT_EQ(refused.failure->tool, Tool::square);
    EXPECT_TRUE(refused.failure->folder);
    EXPECT_TRUE(m_analytics->errors().empty()); // reported by the caller, not here
    EXPECT_TRUE(m_analytics->errorReports.empty());

    ::unlink(QFile::encodeName(PrivateTempFolder::path()).constData());
    // Second half: a real folder that others may read. It is accepted, and its mode is narrowed
    // from 0755 to 0700. The chmod sets the starting mode explicitly, because the one mkpath gives
    // depends on the umask.
    QDir().mkpath(PrivateTempFolder::path());
    ::chmod(QFile::encodeName(PrivateTempFolder::path()).constData(), 0755);
    EXPECT_TRUE(makeExportDirectory(QStringLiteral("square")).path);
    struct stat info {};
    ::stat(QFile::encodeName(PrivateTempFolder::path()).constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(ExportPipelineTest, FolderThatCannotBeMadeGivesTheFolderReport)
{
    writeFile(exportsRoot() + QStringLiteral("/collage")); // a file where the feature folder goes
    const ExportResult result = exportPictures({flat(qRgb(1, 2, 3))}, QStringLiteral("collage"));
    EXPECT_EQ(result.status, ExportResult::Status::failed);
    EXPECT_TRUE(result.files.isEmpty());
    ASSERT_EQ(result.reports.size(), 1);
    const ExportReport &report = result.reports[0];
    // A name that belongs to no tool gets the general "app" domain; "square" in the test above
    // gives "square_file_write".
    EXPECT_EQ(report.failure.domain, "app_file_write");
    EXPECT_EQ(report.failure.code, ENOTDIR);
    EXPECT_EQ(report.failure.message, "Not a directory");
    // A search from position 0 that returns 0 is a test for the beginning of the text. The rest
    // cannot be compared, as it contains a random UUID.
    EXPECT_EQ(
        report.failure.diagnostic.rfind("Failed to create export directory: " +
                                            (exportsRoot() + QStringLiteral("/collage/collage-share-")).toStdString(),
                                        0),
        0u);
    EXPECT_FALSE(report.tool.has_value()); // no "feature_name" for a name of no tool
    EXPECT_TRUE(report.folder);
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(ExportPipelineTest, NineTilesAreWrittenInListOrderAtQuality100WithFullChroma)
{
    QList<QImage> tiles;
    // Neighbouring tiles differ by 20 in red and in green, from (0, 255, 100) to (160, 95, 100).
    // That is far more than the tolerance of 1 below, so two swapped tiles would be noticed.
    for (int i = 0; i < 9; ++i)
        tiles << flat(qRgb(20 * i, 255 - 20 * i, 100));
    const ExportResult result = exportPictures(tiles, QStringLiteral("grid"));
    EXPECT_TRUE(result.written());
    const QList<QUrl> &files = result.files;
    ASSERT_EQ(files.size(), 9);
    const QString folder = QFileInfo(files[0].toLocalFile()).path();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("grid-share-")));
    EXPECT_EQ(QFileInfo(folder).path(), exportsRoot() + QStringLiteral("/grid"));
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // File numbers start at 1, so list entry 0 is tile-1.jpg, and all nine share one folder.
        EXPECT_EQ(files[i].toLocalFile(), folder + QStringLiteral("/tile-%1.jpg").arg(i + 1));
        const DecodeResult decoded = loadPhotoFile(files[i].toLocalFile());
        ASSERT_TRUE(decoded);
        EXPECT_LE(channelDistance(decoded.photo->image.pixel(10, 10), tiles[i].pixel(10, 10)), 1);
        const JpegLayout layout = readLayout(files[i].toLocalFile());
        EXPECT_TRUE(layout.fullChroma);
        EXPECT_TRUE(layout.allQuantisersOne);
    }
    EXPECT_EQ(filesBelow(folder).size(), 9); // no temporary files left
}

// The sink's quality, chroma and tags reach every file, from either source; the tags are made for
// each file's own size.
TEST_F(ExportPipelineTest, TheSinksOptionsReachEveryFileFromEitherSource)
{
    JpegFixture camera;
    // The width tag says 320, which fits neither region. Finding 200 and 120 in the files shows
    // that it was made anew for each.
    camera.exif = exifBlock([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Model"] = "Sink Camera";
        exif["Exif.Photo.PixelXDimension"] = uint32_t(320);
    });
    const QByteArray jpeg = writeJpeg(gradientImage(320, 240), camera);
    const DecodeResult photo = decodePhoto(jpeg);
    ASSERT_TRUE(photo);
    JpegSinkOptions sink;
    sink.quality = 70;
    sink.chroma = JpegChroma::half;
    sink.tags = JpegSinkOptions::Tags{jpeg, QStringLiteral("Vistrel 1.0")};
    // Both regions lie within the 320 x 240 photo; the second touches its right edge exactly (200
    // + 120 = 320).
    const QList<QRect> regions{QRect(0, 0, 200, 240), QRect(200, 16, 120, 100)};
    // The same pixels from two sources, once as JPEG bytes and once decoded, must obey the same
    // options.
    const struct {
        const char *name;
        ExportSource source;
    } sources[] = {{"a JPEG's bytes", JpegFileSource{jpeg}}, {"in memory", ImageSource{photo.photo->image, {}}}};
    for (const auto &c : sources) {
        SCOPED_TRACE(c.name);
        const ExportResult result =
            exportFrom(c.source, ExportPlan::regions(regions), QStringLiteral("grid"), {}, sink);
        ASSERT_TRUE(result.written());
        ASSERT_EQ(result.files.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QFile file(result.files[i].toLocalFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const JpegHeader header = readJpegHeader(bytes);
            EXPECT_EQ(QSize(header.width, header.height), regions[i].size());
            // Luma has two samples for one of chroma, which is what the half setting asks for.
            EXPECT_EQ(header.lumaSampling, 2);
            // libjpeg's scale at quality 70 is 200 - 2 * 70 = 60 percent, and (16 * 60 + 50) / 100
            // gives 10 in whole numbers.
            EXPECT_EQ(header.lumaDcQuantizer, 10); // the standard table's 16 at quality 70
            const ReadBack tags = readMetadata(bytes);
            EXPECT_EQ(tags.text("Exif.Image.Model"), "Sink Camera");
            EXPECT_EQ(tags.text("Exif.Image.Software"), "Vistrel 1.0");
            EXPECT_EQ(tags.text("Exif.Photo.PixelXDimension"), std::to_string(regions[i].width()));
        }
    }
}

// The tools export on a worker of the global pool; with one CPU the pool has one thread, and the
// files' own workers come from that pool too.
TEST_F(ExportPipelineTest, FilesAreWrittenFromAWorkerOfAOneThreadGlobalPool)
{
    QThreadPool *const pool = QThreadPool::globalInstance();
    // The pool belongs to the whole process, so its thread limit is remembered and restored.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // Shared with the worker, which outlives this test if the export never finishes.
    const auto written = std::make_shared<std::promise<QList<QUrl>>>();
    std::future<QList<QUrl>> files = written->get_future();
    pool->start([written] {
        written->set_value(
            exportPictures({flat(qRgb(1, 2, 3)), flat(qRgb(4, 5, 6)), flat(qRgb(7, 8, 9))}, QStringLiteral("grid"))
                .files);
    });
    // A bounded wait turns a deadlock into a failed test instead of a run that hangs. It has to
    // come before get(), which would block without limit.
    const bool finished = files.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(finished) << "the export waited for a worker that its own pool could not start";
    // The promise is fulfilled inside the task, a moment before the task ends. Without this wait
    // the count below could still be 1.
    pool->waitForDone();
    EXPECT_EQ(files.get().size(), 3);
    // Reserved threads count as active too, so one that was reserved and not given back would show
    // here.
    EXPECT_EQ(pool->activeThreadCount(), 0);
}

TEST_F(ExportPipelineTest, AnEmptyPlanMakesTheFolderAndAPictureOutsideTheSourceWritesNothing)
{
    // No pictures is a success without files, but the export folder is made all the same: exactly
    // one below "panorama".
    const ExportResult empty = exportFrom(ImageSource{flat(qRgb(9, 9, 9)), {}}, {}, QStringLiteral("panorama"));
    EXPECT_TRUE(empty.written());
    EXPECT_TRUE(empty.files.isEmpty());
    EXPECT_EQ(QDir(exportsRoot() + QStringLiteral("/panorama")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // The source cannot give the second picture: the plan is left to another source (one drawn
    // whole), and nothing of it is written.
    const QImage photo = flat(qRgb(9, 9, 9));
    const struct {
        const char *name;
        ExportSource source;
    } sources[] = {{"in memory", ImageSource{photo, {}}}, {"a JPEG's bytes", JpegFileSource{writeJpeg(photo)}}};
    for (const auto &c : sources) {
        SCOPED_TRACE(c.name);
        // On the 64 x 48 photo the first and third regions fit (32 + 32 = 64, 24 + 24 = 48). The
        // second reaches 40 + 32 = 72 and 30 + 24 = 54, outside on both axes. One such region
        // holds back the whole plan, the good ones included.
        const ExportResult result = exportFrom(
            c.source, ExportPlan::regions({QRect(0, 0, 32, 24), QRect(40, 30, 32, 24), QRect(32, 24, 32, 24)}),
            QStringLiteral("grid"));
        EXPECT_EQ(result.status, ExportResult::Status::needsOtherSource);
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_TRUE(result.reports.isEmpty());
    }
    // Not even the feature's folder exists, so the plan is turned down before anything is created
    // on disk.
    EXPECT_FALSE(QFileInfo::exists(exportsRoot() + QStringLiteral("/grid")));
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(ExportPipelineTest, FullDiskReportsTheFileAndKeepsWritingTheOthers)
{
    // A file-size limit makes the big tile's write fail the way a full disk does.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal would end the test process when the limit is hit; ignored, the write
    // returns EFBIG.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 100 KiB is plenty for the flat pictures but too little for 160,000 pixels of noise, so the
    // middle file alone fails.
    small.rlim_cur = 100 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ExportResult result =
        exportPictures({flat(qRgb(1, 2, 3)), noise(400, 400), flat(qRgb(4, 5, 6))}, QStringLiteral("square"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored before the checks, because a failing ASSERT returns at once and would leave the
    // limit in force for later tests.
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result.status, ExportResult::Status::failed);
    const QList<QUrl> &files = result.files;
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].toLocalFile().endsWith(QStringLiteral("/square-1.jpg")));
    // The third picture keeps its number although the second is missing: names follow the place in
    // the list, not the count of files written.
    EXPECT_TRUE(files[1].toLocalFile().endsWith(QStringLiteral("/square-3.jpg")));
    // Comparing the whole listing also shows that the failed file left neither a partial nor a
    // temporary file behind.
    EXPECT_EQ(filesBelow(QFileInfo(files[0].toLocalFile()).path()), (QStringList{"square-1.jpg", "square-3.jpg"}));
    ASSERT_EQ(result.reports.size(), 1);
    const ExportReport &report = result.reports[0];
    EXPECT_EQ(report.failure.domain, "square_file_write");
    EXPECT_EQ(report.failure.code, EFBIG);
    EXPECT_EQ(report.failure.message, "File too large");
    EXPECT_EQ(report.tool, Tool::square);
    EXPECT_EQ(report.reason, QStringLiteral("File too large"));
    EXPECT_EQ(report.failure.diagnostic,
              "Failed to write image file: " + QFileInfo(files[0].toLocalFile()).path().toStdString() +
                  "/square-2.jpg, error=File too large");
    EXPECT_TRUE(m_analytics->errors().empty());
}

// Makes a folder read-only for everyone, root included: the immutable flag where the file system
// and privileges allow it, else the mode bits (which do not stop root). False when neither holds.
bool makeReadOnly(const QString &folder, bool readOnly)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool done = false;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        // The flags were read first so that just this bit changes and the folder's other flags
        // stay as they are.
        flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Setting the flag needs a privilege that ordinary users lack. When it fails, done stays
        // false and the mode bits below are the fallback.
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    if (done)
        return true;
    ::chmod(QFile::encodeName(folder).constData(), readOnly ? 0500 : 0700);
    // Root ignores mode bits, so with them alone the folder counts as read-only just for other
    // users; the caller skips its test on false.
    return ::geteuid() != 0;
}

TEST_F(ExportPipelineTest, ReadOnlyExportFolderGivesTheWriteReportAndNoPartialFile)
{
    // The folder is made beforehand and passed in, so the export fails at writing the files and
    // not at creating their folder.
    const std::optional<QString> folder = makeExportDirectory(QStringLiteral("panorama")).path;
    ASSERT_TRUE(folder);
    if (!makeReadOnly(*folder, true))
        GTEST_SKIP() << "no way to make a folder read-only for this user here";
    const ExportResult files =
        exportPictures({flat(qRgb(1, 2, 3)), flat(qRgb(4, 5, 6))}, QStringLiteral("panorama"), *folder);
    JpegSinkOptions tagged;
    tagged.tags = JpegSinkOptions::Tags{std::nullopt, QStringLiteral("Vistrel 1.0")};
    const ExportResult card = exportPictures({flat(qRgb(1, 2, 3))}, QStringLiteral("shotcard"), *folder, tagged);
    // The immutable flag must come off before the checks. A failing ASSERT would otherwise leave a
    // folder that the fixture's temporary home cannot delete.
    makeReadOnly(*folder, false);

    EXPECT_EQ(files.status, ExportResult::Status::failed);
    EXPECT_EQ(card.status, ExportResult::Status::failed);
    EXPECT_TRUE(files.files.isEmpty());
    EXPECT_TRUE(card.files.isEmpty());
    EXPECT_TRUE(filesBelow(*folder).isEmpty());
    // One report per picture: the first failure does not keep the second from being tried.
    ASSERT_EQ(files.reports.size(), 2);
    for (const ExportReport &report : files.reports) {
        EXPECT_EQ(report.failure.domain, "panorama_file_write");
        // Either code is right, depending on how the folder was locked: EPERM comes from the
        // immutable flag, EACCES from the mode bits.
        EXPECT_TRUE(report.failure.code == EPERM || report.failure.code == EACCES) << report.failure.code;
    }
    // A file that carries the photo's tags cannot be created: kind C, with the system's reason beside it.
    ASSERT_EQ(card.reports.size(), 1);
    // Creating a tagged file fails with its own code, different from the one for a write that
    // breaks off later, which the metadata tests check.
    EXPECT_EQ(card.reports[0].failure.code, 90131);
    EXPECT_EQ(card.reports[0].failure.message, "CGImageDestination creation failed.");
    EXPECT_FALSE(card.reports[0].reason.isEmpty());
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(ExportPipelineTest, AlphaIsCompositedOverWhite)
{
    QImage clear(32, 32, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QImage half(32, 32, QImage::Format_ARGB32);
    half.fill(qRgba(0, 0, 0, 128));
    // The helper joins the pictures in an image with alpha and copies their pixels instead of
    // blending them, so the transparency reaches the pipeline and the blending tested is the
    // pipeline's own.
    const QList<QUrl> files = exportPictures({clear, half}, QStringLiteral("square")).files;
    ASSERT_EQ(files.size(), 2);
    EXPECT_LE(channelDistance(loadPhotoFile(files[0].toLocalFile()).photo->image.pixel(5, 5), qRgb(255, 255, 255)), 1);
    // Black at alpha 128 leaves 255 - 128 = 127 of the white.
    EXPECT_LE(channelDistance(loadPhotoFile(files[1].toLocalFile()).photo->image.pixel(5, 5), qRgb(127, 127, 127)), 2);
}

TEST_F(ExportPipelineTest, DisplayP3TileKeepsItsProfileAndPixels)
{
    QImage source(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        // Colour follows position, so a region cut in the wrong place shows as a colour error. The
        // largest values, 239 and 179, fit in a byte.
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x, y, (x + y) / 2));
    }
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    JpegFixture fixture;
    fixture.icc = p3;
    fixture.quality = 100;
    // The tile is compared with this decoded photo rather than with source, so the loss of the
    // first encoding does not count against the export.
    const DecodeResult photo = decodePhoto(writeJpeg(source, fixture));
    ASSERT_TRUE(photo);

    const QRect region(80, 60, 80, 60);
    const QList<QUrl> files = exportFrom(ImageSource{photo.photo->image, photo.photo->iccProfile},
                                         ExportPlan::regions({region}), QStringLiteral("grid"))
                                  .files;
    ASSERT_EQ(files.size(), 1);
    const DecodeResult tile = loadPhotoFile(files[0].toLocalFile());
    ASSERT_TRUE(tile);
    // The profile must be the same bytes, not merely a similar colour space.
    EXPECT_EQ(tile.photo->iccProfile, p3);
    EXPECT_EQ(tile.photo->image.size(), region.size());
    int worst = 0;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x)
            worst = std::max(worst, channelDistance(tile.photo->image.pixel(x, y),
                                                    photo.photo->image.pixel(region.x() + x, region.y() + y)));
    }
    // Quality 100 with full chroma: the only loss is rounding in the colour transform and the DCT.
    EXPECT_LE(worst, 3);
}

TEST_F(ExportPipelineTest, ATallTileWrittenAsItIsEncodedDecodesAsOneEncode)
{
    // Several of the encoder's strips tall, a view on a photo's rows, in a wide-gamut space.
    QImage photo = noise(300, 700);
    photo.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QImage tile = renderImageRegion(photo, QRect(20, 30, 250, 650));
    // The source is given no profile, so the Display P3 profile found below has to come from the
    // image's own colour space.
    const QList<QUrl> files =
        exportFrom(ImageSource{photo, {}}, ExportPlan::regions({QRect(20, 30, 250, 650)}), QStringLiteral("panorama"))
            .files;
    ASSERT_EQ(files.size(), 1);
    // The reference: the same region encoded in one call, at the encoder's default settings, which
    // the sink's defaults therefore have to match.
    const std::optional<QByteArray> whole = encodeJpeg(tile);
    ASSERT_TRUE(whole);
    const DecodeResult written = loadPhotoFile(files[0].toLocalFile());
    const DecodeResult expected = decodePhoto(*whole);
    ASSERT_TRUE(written);
    ASSERT_TRUE(expected);
    // Exact equality, without a tolerance: with noise as content, a seam between strips or a row
    // out of place would change the decoded pixels.
    EXPECT_EQ(written.photo->image, expected.photo->image);
    EXPECT_EQ(written.photo->iccProfile, QColorSpace(QColorSpace::DisplayP3).iccProfile());
    EXPECT_EQ(filesBelow(QFileInfo(files[0].toLocalFile()).path()).size(), 1); // no temporary file left
}

TEST_F(ExportPipelineTest, RemovingFilesTidiesEmptyFoldersUpToTheRoot)
{
    const QList<QUrl> kept = exportPictures({flat(qRgb(1, 1, 1))}, QStringLiteral("grid")).files;
    const QList<QUrl> files =
        exportPictures({flat(qRgb(1, 1, 1)), flat(qRgb(2, 2, 2))}, QStringLiteral("panorama")).files;
    ASSERT_EQ(files.size(), 2);
    removeExportedFiles(files);
    // Deleting the last file takes the share folder and then the feature's folder with it. The
    // grid export beside them is untouched, as its folders are not empty.
    EXPECT_FALSE(QFileInfo::exists(exportsRoot() + QStringLiteral("/panorama")));
    EXPECT_TRUE(QFileInfo::exists(kept[0].toLocalFile()));

    removeExportedFiles(kept);
    // The climb stops at the exports root, which stays even when nothing is left in it.
    EXPECT_TRUE(QFileInfo(exportsRoot()).isDir());
    EXPECT_TRUE(QDir(exportsRoot()).isEmpty());
}

TEST_F(ExportPipelineTest, RemoversDeleteSymlinksNeverWhatTheyPointTo)
{
    const QString target = outside() + QStringLiteral("/precious.jpg");
    writeFile(target);
    const std::optional<QString> folder = makeExportDirectory(QStringLiteral("grid")).path;
    ASSERT_TRUE(folder);
    // Two ways for a link to lead outside: a file in an export folder that is itself a link, and a
    // linked folder in the middle of a path.
    const QString fileLink = *folder + QStringLiteral("/tile-1.jpg");
    const QString folderLink = exportsRoot() + QStringLiteral("/grid/linked");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(fileLink).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside()).constData(), QFile::encodeName(folderLink).constData()), 0);

    // The second path names the real precious.jpg by way of the linked folder. Deleting it as
    // written would destroy a file outside the exports root.
    removeExportedFiles(
        {QUrl::fromLocalFile(fileLink), QUrl::fromLocalFile(folderLink + QStringLiteral("/precious.jpg"))});
    // This asks about the link itself; an existence check would follow it to the target.
    EXPECT_FALSE(QFileInfo(fileLink).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));

    // A link directly in the root, for the clearing below, which handles entries outside any
    // feature folder as well.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                        QFile::encodeName(exportsRoot() + QStringLiteral("/file-link")).constData()),
              0);
    const HandedOutFiles noneHandedOut;
    clearExportsFolder(noneHandedOut);
    // Clearing removes the root too, whereas removeExportedFiles leaves it in place.
    EXPECT_FALSE(QFileInfo::exists(exportsRoot()));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(outside()).isDir());

    clearExportsFolder(noneHandedOut); // nothing there: nothing happens
    EXPECT_TRUE(QFileInfo::exists(target));
}

} // namespace
} // namespace vistrel
