// Writes the fuzzing targets' seed corpora: small files made here, in the variants the readers
// meet (JPEG baseline, progressive, 4:2:0 and 4:4:4, grey, CMYK, arithmetic, with EXIF and ICC,
// for the decoder and for the fast path that cuts regions; PNG, WebP, TIFF, BMP and GIF with and
// without EXIF; the header readers' metadata chunks and segments; settings files and stored values;
// argument lists and input lists). fuzz/make-corpus.sh runs it and turns the pictures of the HEIF
// folder into HEIC files.
//
//   fuzz_corpus_maker CORPUS_DIR HEIF_SOURCES_DIR

#include "GainMapFixtures.h"
#include "HostileFixtures.h"
#include "ToneMapHeifFixture.h"
#include "TiffFixture.h"

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/storage/JsonCoding.h"
#include "core/tools/square/SquareBorderColor.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace vistrel;
using namespace vistrel::test;

// Builds small pictures, metadata blocks, settings and texts in memory and stores them as files,
// with one folder for each fuzzing target. main fills outputFolder first, because save, which
// nearly every maker function calls, resolves the target's folder against it. Each maker gets its
// bytes from the fixture helpers or from Qt's own writers and then hands them to save under a
// fixed name, so the makers don't depend on each other's order. makeHeifSources is the exception:
// it writes to the folder passed to it and leaves outputFolder alone. A file that cannot be
// written ends the whole program with status 1.
QString outputFolder;

void save(const char *target, const QString &name, const QByteArray &bytes)
{
    // The target's name becomes a folder under outputFolder, made on first use. The result of
    // mkpath goes unchecked, since a folder that could not be made shows up as a failed open
    // below.
    const QString folder = QDir(outputFolder).filePath(QString::fromLatin1(target));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    // Truncate lets a second run replace a seed of the same name. Files left under names no longer
    // in use stay in the folder. A short write counts as a failure as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::cerr << "cannot write " << file.fileName().toStdString() << '\n';
        std::exit(1);
    }
}

// Tags a camera writes, as the ShotCard reads them.
QByteArray cameraExif(int orientation)
{
    // Exiv2 picks a tag's type from the type of the value assigned, so the uint16_t casts make
    // Orientation and ISOSpeedRatings SHORT values; a plain int would be stored as a signed 32-bit
    // one. The rationals hold numerator and denominator: 28/10 is f/2.8, and 1/250 is the exposure
    // in seconds.
    return exifBlock([orientation](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Canon";
        exif["Exif.Image.Model"] = "Canon EOS R5";
        exif["Exif.Image.Orientation"] = uint16_t(orientation);
        exif["Exif.Photo.LensModel"] = "RF24-105mm F4 L IS USM";
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(50, 1);
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:17 18:42:07";
    });
}

// The name points at a string literal, so it needs no owner.
struct SeedFile {
    const char *name;
    QByteArray bytes;
};

// JPEGs of every kind the decoders meet, of the picture's size.
QList<SeedFile> jpegSeeds(const QImage &picture, bool withArithmetic)
{
    JpegFixture withExif;
    withExif.exif = cameraExif(6);
    JpegFixture withIcc;
    withIcc.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    JpegFixture fullChroma;
    fullChroma.fullChroma = true;
    const QByteArray baseline = writeJpeg(picture);
    // A braced kind such as {JpegKind::gray} sets just the first member of JpegFixture and leaves
    // the others at their defaults.
    QList<SeedFile> files{
        {"baseline-420.jpg", baseline},
        {"baseline-444.jpg", writeJpeg(picture, fullChroma)},
        {"progressive.jpg", writeJpeg(picture, {JpegKind::progressive})},
        {"grey.jpg", writeJpeg(picture, {JpegKind::gray})},
        {"cmyk.jpg", writeJpeg(picture, {JpegKind::cmyk})},
    };
    if (withArithmetic)
        files.append({"arithmetic.jpg", writeJpeg(picture, {JpegKind::arithmetic})});
    // A JPEG ends with the two-byte marker FF D9. Cutting two bytes removes exactly that and
    // leaves the compressed data whole.
    files.append({{"exif-orientation-6.jpg", writeJpeg(picture, withExif)},
                  {"icc-display-p3.jpg", writeJpeg(picture, withIcc)},
                  {"no-end-marker.jpg", baseline.left(baseline.size() - 2)}});
    return files;
}

