/*
 * Runs the metadata command in process and checks its exit status and what it prints, as text and
 * as JSON. A test writes its photos and list files into a temporary folder with writeFile, passes
 * the paths to runCapturing, then parses the captured text or searches it for expected lines. The
 * HDR test also reads sample photos kept outside the project, and stops at once when their folder
 * is absent. Standard output and the working directory belong to the whole process, so whatever
 * changes them puts them back as soon as the command returns. Standard error is not captured, so a
 * failure shows here only through the status and the JSON.
 */
#include "cli/ExitStatus.h"
#include "cli/MetadataCommand.h"
#include "core/shotcard/MetadataFormatting.h"
#include "core/storage/JsonCoding.h"
#include "media/shotcard/ExifFixtures.h"
#include "support/HdrSamples.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <sstream>

namespace vistrel::cli {
namespace {

// Runs the command in process with its standard output captured.
int runCapturing(const QStringList &arguments, std::string &output)
{
    // The command takes raw bytes, as a main function would get them, so each argument is encoded
    // the way Qt encodes file names.
    std::vector<std::string> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument).toStdString());
    std::ostringstream captured;
    // std::cout must get its own buffer back before this function returns: captured is local, and
    // later output would otherwise go to a destroyed buffer.
    std::streambuf *previous = std::cout.rdbuf(captured.rdbuf());
    const int status = runMetadataCommand(bytes);
    std::cout.rdbuf(previous);
    // The text is replaced, not appended to, so a test can use one string for several runs and see
    // only the last.
    output = captured.str();
    return status;
}

// Returns the full path. The file is closed, and so flushed, when it goes out of scope on return,
// so the command called next sees all the bytes. An existing file of that name is overwritten.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

TEST(MetadataCommand, JsonCarriesTheFieldsAndTheUprightSize)
{
    QTemporaryDir folder;
    const QString photo =
        writeFile(folder, "photo.jpg", test::withExif(test::plainJpeg(64, 48), [](Exiv2::ExifData &exif) {
                      exif["Exif.Image.Make"] = "SONY";
                      exif["Exif.Image.Model"] = "ILCE-7M4";
                      // Orientation 6 means the picture is shown after a quarter turn, so the
                      // stored 64 x 48 must be reported as width 48 and height 64. The cast
                      // matters: Exiv2 picks the stored type from the C++ type, and this tag is a
                      // 16-bit one.
                      exif["Exif.Image.Orientation"] = uint16_t(6);
                      exif["Exif.Photo.LensModel"] = "FE 24-70mm F2.8 GM II";
                      exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(400);
                      exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 80);
                      exif["Exif.Photo.FNumber"] = Exiv2::URational(4, 1);
                      exif["Exif.Photo.FocalLength"] = Exiv2::URational(35, 1);
                      exif["Exif.Photo.DateTimeOriginal"] = "2024:03:15 14:22:05";
                  }));
    std::string output;
    // A single photo given by name yields one JSON object; the next test covers the cases that
    // yield an array.
    ASSERT_EQ(runCapturing({photo, "--json"}, output), exitDone);
    const Json json = Json::parse(output);
    EXPECT_EQ(json["camera"], "SONY");
    EXPECT_EQ(json["model"], "ILCE-7M4");
    EXPECT_EQ(json["lens"], "FE 24-70mm F2.8 GM II");
    EXPECT_EQ(json["focalLength"], "35mm");
    EXPECT_EQ(json["iso"], "400");
    EXPECT_EQ(json["shutterSpeed"], "1/80s");
    EXPECT_EQ(json["aperture"], "f/4.0");
    // EXIF writes the date with colons and a space; the JSON has it in ISO 8601 form, with dashes
    // and a T.
    EXPECT_EQ(json["captureDate"], "2024-03-15T14:22:05");
    EXPECT_EQ(json["brand"], "sony");
    EXPECT_EQ(json["cameraName"], "ILCE-7M4");
    // Only ISO, shutter speed and aperture are joined here, by middle dots; the focal length,
    // though known, is not part of the line.
    EXPECT_EQ(json["settingsLine"], "ISO 400 \u00B7 1/80s \u00B7 f/4.0");
    EXPECT_EQ(json["width"], 48);
    EXPECT_EQ(json["height"], 64);
    // The numbers beside the texts, for scripts.
    EXPECT_EQ(json["isoValue"], 400);
    EXPECT_DOUBLE_EQ(json["exposureTimeSeconds"].get<double>(), 1.0 / 80);
    EXPECT_EQ(json["fNumber"], 4.0);
    EXPECT_EQ(json["focalLengthMm"], 35.0);
    EXPECT_EQ(json["path"], photo.toStdString());
}

