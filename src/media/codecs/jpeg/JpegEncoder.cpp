#include "media/codecs/jpeg/JpegEncoder.h"

#include <QColorSpace>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace vistrel {
namespace {

constexpr qsizetype maxSegmentPayload = 65533;
const QByteArray exifHeader("Exif\0\0", 6);
const QByteArray xmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray photoshopHeader("Photoshop 3.0\0", 14);

struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

[[noreturn]] void onEncodeError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}
void onEncodeMessage(j_common_ptr, int) {}

// The encoded bytes, in a QByteArray. libjpeg's memory destination hands its buffer over only when
// the encode finishes: an encode given up after the buffer grew left a pointer to a freed block.
struct ByteArrayDestination {
    jpeg_destination_mgr manager{};
    QByteArray bytes;

    static ByteArrayDestination &of(j_compress_ptr info)
    {
        return *reinterpret_cast<ByteArrayDestination *>(info->dest);
    }
    static void start(j_compress_ptr info)
    {
        ByteArrayDestination &d = of(info);
        // Room for about two bytes a pixel up front (within 64 MiB): the pages are touched only as
        // the data reaches them, and the buffer is seldom copied to grow. A reused buffer keeps its room.
        const qsizetype guess = qsizetype(info->image_width) * qsizetype(info->image_height) * 2;
        d.bytes.resize(std::clamp<qsizetype>(guess, 1 << 16, qsizetype(1) << 26));
        d.manager.next_output_byte = reinterpret_cast<JOCTET *>(d.bytes.data());
        d.manager.free_in_buffer = size_t(d.bytes.size());
    }
    // Called when the buffer is full.
    static boolean grow(j_compress_ptr info)
    {
        ByteArrayDestination &d = of(info);
        const qsizetype used = d.bytes.size();
        d.bytes.resize(used * 2);
        d.manager.next_output_byte = reinterpret_cast<JOCTET *>(d.bytes.data()) + used;
        d.manager.free_in_buffer = size_t(used);
        return TRUE;
    }
    static void finish(j_compress_ptr info)
    {
        ByteArrayDestination &d = of(info);
        d.bytes.truncate(d.bytes.size() - qsizetype(d.manager.free_in_buffer));
    }
};

struct Compressor {
    jpeg_compress_struct info{};
    ErrorManager errors;
    ByteArrayDestination destination;
    Compressor()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onEncodeError;
        errors.base.emit_message = onEncodeMessage;
        destination.manager.init_destination = ByteArrayDestination::start;
        destination.manager.empty_output_buffer = ByteArrayDestination::grow;
        destination.manager.term_destination = ByteArrayDestination::finish;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
};

// The quality and chroma of a file.
struct Encoding {
    int quality = 100;
    JpegChroma chroma = JpegChroma::full;
    // The rows of one MCU: a strip boundary on another row would split the chroma's blocks.
    int mcuRows() const { return chroma == JpegChroma::half ? 16 : 8; }
};

// Sets up the encoder (the quality, the chroma, standard tables) and writes the metadata blocks.
// Call after setjmp on the compressor's jump: libjpeg errors jump out of here.
void startCompress(Compressor &compressor, int width, int height, const Encoding &encoding,
                   const JpegMetadataSegments &metadata, const QByteArray &icc)
{
    jpeg_compress_struct &info = compressor.info;
    jpeg_create_compress(&info);
    info.dest = &compressor.destination.manager;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX; // QImage's 32-bit formats are B, G, R, X in memory on little-endian machines
    jpeg_set_defaults(&info);           // its luma is sampled 2x2 against the chroma: 4:2:0
    jpeg_set_quality(&info, std::clamp(encoding.quality, 1, 100), TRUE);
    if (encoding.chroma == JpegChroma::full) {
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    info.optimize_coding = FALSE;
    info.dct_method = JDCT_ISLOW;
    // EXIF must be the first segment after the start of the image.
    info.write_JFIF_header = metadata.exif.isEmpty() ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);

    auto writeSegment = [&info](int marker, const QByteArray &header, const QByteArray &payload) {
        if (payload.isEmpty())
            return;
        const QByteArray data = header + payload;
        jpeg_write_marker(&info, marker, reinterpret_cast<const JOCTET *>(data.constData()), unsigned(data.size()));
    };
    writeSegment(JPEG_APP0 + 1, exifHeader, metadata.exif);
    writeSegment(JPEG_APP0 + 1, xmpHeader, metadata.xmp);
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(icc.constData()), unsigned(icc.size()));
    for (const QByteArray &segment : metadata.app2)
        writeSegment(JPEG_APP0 + 2, {}, segment);
    writeSegment(JPEG_APP0 + 13, photoshopHeader, metadata.photoshopIrb);
}

} // namespace

