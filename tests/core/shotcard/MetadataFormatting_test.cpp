/*
 * Checks the path from raw photo metadata to the texts of a shot card. Single formatters turn
 * numbers into strings and give an empty string for input they cannot show; the date parser gives
 * no value instead. The record builder takes the TIFF and EXIF dictionaries, either of which may
 * be null, and runs their entries through the same rules. The last tests cover the finished
 * record: whether it has something to show, how it compares, and its JSON form.
 */
#include "core/shotcard/MetadataFormatting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace vistrel {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");

TEST(MetadataFormatting, ShutterSpeed)
{
    // Below one second the text is 1 over the rounded reciprocal: 0.3 gives 3.33 and so 1/3s. From
    // one second up it is a decimal without a trailing zero. The extreme rows guard the
    // conversion: the reciprocal of 1e-300 is finite but far beyond integer range, and that of
    // 5e-324 overflows to infinity.
    const struct {
        std::optional<double> seconds;
        const char *text;
    } cases[] = {
        {0.004, "1/250s"}, {0.0125, "1/80s"},   {0.3, "1/3s"}, {1, "1s"},    {2.5, "2.5s"},      {30, "30s"},
        {0.5, "1/2s"},     {1.0 / 3.0, "1/3s"}, {0, ""},       {-0.004, ""}, {std::nullopt, ""}, {inf, ""},
        {-inf, ""},        {nan, ""},           {1e-300, ""},  {1e300, ""},  {5e-324, ""},
    };
    // The -999 only labels the row without a value in a failure message.
    for (const auto &c : cases)
        EXPECT_EQ(formatShutterSpeed(c.seconds), c.text) << (c.seconds ? *c.seconds : -999);
}

TEST(MetadataFormatting, ApertureAndFocalLength)
{
    EXPECT_EQ(formatAperture(2.8), "f/2.8");
    // Aperture keeps its one decimal even for whole numbers, while focal length drops it, as 26mm
    // shows below.
    EXPECT_EQ(formatAperture(8), "f/8.0");
    EXPECT_EQ(formatAperture(0), "");
    EXPECT_EQ(formatAperture(-2.8), "");
    EXPECT_EQ(formatAperture(nan), "");
    EXPECT_EQ(formatAperture(inf), "");
    EXPECT_EQ(formatAperture(std::nullopt), "");

    EXPECT_EQ(formatFocalLength(26), "26mm");
    EXPECT_EQ(formatFocalLength(6.86), "6.9mm");
    EXPECT_EQ(formatFocalLength(std::nullopt), "");
    EXPECT_EQ(formatFocalLength(0), "");
    EXPECT_EQ(formatFocalLength(-26), "");
    EXPECT_EQ(formatFocalLength(nan), "");
    EXPECT_EQ(formatFocalLength(1e300), "");
}

TEST(MetadataFormatting, ISOTakesTheFirstNumberWithoutFraction)
{
    EXPECT_EQ(formatISO(MetadataNumberList{100}), "100");
    EXPECT_EQ(formatISO(MetadataNumberList{1600, 3200}), "1600");
    EXPECT_EQ(formatISO(MetadataNumberList{}), "");
    EXPECT_EQ(formatISO(200.0), "200");
    // The fraction is cut off, not rounded, so 199.9 stays below 200. Text is refused even when it
    // consists of digits.
    EXPECT_EQ(formatISO(199.9), "199");
    EXPECT_EQ(formatISO(12800.0), "12800"); // no grouping
    EXPECT_EQ(formatISO(std::string("100")), "");
    EXPECT_EQ(formatISO(MetadataValue{}), "");
    EXPECT_EQ(formatISO(nan), "");
    EXPECT_EQ(formatISO(MetadataNumberList{inf}), "");
}

TEST(MetadataFormatting, TextAndNumberValues)
{
    EXPECT_EQ(metadataText(std::string("  Canon\n")), "Canon");
    // Trimming covers Unicode spaces too: a no-break space and an em space in front, an
    // ideographic space behind.
    EXPECT_EQ(metadataText(std::string("\u00A0\u2003Leica\u3000")), "Leica");
    EXPECT_EQ(metadataText(42.0), "42");
    EXPECT_EQ(metadataText(2.5), "2.5");
    EXPECT_EQ(metadataText(nan), "");
    EXPECT_EQ(metadataText(MetadataValue{}), "");

    EXPECT_EQ(metadataNumber(2.5), 2.5);
    EXPECT_EQ(metadataNumber(std::string("2.5")), std::nullopt);
    // Only a plain number counts here. A list is refused even if it holds a single entry, unlike
    // in formatISO, which takes the first one.
    EXPECT_EQ(metadataNumber(MetadataNumberList{2.5}), std::nullopt);
    EXPECT_EQ(metadataNumber(MetadataValue{}), std::nullopt);
}