void makeJpegs()
{
    // With 4:2:0 chroma an MCU covers 16 x 16 pixels, so a width of 24 is one and a half MCUs and
    // the last column is only partly picture.
    const QImage picture = quadrantImage(24, 16);
    for (const SeedFile &file : jpegSeeds(picture, true))
        save("decode_jpeg", QString::fromLatin1(file.name), file.bytes);
    JpegFixture withExif;
    withExif.exif = cameraExif(6);
    save("metadata", QStringLiteral("camera.jpg"), writeJpeg(picture, withExif));
}

// The JPEG fast path cuts regions out of the rows it decodes: pictures a little larger, so that
// the 3 x 3 tiles start inside MCUs and below skipped rows.
void makeRegionJpegs()
{
    // At 4:2:0 this is 3.5 by 2.5 MCUs. A third of the width is about 18.7 pixels, inside the
    // second MCU (16 to 31), and a third of the height is about 13.3, inside the first row of
    // MCUs.
    for (const SeedFile &file : jpegSeeds(quadrantImage(56, 40), false))
        save("region_jpeg", QString::fromLatin1(file.name), file.bytes);
}

void makeQtFormats()
{
    const QImage picture = quadrantImage(24, 16);
    // The copy needs a format with an alpha channel before a see-through pixel can be set.
    // setPixel detaches it, so picture itself stays as it was for the other seeds.
    QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(10, 20, 30, 40));
    // Orientation 6 is a quarter turn, which swaps width and height. An extended WebP states its
    // canvas size, so withWebpExif gets the size of turned, not that of picture.
    QImage turned = storedForOrientation(picture, 6);
    const QByteArray exif = cameraExif(6);
    const QByteArray png = writeWithQt(turned, "png");
    const QByteArray webp = writeWithQt(turned, "webp");
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"plain.png", writeWithQt(picture, "png")},
        {"exif-orientation-6.png", withPngExif(png, exif)},
        {"sixteen-bit.png", writeWithQt(picture.convertToFormat(QImage::Format_RGBX64), "png")},
        {"alpha.png", writeWithQt(alpha, "png")},
        {"palette.png", writeWithQt(picture.convertToFormat(QImage::Format_Indexed8), "png")},
        {"plain.webp", writeWithQt(picture, "webp")},
        {"exif-orientation-6.webp", withWebpExif(webp, exif, turned.size())},
        {"plain.tiff", writeWithQt(picture, "tiff")},
        {"two-pages.tiff", writeTiff({{picture, {}}, {quadrantImage(8, 8), {}}})},
        {"plain.bmp", writeWithQt(picture, "bmp")},
        {"plain.gif", writeGif(picture)},
    };
    for (const auto &file : files)
        save("decode_qt", QString::fromLatin1(file.name), file.bytes);
    save("metadata", QStringLiteral("camera.png"), withPngExif(png, exif));
    save("metadata", QStringLiteral("camera.webp"), withWebpExif(webp, exif, turned.size()));
    // Here the tags sit in the TIFF's own directory rather than in an EXIF block: 271 is Make, 272
    // Model and 274 Orientation.
    save("metadata", QStringLiteral("camera.tiff"),
         writeTiff({{picture,
                     {TiffEntry::ascii(271, "NIKON CORPORATION"), TiffEntry::ascii(272, "NIKON Z 6"),
                      TiffEntry::shorts(274, {8})}}}));
}