TEST(MetadataCommand, SeveralPhotosFoldersAndListsGiveOneArray)
{
    QTemporaryDir folder;
    const QString first = writeFile(folder, "a.jpg", test::withExif(test::plainJpeg(30, 20), [](Exiv2::ExifData &exif) {
                                        exif["Exif.Photo.FNumber"] = Exiv2::URational(18, 10);
                                    }));
    const QString second = writeFile(folder, "b.jpg", test::plainJpeg(40, 20));
    // Never written, so it stands for a path that does not exist.
    const QString missing = folder.filePath("missing.jpg");
    // The list names the photos in reverse, so output sorted by name would fail. It also lies in
    // the photos' own folder, where the folder case below must pass over it.
    const QString list = writeFile(folder, "list.txt", (second + "\n" + first + "\n").toUtf8());
    // Many photos, read on several threads at once, still come out in the order given.
    QStringList many;
    // The three paths take turns, eight times each: i = 0 gives first, 1 gives missing, 2 gives
    // second. A result in the wrong place is then likely to differ from its neighbour.
    for (int i = 0; i < 24; ++i)
        many << (i % 3 == 0 ? first : i % 3 == 1 ? missing : second);
    const QString longList = writeFile(folder, "many.txt", (many.join('\n') + '\n').toUtf8());
    const struct {
        QStringList arguments;
        QStringList paths;
        int status;
    } cases[] = {
        {{first, second, "--json"}, {first, second}, exitDone},
        {{"--json", folder.path()}, {first, second}, exitDone}, // a folder is an array even for one photo
        {{"--json", "@" + list}, {second, first}, exitDone},
        {{"--json", first, missing}, {first, missing}, exitUnreadablePhoto},
        {{"--json", "@" + longList}, many, exitUnreadablePhoto},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.arguments.join(' ').toStdString());
        std::string output;
        // One unreadable photo is enough to change the status, yet the others must still be
        // reported in their places.
        EXPECT_EQ(runCapturing(entry.arguments, output), entry.status);
        const Json json = Json::parse(output);
        ASSERT_TRUE(json.is_array());
        EXPECT_EQ(output, json.dump(2) + "\n"); // written element by element, laid out as one document
        // Stops the test on a wrong count, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(json.size(), std::size_t(entry.paths.size()));
        for (std::size_t i = 0; i < json.size(); ++i) {
            EXPECT_EQ(json[i]["path"], entry.paths[qsizetype(i)].toStdString());
            if (entry.paths[qsizetype(i)] == first) {
                EXPECT_EQ(json[i]["aperture"], "f/1.8");
                EXPECT_DOUBLE_EQ(json[i]["fNumber"].get<double>(), 1.8);
                // An unknown number is null, where an unknown text is an empty string.
                EXPECT_TRUE(json[i]["isoValue"].is_null());
            } else if (entry.paths[qsizetype(i)] == missing) {
                EXPECT_EQ(json[i]["error"], "no such file");
            }
        }
    }
    // Without --json, each photo's block is headed by its name.
    std::string text;
    ASSERT_EQ(runCapturing({first, second}, text), exitDone);
    EXPECT_NE(text.find("======== " + first.toStdString() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Aperture: f/1.8\n"), std::string::npos) << text;
}

TEST(MetadataCommand, UnknownValuesAreEmptyAndOptionalOnesAbsent)
{
    QTemporaryDir folder;
    const QString photo = writeFile(folder, "plain.jpg", test::plainJpeg(30, 20));
    std::string output;
    ASSERT_EQ(runCapturing({"--json", photo}, output), exitDone);
    const Json json = Json::parse(output);
    EXPECT_EQ(json["camera"], "");
    EXPECT_EQ(json["settingsLine"], "");
    // contains() tells an absent key from one that holds null or an empty text.
    EXPECT_FALSE(json.contains("captureDate"));
    EXPECT_FALSE(json.contains("brand"));
    EXPECT_EQ(json["width"], 30);

    ASSERT_EQ(runCapturing({photo}, output), exitDone);
    EXPECT_NE(output.find("No EXIF metadata available for this photo."), std::string::npos);
}

// A photo the tools open is never "not an image this program can read" for its damaged EXIF: the
// size and the fields that can be read are printed, the others empty.
TEST(MetadataCommand, APhotoWithDamagedExifIsReadWithItsSize)
{
    QTemporaryDir folder;
    test::TiffBuilder tags;
    tags.asciiEntry(0x010F, "Canon");
    const QByteArray tiff = tags.build();
    // The first two bytes of a TIFF header give its byte order. With "XX" in their place no tag
    // can be decoded, so the camera written above must come out as "-", while the size is still
    // found.
    const QString damaged =
        writeFile(folder, "damaged.jpg", test::jpegWithRawExif("XX" + tiff.mid(2), test::plainJpeg(64, 48)));
    std::string output;
    ASSERT_EQ(runCapturing({damaged}, output), exitDone);
    EXPECT_NE(output.find("Camera: -\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Size: 64 x 48\n"), std::string::npos) << output;
    ASSERT_EQ(runCapturing({damaged, "--json"}, output), exitDone);
    EXPECT_EQ(Json::parse(output)["height"], 48);
}

// A list as editors save UTF-8 (a byte-order mark first), one with a NUL in a line, and a photo
// whose name starts with "@" given after "--", where an "@" is a name's like any other character.
TEST(MetadataCommand, AListWithAByteOrderMarkAndANameStartingWithAnAt)
{
    QTemporaryDir folder;
    const QString photo = writeFile(folder, "photo.jpg", test::plainJpeg(64, 48));
    writeFile(folder, "@at.jpg", test::plainJpeg(32, 24));
    // If the three bytes of the mark were kept, they would become part of the first path and the
    // photo would not be found.
    const QString list = writeFile(folder, "list.txt", "\xEF\xBB\xBF" + QFile::encodeName(photo) + "\n");
    std::string output;
    ASSERT_EQ(runCapturing({"@" + list}, output), exitDone);
    EXPECT_NE(output.find("Size: 64 x 48"), std::string::npos) << output;

    // A line that holds a NUL names no file: the system would take the name up to it, and under
    // -r a folder's sub-folders were found again under the same shortened name, deeper each time.
    QDir(folder.path()).mkpath(QStringLiteral("sub"));
    // The length is given because the literal starts with a NUL, where a plain C string would end:
    // NUL, four letters and the line end make 6 bytes.
    const QString withNul = writeFile(folder, "nul.txt", QFile::encodeName(folder.path()) + QByteArray("\0more\n", 6));
    EXPECT_EQ(runCapturing({"-r", "@" + withNul}, output), exitUnreadablePhoto);

    // The name has to be given relative to the folder, since a full path would not start with "@".
    // The old directory is restored before the status is asserted, because a failed ASSERT leaves
    // the test at once.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const int status = runCapturing({"--", "@at.jpg"}, output);
    QDir::setCurrent(before);
    ASSERT_EQ(status, exitDone);
    EXPECT_NE(output.find("Size: 32 x 24"), std::string::npos) << output;
}

TEST(MetadataCommand, AnHdrPhotoGivesItsHeadroomAndGainMapWhereAnSdrOneGivesNothingMore)
{
    ASSERT_TRUE(QDir(QString::fromUtf8(test::hdrSampleFolder)).exists())
        << "the HDR samples are not at " << test::hdrSampleFolder << " (../shared/testdata/hdr beside the project)";
    const struct {
        const char *file;
        const char *source;
        double stops;
        int width, height;
        const char *line;
    } cases[] = {
        {"libgd__uhdr_sample.jpg", "iso-jpeg", 2.300448417663574, 1280, 720,
         "HDR: 2.30 stops of headroom, a 1280 x 720 gain map (ISO 21496-1 JPEG)\n"},
        {"libavif__paris_exif_xmp_gainmap_bigendian.jpg", "ultra-hdr", 3.5, 512, 384,
         "HDR: 3.50 stops of headroom, a 512 x 384 gain map (Ultra HDR JPEG)\n"},
        {"libavif__apple_gainmap_old.jpg", "apple-jpeg", 3.0, 192, 256,
         "HDR: 3.00 stops of headroom, a 192 x 256 gain map (Apple JPEG)\n"},
        {"pillow_heif__pug_iphone13pro_hdrgainmap.heic", "apple-heic", 1.8, 2016, 1512,
         "HDR: 1.80 stops of headroom, a 2016 x 1512 gain map (Apple HEIC)\n"},
        {"pillow_heif__aux_YCbCr_samsung_s25u_hdrgainmap.heic", "heif-tmap", 9646899.0 / 4194304.0, 1000, 462,
         "HDR: 2.30 stops of headroom, a 1000 x 462 gain map (HEIF tone-map item)\n"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.file);
        const QString photo = test::hdrSample(entry.file);
        std::string output;
        ASSERT_EQ(runCapturing({photo, "--json"}, output), exitDone);
        const Json hdr = Json::parse(output)["hdr"];
        EXPECT_EQ(hdr["source"], entry.source);
        // The tolerance is tight enough to tell a stored fraction from its rounded text: 9646899 /
        // 4194304 is about 2.29999995, some 5e-8 away from the 2.30 that is printed.
        EXPECT_NEAR(hdr["headroomStops"].get<double>(), entry.stops, 1e-9);
        // The extra parentheses keep the macro from splitting the braced value at its commas.
        EXPECT_EQ(hdr["gainMapSize"], (Json{{"width", entry.width}, {"height", entry.height}}));
        ASSERT_EQ(runCapturing({photo}, output), exitDone);
        // Right after the size.
        const std::size_t size = output.find("Size: ");
        // Without this check a missing size would go unnoticed: the search for the line end would
        // fail too, and adding 1 to npos gives 0, the start of the output.
        ASSERT_NE(size, std::string::npos) << output;
        EXPECT_EQ(output.substr(output.find('\n', size) + 1, std::strlen(entry.line)), entry.line) << output;
    }

    // An SDR photo: no HDR line, no "hdr"; one that announces a gain map it lacks says why it is SDR.
    QTemporaryDir folder;
    const QString plain = writeFile(folder, "plain.jpg", test::plainJpeg(30, 20));
    QByteArray lacking = test::readFile(test::hdrSample("libavif__seine_sdr_gainmap_srgb.jpg"));
    // Spoils the first MPF signature without changing the file's length, so nothing after it
    // moves. The lengths are explicit because the signature ends in a NUL.
    lacking.replace(lacking.indexOf(QByteArray("MPF\0", 4)), 4, QByteArray("MPX\0", 4));
    const QString announced = writeFile(folder, "lacking.jpg", lacking);
    std::string output;
    // A gain map that is announced but cannot be found is no error: the photo is read as SDR and
    // the status stays exitDone.
    ASSERT_EQ(runCapturing({plain, announced, "--json"}, output), exitDone);
    const Json json = Json::parse(output);
    EXPECT_FALSE(json[0].contains("hdr"));
    EXPECT_FALSE(json[1].contains("hdr"));
    ASSERT_EQ(runCapturing({plain}, output), exitDone);
    EXPECT_EQ(output.find("HDR"), std::string::npos) << output;
    ASSERT_EQ(runCapturing({announced}, output), exitDone);
    EXPECT_NE(
        output.find("Size: 400 x 300\nHDR: no (the photo announces a gain map, but has no MPF index to find it by)\n"),
        std::string::npos)
        << output;
}

TEST(MetadataCommand, ExitStatuses)
{
    QTemporaryDir folder;
    // Named like a photo but holding text, so it has to be refused by its content.
    const QString text = writeFile(folder, "notes.jpg", "just some text");
    std::string output;
    EXPECT_EQ(runCapturing({}, output), exitUsage);
    EXPECT_EQ(runCapturing({folder.filePath("a.jpg"), folder.filePath("b.jpg")}, output), exitUnreadablePhoto);
    // The file given is unreadable as well, so this also shows that a wrong option decides the
    // status.
    EXPECT_EQ(runCapturing({"--frobnicate", text}, output), exitUsage);
    EXPECT_EQ(runCapturing({folder.filePath("missing.jpg")}, output), exitUnreadablePhoto);
    EXPECT_EQ(runCapturing({text}, output), exitUnreadablePhoto);
    // The folder holds nothing but the text file, so no photo in it can be read.
    EXPECT_EQ(runCapturing({folder.path()}, output), exitUnreadablePhoto);
    // Looks at the last run only, as each run replaces the text.
    EXPECT_TRUE(output.empty());
}

} // namespace
} // namespace vistrel::cli