namespace {

// One horizontal strip of a segmented encode: a JPEG of its own, rows [top, top + height).
std::optional<QByteArray> encodeStrip(QSize size, int top, int height, const Encoding &encoding,
                                      const JpegMetadataSegments &metadata, const QByteArray &icc,
                                      const JpegRowSource &rows, uchar *scratch, QByteArray buffer = {})
{
    auto compressor = std::make_unique<Compressor>();
    compressor->destination.bytes = std::move(buffer); // its room is reused
    jpeg_compress_struct &info = compressor->info;
    if (setjmp(compressor->errors.jump))
        return std::nullopt;
    startCompress(*compressor, size.width(), height, encoding, metadata, icc);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        const int count = std::min<int>(16, height - y);
        const uchar *batch[16];
        if (!rows(top + y, count, batch, scratch))
            return std::nullopt;
        jpeg_write_scanlines(&info, const_cast<JSAMPARRAY>(batch), JDIMENSION(count));
    }
    jpeg_finish_compress(&info);
    return std::move(compressor->destination.bytes);
}

// Where the entropy-coded data of a JPEG from encodeStrip starts (after its SOS segment), and
// where its SOF0 and SOS markers are; -1 when missing.
struct StripLayout {
    qsizetype frame = -1, scan = -1, data = -1;
};

StripLayout layoutOf(const QByteArray &jpeg)
{
    StripLayout layout;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const int marker = quint8(jpeg[at + 1]);
        const qsizetype length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        if (marker == 0xC0)
            layout.frame = at;
        if (marker == 0xDA) {
            layout.scan = at;
            layout.data = at + 2 + length;
            break;
        }
        at += 2 + length;
    }
    return layout;
}

// Strips join into one baseline JPEG: the first strip's header with the full height and a
// restart interval of one strip, then each strip's data behind a restart marker. A restart
// resets the DC prediction and starts on a byte, as a strip encoded on its own does, so the
// coefficients, and the decoded pixels, are those of one encode. Hands strip k's part of the
// file to `out`; false when the strip is malformed or `out` refuses it.
bool emitStrip(size_t k, const QByteArray &strip, int height, int restartInterval,
               const std::function<bool(const char *, qsizetype)> &out)
{
    const StripLayout layout = layoutOf(strip);
    if (layout.frame < 0 || layout.data < 0 || layout.data + 2 > strip.size())
        return false;
    if (k == 0) {
        QByteArray header = strip.left(layout.scan);
        header[layout.frame + 5] = char(height >> 8);
        header[layout.frame + 6] = char(height & 0xFF);
        const char restart[] = {char(0xFF), char(0xDD), 0, 4, char(restartInterval >> 8), char(restartInterval & 0xFF)};
        header.append(restart, sizeof restart);
        header.append(strip.constData() + layout.scan, layout.data - layout.scan);
        if (!out(header.constData(), header.size()))
            return false;
    } else {
        const char marker[] = {char(0xFF), char(0xD0 + (k - 1) % 8)};
        if (!out(marker, sizeof marker))
            return false;
    }
    return out(strip.constData() + layout.data, strip.size() - 2 - layout.data); // without the end marker
}

bool emitEnd(const std::function<bool(const char *, qsizetype)> &out)
{
    const char end[] = {char(0xFF), char(0xD9)};
    return out(end, sizeof end);
}