// The header readers' seeds, per format: what the probe, the chunk walk and the segment walk meet
// in photos (metadata chunks and segments of every kind) and in the hostile files found so far.
void makeHeaders()
{
    const QImage picture = quadrantImage(24, 16);
    const QByteArray exif = cameraExif(6);
    std::string xmpPacket;
    {
        // The inner scope ends the XmpData here, which frees the name xmp for the packet's bytes
        // below.
        Exiv2::XmpData xmp;
        xmp["Xmp.dc.creator"] = "Ana";
        Exiv2::XmpParser::encode(xmpPacket, xmp, Exiv2::XmpParser::useCompactFormat);
    }
    const QByteArray xmp = QByteArray::fromStdString(xmpPacket);

    JpegFixture tagged;
    tagged.exif = exif;
    tagged.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QByteArray jpeg = writeJpeg(picture, tagged);
    // The identifier is 28 characters and a closing NUL. The explicit 29 keeps that NUL, where a
    // plain C string would stop before it. In this function the local name hides the fixture
    // function xmpSegment.
    const QByteArray xmpSegment = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + xmp;
    // A segment's length counts its own two bytes but not the marker. It is written high byte
    // first: a 300-byte payload gives 302, stored as 01 2E. The field holds at most 65535.
    const int xmpLength = int(xmpSegment.size()) + 2;
    save("header_jpeg", QStringLiteral("tagged.jpg"), jpeg);
    // The first two bytes are the start-of-image marker, which has to stay in front. The XMP goes
    // in as an APP1 segment (FF E1) right behind it, before the segments the JPEG already has.
    save("header_jpeg", QStringLiteral("xmp.jpg"),
         jpeg.left(2) + QByteArray("\xFF\xE1", 2) + char(xmpLength >> 8) + char(xmpLength & 0xFF) + xmpSegment +
             jpeg.mid(2));
    save("header_jpeg", QStringLiteral("many-segments.jpg"), jpegBehindEmptySegments(jpeg, 0xFE, 200));
    save("header_jpeg", QStringLiteral("progressive.jpg"), writeJpeg(picture, {JpegKind::progressive}));
    save("header_jpeg", QStringLiteral("no-end-marker.jpg"), jpeg.left(jpeg.size() - 2));

    QImage profiled = picture;
    // setColorSpace only tags the image and leaves the pixel values alone; the PNG writer then
    // embeds the profile.
    profiled.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QByteArray png = writeWithQt(picture, "png");
    // The keyword has 17 characters. The five NULs after it are its terminator, the compression
    // flag, the compression method, and the ends of an empty language tag and an empty translated
    // keyword, which makes 22.
    const QByteArray itxt = QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + xmp;
    save("header_png", QStringLiteral("plain.png"), png);
    save("header_png", QStringLiteral("exif.png"), withPngExif(png, exif));
    save("header_png", QStringLiteral("profile.png"), writeWithQt(profiled, "png"));
    // A PNG opens with an 8-byte signature and the 25-byte IHDR chunk (4 length, 4 type, 13 data,
    // 4 CRC). IHDR must come first, so byte 33 is the earliest place for another chunk.
    save("header_png", QStringLiteral("xmp.png"), png.left(33) + pngChunk("iTXt", itxt) + png.mid(33));
    // The 9 bytes are the keyword, its NUL and compression method 0. qCompress puts a 4-byte
    // length before the zlib stream, which PNG does not use, so mid(4) drops it. The 4096 spaces
    // shrink to a small fraction of their size, so the text inflates to far more than the chunk
    // holds.
    save("header_png", QStringLiteral("compressed-text.png"),
         png.left(33) + pngChunk("zTXt", QByteArray("Comment\0\0", 9) + qCompress(QByteArray(4096, ' ')).mid(4)) +
             png.mid(33));

    const QByteArray webp = withWebpExif(writeWithQt(picture, "webp"), exif, picture.size());
    save("header_webp", QStringLiteral("plain.webp"), writeWithQt(picture, "webp"));
    save("header_webp", QStringLiteral("exif.webp"), webp);
    // This chunk's name ends in a NUL instead of the standard space, as in the next seed. The
    // length of 4 is given because a C string would lose the NUL.
    save("header_webp", QStringLiteral("xmp-as-imagemagick-6.webp"),
         withTrailingWebpChunk(webp, QByteArray("XMP\0", 4), xmp));
    save("header_webp", QStringLiteral("xmp.webp"), withTrailingWebpChunk(webp, "XMP ", xmp));

    save("header_tiff", QStringLiteral("plain.tiff"), writeWithQt(picture, "tiff"));
    save("header_tiff", QStringLiteral("two-pages.tiff"), writeTiff({{picture, {}}, {quadrantImage(8, 8), {}}}));
    // Tag 254 with bit 0 set marks a page as a reduced-size version of another image, so the first
    // page a reader meets here calls itself a preview.
    save("header_tiff", QStringLiteral("raw-preview-first.tiff"),
         writeTiff({{picture, {TiffEntry::longs(254, {1}), TiffEntry::ascii(271, "Maker")}}}));
    save("header_tiff", QStringLiteral("exif.tiff"), exif);

    save("header_gif", QStringLiteral("plain.gif"), writeGif(picture));
    save("header_gif", QStringLiteral("large-screen.gif"), gifClaiming(300, 200));
    // A GIF's last byte is its trailer, so this one stops right after the picture's data.
    save("header_gif", QStringLiteral("cut.gif"), writeGif(picture).chopped(1));
}

