// The real binary on the files photographers have: names that are not UTF-8 (handed over as raw
// argument bytes, which no QStringList can carry), cameras' raw files, a JPEG whose height is in a
// DNL marker, a TIFF of several pages, a WebP turned by its EXIF orientation and an iPhone photo of
// iOS 18, whose files keep its gain map.
#include "media/ToneMapHeifFixture.h"
#include "support/HdrSamples.h"
#include "support/TiffFixture.h"
#include "ProgramPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vistrel::cli {
namespace {

using test::TiffEntry;
using test::writeTiff;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, size_t(got));
    }
    return text;
}

// An environment variable set for the child, or unset when value is null.
struct Variable {
    const char *name;
    const char *value;
};

// Runs vistrel with these argument bytes; stdout goes to a file so that the two pipes never fill.
Outcome runVistrel(const std::vector<QByteArray> &arguments, const QString &scratch,
                   const std::vector<Variable> &environment = {})
{
    std::vector<char *> argv{const_cast<char *>(test::vistrelProgram)};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    const QByteArray outPath = QFile::encodeName(scratch + QStringLiteral("/stdout"));
    int errPipe[2];
    if (::pipe(errPipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        for (const Variable &variable : environment) {
            if (variable.value)
                ::setenv(variable.name, variable.value, 1);
            else
                ::unsetenv(variable.name);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    Outcome run;
    run.err = readAll(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile out(QFile::decodeName(outPath));
    if (out.open(QIODevice::ReadOnly))
        run.out = out.readAll().toStdString();
    return run;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Four flat quadrants: red, green / blue, yellow.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(30, 40, 220), qRgb(230, 220, 30)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    return image;
}

// The JPEG with an EXIF segment (APP1) right after its start, holding these IFD0 entries.
QByteArray withExifEntries(QByteArray jpeg, const std::vector<TiffEntry> &entries)
{
    const QByteArray exif = QByteArray("Exif\0\0", 6) + writeTiff({{QImage(1, 1, QImage::Format_RGB32), entries}});
    const int length = int(exif.size()) + 2;
    jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif);
    return jpeg;
}

// Whether the text can reach a terminal as it is: no control character (C0 but the line ends,
// DEL, C1 as UTF-8) that moves the cursor, clears or retitles the terminal.
bool terminalSafe(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1)
            return false;
    }
    return true;
}

struct PhotoFilesTest : ::testing::Test {
    QTemporaryDir folder;
    std::vector<QByteArray> written;

    // QTemporaryDir, going by Qt's reading of the names, cannot remove those that are not UTF-8.
    ~PhotoFilesTest() override
    {
        for (const QByteArray &path : written)
            ::unlink(path.constData());
    }

    // Writes the bytes under a file name given as bytes; returns the full path as bytes.
    QByteArray write(const QByteArray &name, const QByteArray &bytes)
    {
        const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
        written.push_back(path);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
        return path;
    }
    QByteArray out(const char *name) const { return QFile::encodeName(folder.filePath(QString::fromLatin1(name))); }
    Outcome run(const std::vector<QByteArray> &arguments, const std::vector<Variable> &environment = {}) const
    {
        return runVistrel(arguments, folder.path(), environment);
    }
};

TEST_F(PhotoFilesTest, ANameThatIsNotUtf8OpensAndPrintsEscaped)
{
    const QByteArray photo = write("caf\xE9.png", encoded(quadrants(600, 450), "PNG"));

    const Outcome metadata = run({"metadata", photo});
    EXPECT_EQ(metadata.status, 0) << metadata.err;
    EXPECT_NE(metadata.out.find("Size: 600 x 450"), std::string::npos) << metadata.out;
    // Found in its folder: the name's bytes still open it; JSON, which holds text, shows U+FFFD.
    const Outcome listed = run({"metadata", "--json", QFile::encodeName(folder.path())});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(listed.out)).array();
    ASSERT_EQ(entries.size(), 1) << listed.out;
    EXPECT_EQ(entries[0]["path"].toString(), folder.path() + QStringLiteral("/caf\uFFFD.png"));
    EXPECT_EQ(entries[0]["width"].toInt(), 600);

    const Outcome grid = run({"grid", photo, "--layout", "1x3", "--out", out("tiles"), "--json"});
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(grid.out)).object()["files"].toArray().size(), 3);

    // Several photos: each gets a sub-folder named after it, its stray byte escaped.
    const Outcome two = run({"grid", photo, photo, "--layout", "1x3", "--out", out("both")});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("both/caf\\xE9"))).exists());

    const QByteArray missing = QFile::encodeName(folder.path()) + "/gone-caf\xE9.jpg";
    const Outcome notThere = run({"grid", missing});
    EXPECT_EQ(notThere.status, 3);
    EXPECT_NE(notThere.err.find("gone-caf\\xE9.jpg: cannot read the photo"), std::string::npos) << notThere.err;
    const Outcome noMetadata = run({"metadata", missing});
    EXPECT_EQ(noMetadata.status, 3);
    EXPECT_NE(noMetadata.err.find("gone-caf\\xE9.jpg: no such file"), std::string::npos) << noMetadata.err;
}