// Breaks a moment into local calendar fields. The parser reads EXIF text as local time, so
// converting back in the same zone gives the written digits whatever zone the machine uses.
// localtime_r fills the caller's struct instead of a shared static one.
std::tm localFields(std::chrono::sys_seconds moment)
{
    const std::time_t time = moment.time_since_epoch().count();
    std::tm fields{};
    localtime_r(&time, &fields);
    return fields;
}

TEST(MetadataFormatting, ExifDatesAreStrictAndLocal)
{
    const auto date = parseExifDate("2024:03:15 14:22:05");
    // The optional is dereferenced next, so the test has to stop here if parsing failed.
    ASSERT_TRUE(date);
    const std::tm fields = localFields(*date);
    // std::tm counts years from 1900 and months from 0, so 2024 is 124 and March is 2.
    EXPECT_EQ(fields.tm_year, 124);
    EXPECT_EQ(fields.tm_mon, 2);
    EXPECT_EQ(fields.tm_mday, 15);
    EXPECT_EQ(fields.tm_hour, 14);
    EXPECT_EQ(fields.tm_min, 22);
    EXPECT_EQ(fields.tm_sec, 5);

    // Several of these have the right shape but an impossible value. A lenient conversion would
    // roll 30 February over to 1 March and hour 24 to the next day, so the ranges must be checked
    // and not normalised.
    for (const char *bad :
         {"2024-03-15 14:22:05", "2024:03:15", "2024:13:15 14:22:05", "2024:02:30 10:00:00", "2024:03:15 24:00:00",
          "2024:03:15 14:22:05 extra", "    :  :     :  :  ", "", "0000:00:00 00:00:00", "2024:03:15T14:22:05"})
        EXPECT_FALSE(parseExifDate(bad)) << bad;
}

TEST(MetadataFormatting, CaptureDatePrefersOriginalAndNeverFallsBackOnBadText)
{
    const MetadataDictionary tiff{{MetadataKey::dateTime, std::string("2020:01:02 03:04:05")}};
    const MetadataDictionary original{{MetadataKey::dateTimeOriginal, std::string("2024:03:15 14:22:05")}};
    const MetadataDictionary dashed{{MetadataKey::dateTimeOriginal, std::string("2024-03-15 14:22:05")}};
    const MetadataDictionary blank{{MetadataKey::dateTimeOriginal, std::string("  \n")}};

    EXPECT_EQ(parseCaptureDate(&original, &tiff), parseExifDate("2024:03:15 14:22:05"));
    EXPECT_EQ(parseCaptureDate(nullptr, &tiff), parseExifDate("2020:01:02 03:04:05"));
    // Blank text counts as absent and lets the TIFF date step in. The dashed date below is present
    // but unreadable, and that ends the search: the result is no date, not the one from 2020.
    EXPECT_EQ(parseCaptureDate(&blank, &tiff), parseExifDate("2020:01:02 03:04:05"));
    EXPECT_EQ(parseCaptureDate(&dashed, &tiff), std::nullopt);
    EXPECT_EQ(parseCaptureDate(nullptr, nullptr), std::nullopt);
}

TEST(MetadataFormatting, RecordFromDictionaries)
{
    const MetadataDictionary tiff{{MetadataKey::make, std::string("  Canon\n")},
                                  {MetadataKey::model, std::string("Canon EOS R5")},
                                  {MetadataKey::dateTime, std::string("2020:01:02 03:04:05")}};
    const MetadataDictionary exif{{MetadataKey::lensModel, std::string("RF24-105mm F4 L IS USM")},
                                  {MetadataKey::isoSpeedRatings, MetadataNumberList{100}},
                                  {MetadataKey::exposureTime, 0.004},
                                  {MetadataKey::fNumber, 2.8},
                                  {MetadataKey::focalLength, 6.86}};
    const ShotCardMetadata metadata = makeShotCardMetadata(&tiff, &exif);
    EXPECT_EQ(metadata.camera, "Canon");
    EXPECT_EQ(metadata.model, "Canon EOS R5");
    EXPECT_EQ(metadata.lens, "RF24-105mm F4 L IS USM");
    EXPECT_EQ(metadata.iso, "100");
    EXPECT_EQ(metadata.shutterSpeed, "1/250s");
    EXPECT_EQ(metadata.aperture, "f/2.8");
    EXPECT_EQ(metadata.focalLength, "6.9mm");
    // The EXIF dictionary has no original date, so the TIFF date is used.
    EXPECT_EQ(metadata.captureDate, parseExifDate("2020:01:02 03:04:05"));

    // A TIFF dictionary without an EXIF one fills camera and model only (and the TIFF date).
    const ShotCardMetadata tiffOnly = makeShotCardMetadata(&tiff, nullptr);
    EXPECT_EQ(tiffOnly.camera, "Canon");
    EXPECT_EQ(tiffOnly.model, "Canon EOS R5");
    EXPECT_TRUE(tiffOnly.lens.empty() && tiffOnly.iso.empty() && tiffOnly.shutterSpeed.empty() &&
                tiffOnly.aperture.empty() && tiffOnly.focalLength.empty());

    // Values of the wrong kind give empty fields, a numeric Make its decimal text.
    const MetadataDictionary oddTiff{{MetadataKey::make, 42.0}};
    // Texts that look like numbers are not parsed. A list is the right kind for the ISO but the
    // wrong kind for the aperture, so 2.8 inside a list is dropped.
    const MetadataDictionary oddExif{{MetadataKey::exposureTime, std::string("1/250")},
                                     {MetadataKey::fNumber, MetadataNumberList{2.8}},
                                     {MetadataKey::isoSpeedRatings, std::string("100")}};
    const ShotCardMetadata odd = makeShotCardMetadata(&oddTiff, &oddExif);
    EXPECT_EQ(odd.camera, "42");
    EXPECT_EQ(odd.shutterSpeed, "");
    EXPECT_EQ(odd.aperture, "");
    EXPECT_EQ(odd.iso, "");
}