// Strips done out of order, handed on in order as soon as those before them are; the room of
// a strip handed on is kept for a later one.
class StripQueue {
public:
    StripQueue(size_t count, int height, int restartInterval, std::function<bool(const char *, qsizetype)> out)
        : m_strips(count)
        , m_height(height)
        , m_restartInterval(restartInterval)
        , m_out(std::move(out))
    {
    }
    // `reusable`: the bytes are the strip's own (not shared with other strips).
    bool done(size_t k, QByteArray bytes, bool reusable)
    {
        std::lock_guard lock(m_mutex);
        m_strips[k] = {std::move(bytes), reusable, true};
        for (; m_next < m_strips.size() && m_strips[m_next].ready; ++m_next) {
            Entry &entry = m_strips[m_next];
            if (!m_failed && !emitStrip(m_next, entry.bytes, m_height, m_restartInterval, m_out))
                m_failed = true;
            if (entry.reusable) {
                entry.bytes.resize(0);
                m_spare.push_back(std::move(entry.bytes));
            }
            entry.bytes = QByteArray();
        }
        if (m_next == m_strips.size() && !m_failed && !emitEnd(m_out))
            m_failed = true;
        return !m_failed;
    }
    QByteArray spare()
    {
        std::lock_guard lock(m_mutex);
        if (m_spare.empty())
            return {};
        QByteArray bytes = std::move(m_spare.back());
        m_spare.pop_back();
        return bytes;
    }

private:
    struct Entry {
        QByteArray bytes;
        bool reusable = false;
        bool ready = false;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_strips;
    std::vector<QByteArray> m_spare;
    size_t m_next = 0;
    int m_height, m_restartInterval;
    std::function<bool(const char *, qsizetype)> m_out;
    bool m_failed = false;
};

// Strips of one colour, encoded once for each colour and height: with restarts between strips,
// a strip's data depends only on its own pixels.
class UniformStrips {
public:
    explicit UniformStrips(const Encoding &encoding)
        : m_encoding(encoding)
    {
    }
    std::optional<QByteArray> get(QSize size, QRgb color)
    {
        std::lock_guard lock(m_mutex);
        for (const auto &[key, bytes] : m_done) {
            if (key.first == color && key.second == size.height())
                return bytes;
        }
        const std::vector<QRgb> row(size_t(size.width()), color);
        const auto sameRow = [&](int, int count, const uchar **rows, uchar *) {
            std::fill(rows, rows + count, reinterpret_cast<const uchar *>(row.data()));
            return true;
        };
        std::optional<QByteArray> bytes = encodeStrip(size, 0, size.height(), m_encoding, {}, {}, sameRow, nullptr);
        if (bytes)
            m_done.push_back({{color, size.height()}, *bytes});
        return bytes;
    }

private:
    const Encoding m_encoding;
    std::mutex m_mutex;
    std::vector<std::pair<std::pair<QRgb, int>, QByteArray>> m_done;
};

bool fitsSegments(const JpegMetadataSegments &metadata)
{
    return metadata.exif.size() + exifHeader.size() <= maxSegmentPayload &&
           metadata.xmp.size() + xmpHeader.size() <= maxSegmentPayload &&
           metadata.photoshopIrb.size() + photoshopHeader.size() <= maxSegmentPayload &&
           std::all_of(metadata.app2.begin(), metadata.app2.end(),
                       [](const QByteArray &segment) { return segment.size() <= maxSegmentPayload; });
}

} // namespace

std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         int threads)
{
    JpegRowsOptions options;
    options.threads = threads;
    return encodeJpegRows(size, colorSpace, rows, options);
}