TEST_F(PhotoFilesTest, ABigFileIsJudgedByItsFirstBytes)
{
    // 3 GB named like photos (holes: no disk): zeros, and a PNG header claiming 100000 x 100000
    // pixels. Each tool refuses them from their first bytes.
    QByteArray png = encoded(quadrants(16, 16), "PNG");
    const QByteArray claim("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8); // the header's width and height
    png.replace(16, 8, claim);
    const struct {
        const char *name;
        QByteArray head;
        const char *error;
    } files[] = {
        {"zeros.jpg", {}, "zeros.jpg: cannot read the photo: not an image"},
        {"claims.png", png.left(33),
         "claims.png: cannot read the photo: over the pixel limit of 250 megapixels (VISTREL_PIXEL_LIMIT raises it)"},
    };
    for (const auto &file : files) {
        const QByteArray path = write(file.name, file.head);
        ASSERT_EQ(::truncate(path.constData(), off_t(3) << 30), 0);
        for (const std::vector<QByteArray> &command :
             {std::vector<QByteArray>{"grid", path, "--out", out("grid")}, {"square", path, "--out", out("square")}}) {
            SCOPED_TRACE(file.name + (" " + command[0].toStdString()));
            const Outcome outcome = run(command);
            EXPECT_EQ(outcome.status, 3);
            EXPECT_NE(outcome.err.find(file.error), std::string::npos) << outcome.err;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("grid"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("square"))));
    const Outcome dryRun =
        run({"panorama", QFile::encodeName(folder.filePath(QStringLiteral("zeros.jpg"))), "--dry-run"});
    EXPECT_EQ(dryRun.status, 3);
    EXPECT_NE(dryRun.err.find(files[0].error), std::string::npos) << dryRun.err;
}

TEST_F(PhotoFilesTest, APngFollowedByGigabytesOfZerosIsReadToItsLastChunk)
{
    // A PNG's signature and header chunk, then 3 GB of zeros (a hole): its chunks end where the
    // zeros start, and nothing reads on into them.
    const QByteArray png = encoded(quadrants(600, 450), "PNG");
    const QByteArray path = write("tail.png", png.left(8 + 25));
    ASSERT_EQ(::truncate(path.constData(), off_t(3) << 30), 0);

    const Outcome metadata = run({"metadata", path});
    EXPECT_EQ(metadata.status, 0) << metadata.err;
    EXPECT_NE(metadata.out.find("Size: 600 x 450"), std::string::npos) << metadata.out;
    const Outcome dryRun = run({"grid", path, "--layout", "1x3", "--dry-run", "--json"});
    EXPECT_EQ(dryRun.status, 0) << dryRun.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(dryRun.out)).object()["files"].toArray().size(), 3);
    const Outcome grid = run({"grid", path, "--out", out("tail")});
    EXPECT_EQ(grid.status, 3);
    EXPECT_NE(grid.err.find("tail.png: cannot read the photo: not a readable PNG image"), std::string::npos)
        << grid.err;
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("tail"))));
}

