/*
 * Builds the bytes that describe a gain map inside a JPEG: XMP packets, ISO 21496-1 blocks and the
 * multi-picture index. The same metadata is written in two forms, as decimal text in XMP and as
 * 32-bit fractions in the ISO block. The primary's XMP and the index instead tell where the map is
 * and how long it is. Binary numbers are written high byte first on every machine. The functions
 * return payloads only, without the JPEG marker and its length.
 */
#include "media/hdr/GainMapSegments.h"

#include "media/hdr/GainMapNamespaces.h"
#include "media/hdr/IsoGainMapBlock.h"
#include "media/hdr/MultiPictureIndex.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vistrel {
namespace {

// Only the low 16 bits are kept: 0x1234 gives the bytes 12 34.
void appendU16(QByteArray &out, std::uint32_t value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void appendU32(QByteArray &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// Writes 8 bytes, the numerator before the denominator. A negative numerator goes out as two's
// complement, so -0.5 is FF FF FF FF 00 00 00 02.
void appendFraction(QByteArray &out, double value, bool isSigned)
{
    const Fraction fraction = closestFraction(value, isSigned);
    appendU32(out, std::uint32_t(fraction.numerator));
    appendU32(out, fraction.denominator);
}

// A number as XMP writes it: never in the user's locale, the shortest text that reads back as it.
std::string xmpNumber(double value)
{
    // The shortest form of a double takes at most 24 characters, so 32 cannot run out. No NUL is
    // written, hence the end pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// An attribute for a map of one channel, empty otherwise. hdrgmSequence does the reverse, so a
// caller can use both for each field and get exactly one form.
std::string hdrgmValue(const char *name, const GainMapMetadata &m, double GainMapChannel::*field)
{
    if (m.channelCount == 1)
        return std::string(" hdrgm:") + name + "=\"" + xmpNumber(m.channel[0].*field) + "\"";
    return {};
}

// XMP cannot hold a list in an attribute, so three channels become an element with an ordered
// list: red, green, blue.
std::string hdrgmSequence(const char *name, const GainMapMetadata &m, double GainMapChannel::*field)
{
    if (m.channelCount == 1)
        return {};
    std::string seq = std::string("<hdrgm:") + name + "><rdf:Seq>";
    for (int i = 0; i < 3; ++i)
        seq += "<rdf:li>" + xmpNumber(m.channel[std::size_t(i)].*field) + "</rdf:li>";
    return seq + "</rdf:Seq></hdrgm:" + name + ">";
}

QByteArray packetAround(const std::string &description)
{
    return QByteArray::fromStdString(
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">" +
        description + "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>");
}

} // namespace

// Finds a fraction whose parts fit 32 bits. A value that is not finite, or a negative one when
// unsigned is asked for, gives a default Fraction; one too large is held at the limit over 1, such
// as 2147483647/1 for signed.
Fraction closestFraction(double value, bool isSigned)
{
    const double limit =
        isSigned ? double(std::numeric_limits<std::int32_t>::max()) : double(std::numeric_limits<std::uint32_t>::max());
    if (!std::isfinite(value))
        return {};
    if (!isSigned && value < 0)
        return {};
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    if (magnitude >= limit)
        return {negative ? -std::int64_t(limit) : std::int64_t(limit), 1};
    // Convergents h/k of the continued fraction, kept while both fit.
    double h0 = 0, h1 = 1, k0 = 1, k1 = 0, x = magnitude;
    Fraction best{0, 1};
    // Each step takes the whole part of x and goes on with the inverse of the rest. For 2.5 the
    // first step gives 2/1 and x = 1 / 0.5 = 2, then 2 * 2 + 1 = 5 over 2 * 1 + 0 = 2 gives 5/2,
    // which is exact.
    for (int step = 0; step < 40; ++step) {
        const double a = std::floor(x);
        const double h2 = a * h1 + h0, k2 = a * k1 + k0;
        // A part that no longer fits ends the search with the previous fraction, the best one so
        // far.
        if (h2 > limit || k2 > double(std::numeric_limits<std::uint32_t>::max()))
            break;
        best = {std::int64_t(h2), std::uint32_t(k2)};
        // The second test also prevents a division by zero below when nothing is left after the
        // whole part. It makes a magnitude under 1e-12 come out as 0/1.
        if (std::fabs(h2 / k2 - magnitude) <= magnitude * 1e-15 || x - a < 1e-12)
            break;
        x = 1 / (x - a);
        h0 = h1, h1 = h2, k0 = k1, k1 = k2;
    }
    if (negative)
        best.numerator = -best.numerator;
    return best;
}

QByteArray isoVersionApp2()
{
    // The size is passed so that the copy does not stop at a NUL.
    QByteArray out(isoGainMapIdentifier.data(), qsizetype(isoGainMapIdentifier.size()));
    appendU16(out, 0); // the minimum version a reader needs
    appendU16(out, 0); // the writer's
    return out;
}

QByteArray isoMetadataApp2(const GainMapMetadata &m)
{
    QByteArray out = isoVersionApp2();
    // One channel in the base colour space gives 0x40, three give 0xC0.
    std::uint32_t flags = 0;
    if (m.channelCount == 3)
        flags |= 0x80;
    if (m.useBaseColourSpace)
        flags |= 0x40;
    if (m.backwardDirection)
        flags |= 0x04;
    out.append(char(flags));
    appendFraction(out, m.baseHeadroom, false);
    appendFraction(out, m.alternateHeadroom, false);
    // The order of the fractions is fixed by the format. Minimum, maximum and offsets may be
    // negative and are signed; gamma is not. Each channel takes 40 bytes.
    for (int i = 0; i < m.channelCount; ++i) {
        const GainMapChannel &c = m.channel[std::size_t(i)];
        appendFraction(out, c.min, true);
        appendFraction(out, c.max, true);
        appendFraction(out, c.gamma, false);
        appendFraction(out, c.baseOffset, true);
        appendFraction(out, c.alternateOffset, true);
    }
    return out;
}

QByteArray gainMapXmpPacket(const GainMapMetadata &m)
{
    // Attributes must stand before the closing bracket of the opening tag and lists after it, so
    // each field is asked for twice, once in each place.
    const std::string description =
        "<rdf:Description rdf:about=\"\" xmlns:hdrgm=\"" + std::string(gainMapNamespaces::hdrgm) +
        "\" hdrgm:Version=\"1.0\"" + hdrgmValue("GainMapMin", m, &GainMapChannel::min) +
        hdrgmValue("GainMapMax", m, &GainMapChannel::max) + hdrgmValue("Gamma", m, &GainMapChannel::gamma) +
        hdrgmValue("OffsetSDR", m, &GainMapChannel::baseOffset) +
        hdrgmValue("OffsetHDR", m, &GainMapChannel::alternateOffset) + " hdrgm:HDRCapacityMin=\"" +
        xmpNumber(m.baseHeadroom) + "\" hdrgm:HDRCapacityMax=\"" + xmpNumber(m.alternateHeadroom) +
        "\" hdrgm:BaseRenditionIsHDR=\"" + (m.backwardDirection ? "True" : "False") + "\">" +
        hdrgmSequence("GainMapMin", m, &GainMapChannel::min) + hdrgmSequence("GainMapMax", m, &GainMapChannel::max) +
        hdrgmSequence("Gamma", m, &GainMapChannel::gamma) + hdrgmSequence("OffsetSDR", m, &GainMapChannel::baseOffset) +
        hdrgmSequence("OffsetHDR", m, &GainMapChannel::alternateOffset) + "</rdf:Description>";
    return packetAround(description);
}

QByteArray gainMapLengthAttribute(std::uint64_t length)
{
    // Room for the 20 digits of the largest length; the spaces after it are between attributes.
    QByteArray attribute = QByteArray("Item:Length=\"") + QByteArray::number(quint64(length)) + '"';
    // 13 characters of name and opening quote, 20 digits and the closing quote make 34. A length
    // of 12345 takes 19 and gets 15 spaces, so the packet's size does not depend on the length
    // written in it.
    return attribute.leftJustified(13 + 20 + 1, ' ');
}

QByteArray primaryGainMapDescription(std::uint64_t gainMapLength)
{
    return QByteArray::fromStdString(
        "<rdf:Description rdf:about=\"\" xmlns:hdrgm=\"" + std::string(gainMapNamespaces::hdrgm) +
        "\" xmlns:Container=\"" + std::string(gainMapNamespaces::container) + "\" xmlns:Item=\"" +
        std::string(gainMapNamespaces::containerItem) +
        "\" hdrgm:Version=\"1.0\"><Container:Directory><rdf:Seq>"
        "<rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Semantic=\"Primary\" Item:Mime=\"image/jpeg\"/>"
        "</rdf:li><rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Semantic=\"GainMap\" "
        "Item:Mime=\"image/jpeg\" " +
        gainMapLengthAttribute(gainMapLength).toStdString() +
        "/></rdf:li></rdf:Seq></Container:Directory></rdf:Description>");
}

// Adds the description to the photo's own packet just before its last closing RDF tag and leaves
// the rest as it was. The description declares its own hdrgm, Container and Item prefixes. Without
// that tag, or with an empty packet, a new packet holds the description alone.
QByteArray primaryXmpPacket(const QByteArray &packet, std::uint64_t gainMapLength)
{
    const QByteArray description = primaryGainMapDescription(gainMapLength);
    const qsizetype end = packet.lastIndexOf("</rdf:RDF>");
    if (packet.isEmpty() || end < 0)
        return packetAround(description.toStdString());
    QByteArray merged = packet;
    merged.insert(end, description);
    return merged;
}

// Offsets in this index count from the MM byte order mark, not from the start of the file, so
// gainMapOffset must be given that way. The result has the same size whatever the values.
QByteArray multiPictureSegment(std::uint32_t primarySize, std::uint32_t gainMapOffset, std::uint32_t gainMapSize)
{
    QByteArray out(multiPictureIdentifier.data(), qsizetype(multiPictureIdentifier.size()));
    out.append("MM\0*", 4);
    appendU32(out, 8); // the directory follows the header
    appendU16(out, 3); // entries: the version, the count of pictures, the pictures
    // An 8-byte header, a 2-byte count, three 12-byte entries and the 4-byte link to the next
    // directory put the picture list at 50.
    const std::uint32_t entriesAt = 8 + 2 + 3 * 12 + 4;
    // An entry is tag, type, count and value. Four bytes fit in the value itself, while the list
    // of two 16-byte pictures does not, so its entry holds the offset 50.
    appendU16(out, 0xB000), appendU16(out, 7), appendU32(out, 4), out.append("0100", 4);
    appendU16(out, 0xB001), appendU16(out, 4), appendU32(out, 1), appendU32(out, 2);
    appendU16(out, 0xB002), appendU16(out, 7), appendU32(out, 32), appendU32(out, entriesAt);
    appendU32(out, 0); // no directory after this one
    // The primary, a baseline MP primary picture; then the gain map, of no type.
    appendU32(out, 0x00030000), appendU32(out, primarySize), appendU32(out, 0), appendU32(out, 0);
    // Size comes before offset, as in the primary's record, whose offset is 0.
    appendU32(out, 0), appendU32(out, gainMapSize), appendU32(out, gainMapOffset), appendU32(out, 0);
    return out;
}

} // namespace vistrel