// The list texts of the inputs target, naming what its tree holds (fuzz/targets/inputs.cpp).
void makeInputLists()
{
    // The second text starts with a UTF-8 byte order mark and uses CRLF line ends. Its literal is
    // split because the b of "b.JPEG" is a hex digit and would otherwise become part of the \xBF
    // escape. The last text has no final newline.
    const char *const lists[] = {
        "a.jpg\nsub\n",
        "\xEF\xBB\xBF"
        "b.JPEG\r\nnotes.txt\r\n",
        "  \n\nempty\nodd\nlinked-folder\nlink.jpg\n",
        "@list\n",
        "missing.jpg\nsub/deeper\n.hidden.jpg",
    };
    // The index is raised before use and padded to two digits, so the names run from list-01 and
    // sort in the order of the table.
    int index = 0;
    for (const char *list : lists)
        save("inputs", QStringLiteral("list-%1").arg(++index, 2, 10, QLatin1Char('0')), QByteArray(list));
}

// The HEIF seeds start as pictures that fuzz/make-corpus.sh encodes with heif-enc.
void makeHeifSources(const QString &folder)
{
    QDir().mkpath(folder);
    const QImage picture = quadrantImage(64, 48);
    JpegFixture withExif;
    // Orientation 1 means upright, so the tag asks for no turn of the pixels.
    withExif.exif = cameraExif(1);
    QFile jpeg(QDir(folder).filePath(QStringLiteral("camera.jpg")));
    if (!jpeg.open(QIODevice::WriteOnly) || jpeg.write(writeJpeg(picture, withExif)) < 0)
        std::exit(1);
    QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    // One fully transparent pixel makes the alpha channel matter. save takes the PNG format from
    // the file's extension.
    alpha.setPixel(1, 1, qRgba(0, 0, 0, 0));
    if (!alpha.save(QDir(folder).filePath(QStringLiteral("alpha.png"))))
        std::exit(1);
}