TEST_F(PhotoFilesTest, ARawFileIsRefusedWithExit3AndItsTagsStillRead)
{
    // A DNG as small as can be: its first page is the camera's preview, which Qt would show.
    // A DNG as small as can be: its first page is the camera's preview, which Qt would show. Named
    // .tif, it is told by its content all the same.
    const QByteArray bytes = writeTiff({{quadrants(160, 120),
                                         {TiffEntry::ascii(0x010F, "Maker"), TiffEntry::ascii(0x0110, "Maker Model 1"),
                                          TiffEntry::bytes(0xC612, QByteArray("\x01\x04\0\0", 4))}}});
    const QByteArray dng = write("photo.dng", bytes);
    const QByteArray renamed = write("photo.tif", bytes);
    for (const QByteArray &path : {dng, renamed}) {
        SCOPED_TRACE(path.toStdString());
        const Outcome grid = run({"grid", path, "--out", out("raw-tiles")});
        EXPECT_EQ(grid.status, 3);
        EXPECT_NE(grid.err.find("raw camera files are not supported: export a JPEG or HEIC first"), std::string::npos)
            << grid.err;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("raw-tiles"))));

        const Outcome metadata = run({"metadata", path});
        EXPECT_EQ(metadata.status, 0) << metadata.err;
        EXPECT_NE(metadata.out.find("Camera: Maker"), std::string::npos) << metadata.out;
    }
}

TEST_F(PhotoFilesTest, AnIphonePhotoOfIos18WithAToneMapItemOpensAndItsTilesKeepItsMap)
{
    // The tone-map item's values, over a common denominator of 4: headrooms 0 and 2.75, the
    // channel's minimum 0, maximum 2.75, gamma 1 and offsets 0.
    using test::heif_boxes::bigEndianBytes;
    test::ToneMapHeifOptions options;
    options.toneMap = QByteArray(1, '\0') + bigEndianBytes(0, 2) + bigEndianBytes(0, 2) + QByteArray(1, 0x08) +
                      bigEndianBytes(4, 4) + bigEndianBytes(0, 4) + bigEndianBytes(11, 4) + bigEndianBytes(0, 4) +
                      bigEndianBytes(11, 4) + bigEndianBytes(4, 4) + bigEndianBytes(0, 4) + bigEndianBytes(0, 4);
    const test::ToneMapHeif heif = test::writeToneMapHeif(quadrants(64, 48), QByteArray(), options);
    ASSERT_FALSE(heif.bytes.isEmpty()) << "libheif could not write the fixture (no HEVC encoder?)";
    const QByteArray path = write("IMG_0001.HEIC", heif.bytes);
    const Outcome grid = run({"grid", path, "--out", out("tiles")});
    EXPECT_EQ(grid.status, 0) << grid.err;
    const QStringList tiles = QDir(folder.filePath(QStringLiteral("tiles"))).entryList({QStringLiteral("tile-*.jpg")});
    EXPECT_EQ(tiles.size(), 9);
    // Each tile an Ultra HDR JPEG with the tone-map item's values, as exiftool reads it.
    for (const QString &tile : tiles) {
        const QJsonObject tags = test::exiftoolRead(folder.filePath(QStringLiteral("tiles/") + tile), true);
        EXPECT_EQ(tags[QStringLiteral("MPF0:NumberOfImages")].toInt(), 2) << tile.toStdString();
        EXPECT_EQ(tags[QStringLiteral("Doc2:XMP-hdrgm:GainMapMax")].toDouble(), 2.75) << tile.toStdString();
        EXPECT_EQ(tags[QStringLiteral("Doc2:XMP-hdrgm:HDRCapacityMax")].toDouble(), 2.75) << tile.toStdString();
    }
    const Outcome metadata = run({"metadata", "--json", path});
    EXPECT_EQ(metadata.status, 0) << metadata.err;
    const QJsonObject read = QJsonDocument::fromJson(QByteArray::fromStdString(metadata.out)).object();
    EXPECT_EQ(read[QStringLiteral("width")].toInt(), 64) << metadata.out;
    EXPECT_EQ(read[QStringLiteral("height")].toInt(), 48);
}

