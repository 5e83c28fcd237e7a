#include "media/codecs/RawCameraFile.h"

#include "media/codecs/TiffStructure.h"
#include "media/shotcard/Exiv2Headers.h"

#include <QList>

namespace vistrel {
namespace {

constexpr quint16 newSubfileTypeTag = 0x00FE;
constexpr quint16 compressionTag = 0x0103;
constexpr quint16 photometricTag = 0x0106;
constexpr quint16 subIfdsTag = 0x014A;
constexpr quint16 dngVersionTag = 0xC612;

// Sensor data: a colour filter array or linear raw samples.
bool isSensorPhotometric(quint32 value) { return value == 32803 || value == 34892; }

// Compressions that only cameras' raw formats use (Sony, Epson and Samsung packing, Nikon's NEF,
// Kodak's and Pentax's own).
bool isRawCompression(quint32 value)
{
    return value == 32767 || value == 32769 || value == 32770 || value == 34713 || value == 65000 || value == 65535;
}

// The formats exiv2 tells apart by their own signatures ("CR" in a CR2's TIFF header, the magic
// numbers of ORF and RW2, RAF's "FUJIFILMCCD-RAW", CRW's heap, MRW's blocks).
bool exiv2SaysRaw(const QByteArray &bytes)
{
    try {
        const int type = Exiv2::ImageFactory::getType(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                                      static_cast<long>(bytes.size()));
        return type == Exiv2::ImageType::cr2 || type == Exiv2::ImageType::crw || type == Exiv2::ImageType::mrw ||
               type == Exiv2::ImageType::orf || type == Exiv2::ImageType::raf || type == Exiv2::ImageType::rw2;
    } catch (...) {
        return false;
    }
}

// A TIFF-based raw: a DNG version, sensor data or a raw compression in any of its first
// directories (the main chain and the sub-directories where cameras keep the full picture), or a
// first directory that is only a reduced-resolution preview of a picture kept in a sub-directory.
bool tiffSaysRaw(const QByteArray &bytes)
{
    const TiffStructure tiff(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    if (!tiff.isValid() || tiff.magic() != 42)
        return false;
    const qint64 first = tiff.firstDirectory();
    if (tiff.find(first, dngVersionTag))
        return true;

    QList<qint64> pending{first};
    QList<qint64> seen;
    while (!pending.isEmpty() && seen.size() < 32) { // cameras write a handful; a loop or a flood stops here
        const qint64 directory = pending.takeFirst();
        if (directory <= 0 || seen.contains(directory) || !tiff.has(directory, 2))
            continue;
        seen.append(directory);
        for (int i = 0, n = tiff.entryCount(directory); i < n; ++i) {
            const TiffStructure::Entry entry = tiff.entry(directory, i);
            const auto value = tiff.number(entry);
            if (entry.tag == photometricTag && value && isSensorPhotometric(*value))
                return true;
            if (entry.tag == compressionTag && value && isRawCompression(*value))
                return true;
            if (entry.tag == subIfdsTag && (entry.type == 4 || entry.type == 13)) {
                const qint64 at = tiff.valuesAt(entry, 4);
                for (quint32 k = 0; k < std::min<quint32>(entry.count, 8); ++k)
                    pending.append(tiff.u32(at + qint64(k) * 4));
            }
        }
        if (directory == first) {
            const auto kind = tiff.find(first, newSubfileTypeTag);
            const auto kindValue = kind ? tiff.number(*kind) : std::nullopt;
            if (kindValue && (*kindValue & 1) && tiff.find(first, subIfdsTag))
                return true;
        }
        pending.append(tiff.nextDirectory(directory));
    }
    return false;
}

} // namespace

bool isRawCameraFile(const QByteArray &bytes)
{
    if (bytes.size() < 16)
        return false;
    if (bytes.startsWith("FUJIFILMCCD-RAW"))
        return true;
    if (bytes.mid(4, 8) == "ftypcrx ") // Canon's CR3, an ISO media file
        return true;
    const bool tiffLike = bytes.startsWith("II") || bytes.startsWith("MM");
    const bool otherSignature = bytes.startsWith(QByteArray("\0MRM", 4)) || bytes.startsWith("FUJIFILM");
    if (!tiffLike && !otherSignature)
        return false;
    return tiffSaysRaw(bytes) || exiv2SaysRaw(bytes);
}

} // namespace vistrel