std::optional<QByteArray> encodeJpegRows(QSize size, const QColorSpace &colorSpace, const JpegRowSource &rows,
                                         const JpegRowsOptions &options)
{
    if (size.isEmpty() || !fitsSegments(options.metadata))
        return std::nullopt;
    // A profile QColorSpace cannot read comes in the metadata as stored.
    const QByteArray icc = colorSpace.isValid() ? colorSpace.iccProfile() : options.metadata.icc;
    const Encoding encoding{options.quality, options.chroma};
    const int mcu = encoding.mcuRows();
    const int mcusPerRow = (size.width() + mcu - 1) / mcu;
    // Strips of 128 rows at most, within the largest restart interval (65535 MCUs): short enough
    // that most rows of a band of one colour fall in strips of that colour alone.
    const int stripRows = mcu * std::min(128 / mcu, 65535 / mcusPerRow);
    const int stripCount = stripRows > 0 ? (size.height() + stripRows - 1) / stripRows : 0;
    const auto scratchFor = [&] { return std::vector<uchar>(size_t(size.width()) * 4 * 16); };
    const int threads = std::max(1, options.threads);
    // One encode, unless there are threads to share the strips, strips of one colour to skip, or
    // an output to take the file as it is made.
    if ((threads < 2 && !options.uniformColor && !options.output) || stripCount < 3) {
        std::vector<uchar> scratch = scratchFor();
        std::optional<QByteArray> bytes =
            encodeStrip(size, 0, size.height(), encoding, options.metadata, icc, rows, scratch.data());
        if (bytes && options.rowsDone)
            options.rowsDone(0, size.height());
        if (bytes && options.output)
            return options.output(bytes->constData(), bytes->size()) ? std::optional(QByteArray()) : std::nullopt;
        return bytes;
    }

    // Without an output the file is gathered here.
    QByteArray joined;
    const auto gather = [&joined](const char *data, qsizetype size) {
        joined.append(data, size);
        return true;
    };
    StripQueue queue(size_t(stripCount), size.height(), (stripRows / mcu) * mcusPerRow,
                     options.output ? options.output : std::function<bool(const char *, qsizetype)>(gather));
    UniformStrips uniform(encoding);
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    const auto work = [&] {
        std::vector<uchar> scratch;
        for (int k; !failed && (k = next++) < stripCount;) {
            const int top = k * stripRows;
            const int height = std::min(stripRows, size.height() - top);
            // The first strip carries the file's header, so it is always encoded on its own.
            const std::optional<QRgb> color =
                k > 0 && options.uniformColor ? options.uniformColor(top, height) : std::nullopt;
            std::optional<QByteArray> strip;
            if (color) {
                strip = uniform.get(QSize(size.width(), height), *color);
            } else {
                if (scratch.empty())
                    scratch = scratchFor();
                strip = encodeStrip(size, top, height, encoding, k == 0 ? options.metadata : JpegMetadataSegments(),
                                    k == 0 ? icc : QByteArray(), rows, scratch.data(), queue.spare());
            }
            if (!strip || !queue.done(size_t(k), std::move(*strip), !color)) {
                failed = true;
                break;
            }
            if (options.rowsDone)
                options.rowsDone(top, height);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(threads, stripCount); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
    if (failed)
        return std::nullopt;
    return joined;
}

std::optional<QByteArray> encodeJpeg(const QImage &source, const JpegMetadataSegments &metadata)
{
    if (source.isNull())
        return std::nullopt;
    QImage image = source;
    const bool alpha = image.hasAlphaChannel();
    if (alpha && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else if (!alpha && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    const auto rows = [&image, alpha](int y, int count, const uchar **out, uchar *scratch) {
        for (int i = 0; i < count; ++i) {
            out[i] = image.constScanLine(y + i);
            if (alpha) {
                uchar *built = scratch + qsizetype(i) * image.width() * 4;
                compositeOverWhite(reinterpret_cast<const QRgb *>(out[i]), built, image.width());
                out[i] = built;
            }
        }
        return true;
    };
    JpegRowsOptions options;
    options.metadata = metadata;
    // A profile QColorSpace cannot read never reaches the image: the photo's bytes come in the
    // metadata instead and are embedded as they are.
    return encodeJpegRows(image.size(), source.colorSpace(), rows, options);
}

void compositeOverWhite(const QRgb *in, uchar *out, int width)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const QRgb pixel = in[x];
        const int white = 255 - qAlpha(pixel);
        out[0] = uchar(std::min(255, qBlue(pixel) + white));
        out[1] = uchar(std::min(255, qGreen(pixel) + white));
        out[2] = uchar(std::min(255, qRed(pixel) + white));
        out[3] = 255;
    }
}

} // namespace vistrel