// The application takes its numeric locale from the environment (QCoreApplication calls
// setlocale); the card's numbers are written with a point under every locale.
TEST(MetadataFormatting, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // The locale belongs to the whole process, so it must be restored even when an ASSERT leaves
    // the test early; the destructor does that. The name is copied into a string because a later
    // setlocale call may overwrite the buffer behind the returned pointer.
    struct LocaleGuard {
        std::string saved = std::setlocale(LC_ALL, nullptr);
        ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }
    } guard;
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: scripts/setup.sh generates it";
    char probe[16];
    // Proves that the locale really affects printf-style output. Without this, the checks below
    // would pass even if the formatters depended on the locale.
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5") << "the locale does not use a decimal comma";

    EXPECT_EQ(formatAperture(2.8), "f/2.8");
    EXPECT_EQ(formatShutterSpeed(2.5), "2.5s");
    EXPECT_EQ(formatFocalLength(6.86), "6.9mm");
    // List entries are joined with a comma and a space, so a decimal comma would make the text
    // ambiguous.
    EXPECT_EQ(metadataText(MetadataNumberList{2.5, 0.25}), "2.5, 0.25");
    const MetadataDictionary exif{
        {MetadataKey::exposureTime, 1.3}, {MetadataKey::fNumber, 5.6}, {MetadataKey::focalLength, 4.25}};
    const ShotCardMetadata metadata = makeShotCardMetadata(nullptr, &exif);
    EXPECT_EQ(metadata.shutterSpeed, "1.3s");
    EXPECT_EQ(metadata.aperture, "f/5.6");
    EXPECT_EQ(metadata.focalLength, "4.2mm"); // an exact half goes to the even digit, as with printf
}

TEST(ShotCardMetadata, DisplayableWhenAnyTextIsNotBlank)
{
    EXPECT_FALSE(hasDisplayableMetadata({}));
    ShotCardMetadata blank;
    blank.camera = " \n\t";
    // A capture date alone does not make the record displayable; only its texts count.
    blank.captureDate = parseExifDate("2024:03:15 14:22:05");
    EXPECT_FALSE(hasDisplayableMetadata(blank));
    ShotCardMetadata lensOnly;
    lensOnly.lens = "XF35mmF1.4 R";
    EXPECT_TRUE(hasDisplayableMetadata(lensOnly));
    ShotCardMetadata apertureOnly;
    apertureOnly.aperture = "f/2.8";
    EXPECT_TRUE(hasDisplayableMetadata(apertureOnly));
}

TEST(ShotCardMetadata, EqualityIncludesTheDateAndJsonRoundTrips)
{
    ShotCardMetadata a;
    a.camera = "Canon";
    ShotCardMetadata b = a;
    EXPECT_EQ(a, b);
    b.captureDate = parseExifDate("2024:03:15 14:22:05");
    EXPECT_NE(a, b);

    const Json withoutDate = a;
    // A missing date leaves its key out of the JSON, so reading has to accept an object without it
    // and restore an empty optional.
    EXPECT_FALSE(withoutDate.contains("captureDate"));
    EXPECT_EQ(withoutDate.get<ShotCardMetadata>(), a);
    const Json withDate = b;
    EXPECT_EQ(withDate.get<ShotCardMetadata>(), b);
}

} // namespace
} // namespace vistrel