TEST_F(PhotoFilesTest, ADnlJpegIsRefusedWhileItsTagsAndWidthAreReported)
{
    QByteArray jpeg =
        withExifEntries(encoded(quadrants(640, 480), "JPEG"), {TiffEntry::ascii(0x010F, "Scanner Maker")});
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    jpeg[sof + 5] = 0;
    jpeg[sof + 6] = 0;
    jpeg.insert(jpeg.size() - 2, QByteArray("\xFF\xDC\x00\x04\x01\xE0", 6));
    const QByteArray photo = write("scan.jpg", jpeg);

    const Outcome grid = run({"grid", photo});
    EXPECT_EQ(grid.status, 3);
    EXPECT_NE(grid.err.find("the JPEG gives its height in a DNL marker, which is not supported"), std::string::npos)
        << grid.err;

    const Outcome metadata = run({"metadata", photo, "--json"});
    ASSERT_EQ(metadata.status, 0) << metadata.err;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(metadata.out)).object();
    EXPECT_EQ(json["camera"].toString(), QStringLiteral("Scanner Maker"));
    EXPECT_EQ(json["width"].toInt(), 640);
    EXPECT_TRUE(json["height"].isNull());
    const Outcome text = run({"metadata", photo});
    EXPECT_NE(text.out.find("Size: 640 x unknown"), std::string::npos) << text.out;
}

TEST_F(PhotoFilesTest, TextFromAPhotoOrItsNameReachesTheTerminalAsBytes)
{
    // A shared photo whose tags and name hold what retitles or clears a terminal or forges a line:
    // every line printed shows those characters as \xHH; JSON keeps its own escaping.
    const QByteArray make("Evil\x1B]0;pwned\x07\x1B[2J\rforged\nline\x08");
    const QByteArray model("Model\xC2\x9B"
                           "31m");
    const QByteArray photo = write("\x1B]0;name\x07.jpg",
                                   withExifEntries(encoded(quadrants(640, 480), "JPEG"),
                                                   {TiffEntry::ascii(0x010F, make), TiffEntry::ascii(0x0110, model)}));
    const std::string shownName = "\\x1B]0;name\\x07.jpg";
    const QByteArray gone = QFile::encodeName(folder.path()) + "/gone\x1B[2J.jpg";

    const Outcome text = run({"metadata", photo});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Camera: Evil\\x1B]0;pwned\\x07\\x1B[2J\\x0Dforged\\x0Aline\\x08\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Model: Model\\xC2\\x9B31m\n"), std::string::npos) << text.out;
    const Outcome json = run({"metadata", "--json", photo});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(json.out))["camera"].toString().toUtf8(), make);

    const Outcome several = run({"metadata", photo, gone});
    EXPECT_NE(several.out.find("======== " + folder.path().toStdString() + "/" + shownName + "\n"), std::string::npos)
        << several.out;
    EXPECT_NE(several.err.find("gone\\x1B[2J.jpg: no such file"), std::string::npos) << several.err;
    const Outcome grid = run({"grid", photo, gone, "--out", out("tiles")});
    EXPECT_NE(grid.err.find(shownName + ": warning: the files are"), std::string::npos) << grid.err;
    EXPECT_NE(grid.err.find("gone\\x1B[2J.jpg: cannot read the photo"), std::string::npos) << grid.err;
    const Outcome unknown = run({"grid", "--\x1B[2J"});
    EXPECT_NE(unknown.err.find("unknown option '--\\x1B[2J'"), std::string::npos) << unknown.err;
    for (const Outcome *outcome : {&text, &several, &grid, &unknown}) {
        EXPECT_TRUE(terminalSafe(outcome->out)) << outcome->out;
        EXPECT_TRUE(terminalSafe(outcome->err)) << outcome->err;
    }
}