void makeSettings()
{
    // A settings file as the app writes it, and one value as each setting stores it.
    QTemporaryDir scratch;
    // The folder is temporary and goes away when the function returns; only the bytes read back
    // from it reach the corpus.
    const QString path = scratch.filePath(QStringLiteral("settings.ini"));
    ShotCardConfiguration card;
    card.userHandle = "@someone";
    card.padding = ShotCardPadding::medium;
    // Each value is JSON text, so strings carry their own quotes ("\"dark\"") and numbers stand
    // bare ("4"). The position in this list sets the seed's number: the third entry, partCount,
    // becomes value-03, and inserting one shifts the names after it.
    const std::vector<std::pair<const char *, std::string>> values{
        {"vistrel.storageSchemaVersion", "1"},
        {"vistrel.grid.layout", "\"r2x3\""},
        {"vistrel.swipeable.partCount", "4"},
        {"vistrel.swipeable.aspectRatio", "\"r4x3\""},
        {"vistrel.squareCrop.aspectRatio", "\"r16x9\""},
        {"vistrel.squareCrop.borderDirection", "\"vertical\""},
        {"vistrel.squareCrop.borderColor", *encodeJson(SquareBorderColor{0.2, 0.4, 0.6, 1})},
        {"vistrel.squareCrop.recentBorderColors", *encodeJson(std::vector<SquareBorderColor>{{1, 0, 0, 1}})},
        {"vistrel.shotcard.configuration", *encodeJson(card)},
        {"vistrel.shotcard.recentBackgroundColors", "[{\"red\":0,\"green\":0,\"blue\":0,\"alpha\":1}]"},
        {"vistrel.onboarding.completedSteps", "[\"grid\",\"panorama\"]"},
        {"vistrel.appearance.mode", "\"dark\""},
    };
    {
        // QSettings writes its pending changes when it is destroyed. The inner scope makes that
        // happen before the file is opened for reading below.
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &[key, value] : values)
            settings.setValue(QString::fromLatin1(key), QString::fromStdString(value));
        // These three go in as plain Qt values, not as JSON text like the ones above.
        settings.setValue(QStringLiteral("AppLaunchCountKey"), 12);
        settings.setValue(QStringLiteral("LastRatedVersionKey"), QStringLiteral("1.0.0"));
        settings.setValue(QStringLiteral("LastReviewPromptDateKey"), 1715970000.5);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    // The first byte tells the two kinds of settings seed apart: 1 stands before a whole file, 0
    // before a single value.
    save("settings", QStringLiteral("settings-file"), QByteArray(1, '\x01') + file.readAll());
    int index = 0;
    // The count-and-character constructor is what yields one NUL byte; a "\0" literal would give
    // an empty array.
    for (const auto &[key, value] : values)
        save("settings", QStringLiteral("value-%1").arg(++index, 2, 10, QLatin1Char('0')),
             QByteArray(1, '\0') + QByteArray::fromStdString(value));
}

void makeArgumentLists()
{
    // The lists mix the ways to pass an option: --slides=5 in one argument, --ratio 4:3 in two,
    // short forms such as -o, and a file name starting with a dash after the closing --.
    const std::vector<std::vector<std::string>> lists{
        {"grid", "photo.jpg", "--layout", "2x3", "--zoom", "2", "--pan", "0.5,-0.5", "--viewport", "390x390"},
        {"panorama", "--slides=5", "--ratio", "4:3", "-o", "out", "photo.heic", "--quality", "90"},
        {"square", "photo.png", "--ratio", "original", "--color", "#ff8800", "--direction", "vertical"},
        {"square", "--ratio", "4:5", "photo.png"},
        {"shotcard", "--handle", "@someone", "--padding", "large", "--align", "leading", "--background", "navy",
         "--hide", "camera,exif", "photo.jpg"},
        {"metadata", "--json", "-r", "--", "-photo.jpg"},
        {"grid", "@list", "--dry-run", "--json", "--keep-metadata", "--save", "-q"},
        {"help", "square"},
    };
    int index = 0;
    for (const auto &list : lists) {
        std::string joined;
        for (const std::string &argument : list) {
            // A NUL separates the arguments because no real argument can contain one, whereas
            // spaces and commas can occur. {"help", "square"} becomes 11 bytes: 4, the NUL and 6.
            // The test for empty keeps a separator from leading the text.
            if (!joined.empty())
                joined.push_back('\0');
            joined += argument;
        }
        save("options", QStringLiteral("arguments-%1").arg(++index, 2, 10, QLatin1Char('0')),
             QByteArray::fromStdString(joined));
    }
}

} // namespace

