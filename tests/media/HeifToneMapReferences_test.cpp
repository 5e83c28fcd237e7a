/*
 * Exercises the rewriting of HEIF files whose references to a tone-map item make libheif refuse
 * them. The first test shows the refusal, then that `decodePhoto` and `readHeifHeader` cope with
 * the same bytes, and finally looks through libheif at what `heifWithoutToneMapReferences`
 * returns. The second covers inputs for which that function must return nothing. libheif reads the
 * bytes in place here, so each buffer has to outlive its context.
 */
#include "media/codecs/heif/HeifToneMapReferences.h"

#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/shotcard/HeifMetadata.h"

#include "MediaFixtures.h"
#include "ToneMapHeifFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Lets a failed ASSERT, which returns from the test at once, still free the context.
struct ContextDeleter {
    void operator()(heif_context *context) const { heif_context_free(context); }
};

// What libheif itself makes of the bytes.
std::unique_ptr<heif_context, ContextDeleter> readByLibheif(std::string_view bytes, heif_error *error)
{
    std::unique_ptr<heif_context, ContextDeleter> context(heif_context_alloc());
    *error = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr);
    // Returned even after a failed read, because the error's message may point into the context; a
    // caller that prints it must keep the context until then.
    return context;
}

// Gives the fixture a recognisable camera model, which the test later looks for in the header to
// show that metadata is still found.
QByteArray appleExif()
{
    return exifBlock([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Apple";
        exif["Exif.Image.Model"] = "iPhone 16 Pro";
    });
}

TEST(HeifToneMapReferences, AnIos18PhotoOpensWithItsGainMapAndToneMapItemKept)
{
    const QImage photo = quadrantImage(64, 48);
    const ToneMapHeif heif = writeToneMapHeif(photo, appleExif());
    ASSERT_FALSE(heif.bytes.isEmpty()) << "libheif could not write the fixture (no HEVC encoder?)";

    // As those phones write it, libheif refuses the whole file.
    heif_error refused{};
    const auto refusing = readByLibheif(byteView(heif.bytes), &refused); // holds the message
    ASSERT_NE(refused.code, heif_error_Ok) << "the fixture does not show the fault";
    // Checks the reason as well as the refusal; a fixture broken in some other way would be
    // refused too and prove nothing.
    EXPECT_NE(std::string(refused.message).find("auxiliary image references"), std::string::npos) << refused.message;

    // It opens, as the same picture as before the edits.
    const DecodeResult opened = decodePhoto(heif.bytes);
    ASSERT_TRUE(opened) << opened.error.toStdString();
    const DecodeResult before = decodePhoto(heif.original);
    ASSERT_TRUE(before) << before.error.toStdString();
    EXPECT_EQ(opened.photo->image, before.photo->image);
    const auto header = readHeifHeader(byteView(heif.bytes));
    ASSERT_TRUE(header);
    EXPECT_NE(header->exif.find("iPhone 16 Pro"), std::string::npos);

    // What libheif reads of the rewritten bytes: the gain map is still the photo's auxiliary image,
    // and the tone-map item is still there with its own references.
    const auto rewritten = heifWithoutToneMapReferences(byteView(heif.bytes));
    ASSERT_TRUE(rewritten);
    // Each link is a 16-bit item ID, so the file shrinks by 2 x 2 = 4 bytes and by nothing else.
    EXPECT_EQ(rewritten->size(), std::size_t(heif.bytes.size()) - 2 * 2) << "two links to the item went";
    heif_error read{};
    const auto context = readByLibheif(*rewritten, &read);
    ASSERT_EQ(read.code, heif_error_Ok) << read.message;
    heif_image_handle *primary = nullptr;
    ASSERT_EQ(heif_context_get_primary_image_handle(context.get(), &primary).code, heif_error_Ok);
    heif_item_id auxiliary = 0;
    // Filter 0 leaves no kind of auxiliary image out, so the ID alone does not say that this is
    // the gain map; the type string below does.
    EXPECT_EQ(heif_image_handle_get_list_of_auxiliary_image_IDs(primary, 0, &auxiliary, 1), 1);
    heif_image_handle *gainMap = nullptr;
    ASSERT_EQ(heif_image_handle_get_auxiliary_image_handle(primary, auxiliary, &gainMap).code, heif_error_Ok);
    const char *type = nullptr;
    heif_image_handle_get_auxiliary_type(gainMap, &type);
    EXPECT_STREQ(type, "urn:com:apple:photo:2020:aux:hdrgainmap");
    // libheif allocated the string, so it goes back through libheif's own function, while the
    // handle is still held.
    heif_image_handle_free_auxiliary_types(gainMap, &type);
    EXPECT_EQ(heif_image_handle_get_width(gainMap), 32);
    heif_image_handle_release(gainMap);
    heif_image_handle_release(primary);
    EXPECT_NE(rewritten->find("tmap"), std::string::npos);
}

TEST(HeifToneMapReferences, FilesWithNothingToTakeOutOrDamagedBoxesAreLeftAlone)
{
    const ToneMapHeif heif = writeToneMapHeif(quadrantImage(64, 48), appleExif());
    ASSERT_FALSE(heif.bytes.isEmpty());
    const std::string whole(heif.bytes.constData(), std::size_t(heif.bytes.size()));
    // Kept as an input for the cases below: a second pass over rewritten bytes must find nothing
    // left to remove.
    const auto once = heifWithoutToneMapReferences(whole);
    ASSERT_TRUE(once);
    struct Case {
        const char *name;
        std::string bytes;
    };
    // The same empty result stands for "nothing to remove" and for "cannot be parsed". The
    // 200-byte case keeps a genuine beginning, so parsing gets under way before the data runs out,
    // unlike the 4096 letters, which never resemble a box structure.
    const Case cases[] = {
        {"without a tone-map item", std::string(heif.original.constData(), std::size_t(heif.original.size()))},
        {"rewritten already", *once},
        {"cut inside its meta box", whole.substr(0, 200)},
        {"empty", {}},
        {"not a HEIF file", std::string(4096, 'x')},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(heifWithoutToneMapReferences(c.bytes)) << c.name;
}

} // namespace
} // namespace vistrel