TEST_F(PhotoFilesTest, AMultiPageTiffUsesItsFirstPageAndSaysSo)
{
    const QByteArray tiff = write("pages.tif", writeTiff({{quadrants(600, 450), {}}, {quadrants(30, 20), {}}}));
    const Outcome grid = run({"grid", tiff, "--layout", "1x3", "--out", out("pages"), "--json"});
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_NE(grid.err.find("pages.tif: warning: the TIFF holds 2 pages: only the first is used"), std::string::npos)
        << grid.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(grid.out)).object()["files"].toArray().size(), 3);
}

// Every line of standard error that the program did not write itself.
std::vector<std::string> foreignLines(const std::string &err)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < err.size()) {
        const std::size_t end = err.find('\n', start);
        const std::string line = err.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.rfind("vistrel ", 0) != 0)
            lines.push_back(line);
        start = end == std::string::npos ? err.size() : end + 1;
    }
    return lines;
}

TEST_F(PhotoFilesTest, StandardErrorHoldsOnlyTheProgramsOwnLinesUnlessVerbose)
{
    // A TIFF with a tag libtiff does not know, which it warns about; a PNG, which the JPEG size
    // probe must not be tried on; ShotCard, whose application warns without XDG_RUNTIME_DIR.
    const QByteArray tiff = write("odd.tif", writeTiff({{quadrants(600, 450), {TiffEntry::ascii(0x9999, "private")}}}));
    const QByteArray png = write("plain.png", encoded(quadrants(600, 450), "PNG"));
    const std::vector<Variable> noRuntime{{"XDG_RUNTIME_DIR", nullptr}, {"QT_QPA_PLATFORM", nullptr}};
    const struct {
        std::vector<QByteArray> arguments;
        std::vector<Variable> environment;
    } cases[] = {
        {{"grid", tiff, "--layout", "1x3", "-o", out("odd")}, {}},
        {{"grid", png, "--layout", "1x3", "-o", out("plain")}, {}},
        {{"square", png, tiff, "-o", out("both")}, {}},
        {{"shotcard", png, "-o", out("card")}, noRuntime},
        {{"metadata", tiff, png}, {}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.arguments[0].toStdString());
        const Outcome outcome = run(entry.arguments, entry.environment);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(foreignLines(outcome.err), std::vector<std::string>{}) << outcome.err;
    }
    // --verbose lets the library's warning through: the case above would have shown it.
    const Outcome verbose = run({"grid", tiff, "--layout", "1x3", "-o", out("odd"), "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_FALSE(foreignLines(verbose.err).empty()) << verbose.err;
}

TEST_F(PhotoFilesTest, AnExportFolderThatCannotBeMadeIsToldInPlainWords)
{
    const QByteArray photo = write("photo.png", encoded(quadrants(600, 450), "PNG"));
    // The private cache folder would go below a file.
    const QByteArray blocker = write("cache-file", "not a folder");
    const Outcome outcome =
        run({"grid", photo, "--layout", "1x3", "-o", out("never")}, {{"XDG_CACHE_HOME", blocker.constData()}});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("photo.png: cannot make a temporary folder in the cache folder (XDG_CACHE_HOME, or "
                               "~/.cache): "),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.err.find("vistrel-exports"), std::string::npos) << outcome.err;
    EXPECT_EQ(foreignLines(outcome.err), std::vector<std::string>{}) << outcome.err;
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("never"))));
}

} // namespace
} // namespace vistrel::cli