// Gain-map photos of every layout the readers know, small: Ultra HDR (either MPF byte order), Adobe,
// ISO 21496-1 and Apple JPEGs, HEIFs of iOS 18 (a tone-map item) and of iOS 17 (Apple's map alone,
// the photo turned), and each block on its own.
void makeGainMaps()
{
    const QImage picture = quadrantImage(32, 24);
    // The maps are 8 x 6 for a 32 x 24 photo, a quarter of its size each way.
    const QByteArray base = writeJpeg(picture), greyMap = writeJpeg(gradientImage(8, 6), {JpegKind::gray});
    const QByteArray colourMap = writeJpeg(gradientImage(8, 6));
    const QByteArray iso = isoGainMapBlock(3, 0, 2.5, -0.25, 2.5, 1.2, 0.015625, 0.015625);
    save("gain_map", QStringLiteral("ultra-hdr.jpg"), ultraHdrJpeg());
    save("gain_map", QStringLiteral("ultra-hdr-little-endian.jpg"),
         ultraHdrJpeg(QByteArray("hdrgm:Version=\"1.0\" hdrgm:GainMapMax=\"3\" hdrgm:HDRCapacityMax=\"3\""), false));
    // The map's maximum differs per colour channel. A list of values cannot be an XML attribute,
    // so it is passed as a child element with an rdf:Seq, beside the single values written as
    // attributes.
    const QByteArray adobeMap = withSegmentsFirst(
        colourMap, xmpSegment(xmpPacket(hdrgmNamespace, "hdrgm:Version=\"1.0\" hdrgm:HDRCapacityMax=\"1.3\"",
                                        "<hdrgm:GainMapMax><rdf:Seq><rdf:li>1.2</rdf:li><rdf:li>1.3</rdf:li>"
                                        "<rdf:li>1.1</rdf:li></rdf:Seq></hdrgm:GainMapMax>")));
    save("gain_map", QStringLiteral("adobe.jpg"),
         assembleMultiPicture(base, xmpSegment(primaryGainMapXmp(false, 0)), {adobeMap}));
    // The photo gets only the version segment, while the full block travels in the map's own JPEG.
    // The same block is saved alone below as iso-block.
    save("gain_map", QStringLiteral("iso.jpg"),
         assembleMultiPicture(base, isoVersionSegment(), {withSegmentsFirst(colourMap, isoGainMapSegment(iso))}));
    JpegFixture apple;
    // A maker note is raw binary, so it is stored as an undefined-type value. read copies the
    // bytes and add clones the value, so neither note nor value has to outlive the callback. The
    // finished block is used again for both HEIF files.
    apple.exif = exifBlock([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Apple";
        exif["Exif.Image.Orientation"] = uint16_t(6);
        const QByteArray note = appleMakerNote(0.9, 0.002);
        Exiv2::DataValue value(Exiv2::undefined);
        value.read(reinterpret_cast<const Exiv2::byte *>(note.constData()), long(note.size()));
        exif.add(Exiv2::ExifKey("Exif.Photo.MakerNote"), &value);
    });
    save(
        "gain_map", QStringLiteral("apple.jpg"),
        assembleMultiPicture(writeJpeg(picture, apple), {}, {withSegmentsFirst(greyMap, xmpSegment(appleMapXmp({})))}));
    save("gain_map", QStringLiteral("iso-block"), iso);
    save("gain_map", QStringLiteral("maker-note"), appleMakerNote(1.5, 0.5, false));
    save("gain_map", QStringLiteral("xmp"), appleMapXmp(3.5));
    save("gain_map", QStringLiteral("ios18.heic"), writeToneMapHeif(picture, apple.exif).bytes);
    ToneMapHeifOptions ios17;
    ios17.toneMapItem = false;
    // A clockwise quarter turn is what EXIF calls orientation 6, so the container's turn agrees
    // with the tag in apple.exif.
    ios17.orientation = heif_orientation_rotate_90_cw;
    ios17.gainMapXmp = appleMapXmp(2.5);
    save("gain_map", QStringLiteral("ios17-turned.heic"), writeToneMapHeif(picture, apple.exif, ios17).bytes);
}

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come first. The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The count is checked after Qt has taken its own options out of argc and argv, so just the
    // two folders may remain. Wrong usage returns 2, unlike the 1 of a failed write.
    if (argc != 3) {
        std::cerr << "usage: fuzz_corpus_maker CORPUS_DIR HEIF_SOURCES_DIR\n";
        return 2;
    }
    // This has to be set before the first maker runs, since save reads it on every call.
    outputFolder = QString::fromLocal8Bit(argv[1]);
    makeJpegs();
    makeRegionJpegs();
    makeQtFormats();
    makeHeaders();
    makeInputLists();
    makeHeifSources(QString::fromLocal8Bit(argv[2]));
    makeSettings();
    makeArgumentLists();
    makeGainMaps();
    return 0;
}
