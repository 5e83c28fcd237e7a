#include "media/codecs/heif/HeifDecoder.h"

#include "media/ByteView.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/heif/HeifGridDecoder.h"
#include "media/codecs/heif/HeifHandles.h"
#include "media/colour/StoredIccProfile.h"

#include <QColorSpace>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {
namespace {

QByteArray readIccProfile(const heif_image_handle *handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    // Both types hold ICC bytes; coded parameters are left to profileForCodedColour.
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    // The size comes from the file, so it is capped at 16 MiB before anything is allocated.
    if (size == 0 || size > 16 * 1024 * 1024)
        return {};
    QByteArray icc(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
}

// Phones also describe Display P3 with coded parameters (nclx) instead of an ICC profile; the
// exports then carry the matching profile so the colours stay as shot.
QByteArray profileForCodedColour(const heif_image_handle *handle)
{
    heif_color_profile_nclx *nclx = nullptr;
    const bool read = heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok;
    // libheif may hand out the profile with an error too (values of no known meaning): it is ours.
    const std::unique_ptr<heif_color_profile_nclx, HeifNclxDeleter> owned(nclx);
    if (!read || !nclx)
        return {};
    const bool displayP3 = nclx->color_primaries == heif_color_primaries_SMPTE_EG_432_1 &&
                           nclx->transfer_characteristics == heif_transfer_characteristic_IEC_61966_2_1;
    return displayP3 ? QColorSpace(QColorSpace::DisplayP3).iccProfile() : QByteArray();
}

QString unreadable(const heif_error &error)
{
    return error.message && *error.message
               ? QStringLiteral("not a readable HEIF image (%1)").arg(QString::fromUtf8(error.message))
               : QStringLiteral("not a readable HEIF image");
}

// How many threads libheif 1.15 decodes a grid's tiles on unless told otherwise.
constexpr int libheifGridThreads = 4;

struct WholePicture {
    QImage image;
    QString error;
};

// The primary image decoded by libheif as one picture.
WholePicture decodeWhole(heif_image_handle *handle, bool alpha, qint64 pixelLimit)
{
    heif_image *rawImage = nullptr;
    if (const heif_error error =
            heif_decode_image(handle, &rawImage, heif_colorspace_RGB,
                              alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
        error.code != heif_error_Ok)
        return {{}, unreadable(error)};
    const HeifImagePtr decoded(rawImage);

    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int h = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    if (!plane || w <= 0 || h <= 0 || qint64(w) * h > pixelLimit)
        return {{}, QStringLiteral("not a readable HEIF image")};

    const QImage view(plane, w, h, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QImage image = view.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {{}, QStringLiteral("out of memory")};
    return {std::move(image), {}};
}

} // namespace

DecodeResult decodeHeif(const QByteArray &bytes, const DecodeOptions &options)
{
    // A photo of iOS 18 or later reads with its tone-map item taken out of the references libheif refuses.
    const HeifFile file = readHeifFile(byteView(bytes));
    if (!file.context)
        return {std::nullopt, QStringLiteral("out of memory")};
    if (file.error.code != heif_error_Ok)
        return {std::nullopt, unreadable(file.error)};

    heif_image_handle *rawHandle = nullptr;
    if (const heif_error error = heif_context_get_primary_image_handle(file.context.get(), &rawHandle);
        error.code != heif_error_Ok)
        return {std::nullopt, unreadable(error)};
    HeifHandlePtr handle(rawHandle);

    // The handle's size already has the rotation applied.
    const qint64 width = heif_image_handle_get_width(handle.get());
    const qint64 height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0)
        return {std::nullopt, QStringLiteral("not a readable HEIF image")};
    if (width * height > options.pixelLimit)
        return {std::nullopt, QStringLiteral("over the pixel limit")};

    // A grid is refused from the tiles it declares, before libheif allocates the picture.
    if (const auto tiles = heifGridTiles(readAtMemory(byteView(bytes)), quint64(bytes.size()));
        tiles && *tiles > heifMaxGridTiles)
        return {std::nullopt, QStringLiteral("not a readable HEIF image (Security limit exceeded: Too many "
                                             "derived-image decode operations: a grid of %1 tiles)")
                                  .arg(*tiles)};

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    Photo photo;
    // A grid's tiles (a phone's photo) are decoded on every thread given, and at least on as many
    // as libheif's own decode of a grid uses. The tiles are read from the bytes libheif reads.
    const int threads = std::max(options.threads, libheifGridThreads);
    if (auto grid = alpha ? std::nullopt : decodeHeifGridTiles(file.bytes, threads, options.pixelLimit)) {
        if (!grid->error.isEmpty())
            return {std::nullopt, grid->error};
        photo.image = std::move(grid->image);
    } else {
        heif_context_set_max_decoding_threads(file.context.get(), threads);
        WholePicture whole = decodeWhole(handle.get(), alpha, options.pixelLimit);
        if (whole.image.isNull())
            return {std::nullopt, whole.error};
        photo.image = std::move(whole.image);
    }
    if (options.previewSize.isValid() && !options.previewSize.isEmpty() &&
        (photo.image.width() > options.previewSize.width() && photo.image.height() > options.previewSize.height()))
        photo.image = photo.image.scaled(options.previewSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);

    photo.iccProfile = readIccProfile(handle.get());
    if (photo.iccProfile.isEmpty())
        photo.iccProfile = profileForCodedColour(handle.get());
    const QColorSpace colorSpace = QColorSpace::fromIccProfile(photo.iccProfile);
    if (colorSpace.isValid())
        photo.image.setColorSpace(colorSpace);
    else if (!isRgbIccProfile(photo.iccProfile))
        photo.iccProfile.clear(); // nothing an RGB output could carry
    photo.sourceBytes = bytes;
    photo.sourceOrientation = 1;
    photo.format = "heif";
    return {std::move(photo), {}};
}

} // namespace vistrel
