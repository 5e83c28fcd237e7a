/*
 * Turns the text of one XMP packet into flags, numbers and reasons about a gain map. A plain text
 * search decides whether the packet is worth parsing; exiv2 then decodes it once, and the hdrgm,
 * GContainer and Apple properties are looked up in that one decoded set. The hdrgm numbers are
 * gathered per property, checked together and built into a local metadata object, so the result
 * holds the metadata or the reason against it, never both. prepareExiv2 runs before the decoding
 * and the key lookups.
 */
#include "media/hdr/GainMapXmp.h"

#include "media/hdr/GainMapNamespaces.h"
#include "media/shotcard/Exiv2Reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace vistrel {

namespace {

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trimmed(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// A decimal number as XMP writes it (never in the user's locale); none for anything else.
std::optional<double> xmpNumber(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "1.5x" is refused rather than read as 1.5. from_chars also
    // accepts "inf" and "nan", which the last test turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The pointer refers into `xmp` and is good only while that data lives unchanged; null means the
// property is absent.
const Exiv2::Xmpdatum *findDatum(const Exiv2::XmpData &xmp, const char *key)
{
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    return it == xmp.end() ? nullptr : &*it;
}

// The one or three numbers of an hdrgm value (an attribute, or an rdf:Seq or rdf:Bag of them).
struct Values {
    bool present = false;
    std::vector<double> numbers; // empty when one of them is not a number, or there are neither 1 nor 3
};

Values valuesOf(const Exiv2::XmpData &xmp, const char *key)
{
    Values values;
    const Exiv2::Xmpdatum *datum = findDatum(xmp, key);
    if (!datum)
        return values;
    values.present = true;
    const long count = datum->count();
    const bool array = datum->typeId() == Exiv2::xmpSeq || datum->typeId() == Exiv2::xmpBag;
    // A plain property counts as one number whatever count() gives for it. An array of two leaves
    // `numbers` empty with `present` set, which the caller reports as a problem.
    const long wanted = array ? count : 1;
    if (wanted != 1 && wanted != 3)
        return values;
    for (long i = 0; i < wanted; ++i) {
        const auto number = xmpNumber(array ? datum->toString(i) : datum->toString());
        // Numbers already gathered are dropped too: "1", "x", "3" gives an empty list, not a list
        // of one that would pass for a single value.
        if (!number)
            return {true, {}};
        values.numbers.push_back(*number);
    }
    return values;
}

bool trueText(std::string_view text)
{
    text = trimmed(text);
    return text.size() == 4 && (text[0] == 'T' || text[0] == 't') && (text[1] == 'r' || text[1] == 'R') &&
           (text[2] == 'u' || text[2] == 'U') && (text[3] == 'e' || text[3] == 'E');
}

// The hdrgm values in ISO form, or why they cannot be used.
void readHdrgmValues(const Exiv2::XmpData &xmp, GainMapXmp &read)
{
    const Values min = valuesOf(xmp, "Xmp.hdrgm.GainMapMin"), max = valuesOf(xmp, "Xmp.hdrgm.GainMapMax"),
                 gamma = valuesOf(xmp, "Xmp.hdrgm.Gamma"), offsetSdr = valuesOf(xmp, "Xmp.hdrgm.OffsetSDR"),
                 offsetHdr = valuesOf(xmp, "Xmp.hdrgm.OffsetHDR"),
                 capacityMin = valuesOf(xmp, "Xmp.hdrgm.HDRCapacityMin"),
                 capacityMax = valuesOf(xmp, "Xmp.hdrgm.HDRCapacityMax");
    const std::array<const Values *, 7> all{&min, &max, &gamma, &offsetSdr, &offsetHdr, &capacityMin, &capacityMax};
    if (std::none_of(all.begin(), all.end(), [](const Values *v) { return v->present; }))
        return; // the primary picture's XMP: the version only
    if (!max.present || !capacityMax.present) {
        read.metadataProblem = "the gain map's XMP lacks GainMapMax or HDRCapacityMax";
        return;
    }
    // After this loop an empty list can only mean an absent property, which is what lets `at`
    // below answer it with the default.
    for (const Values *values : all) {
        if (values->present && values->numbers.empty()) {
            read.metadataProblem = "the gain map's XMP holds a value that is not one or three numbers";
            return;
        }
    }
    // The headrooms belong to the whole picture, so three numbers are refused here rather than cut
    // down to the first.
    if (capacityMin.numbers.size() > 1 || capacityMax.numbers.size() > 1) {
        read.metadataProblem = "the gain map's XMP gives the HDR capacity per channel";
        return;
    }
    GainMapMetadata m;
    const bool threeChannels =
        std::any_of(all.begin(), all.end(), [](const Values *v) { return v->numbers.size() == 3; });
    m.channelCount = threeChannels ? 3 : 1;
    // One value stands for all three channels; a missing one takes its default.
    const auto at = [](const Values &values, std::size_t c, double fallback) {
        // With min {0.1, 0.2, 0.3} and gamma {1}, channel 2 gets min 0.3 and gamma 1.
        return values.numbers.empty() ? fallback : values.numbers[values.numbers.size() == 3 ? c : 0];
    };
    for (std::size_t c = 0; c < 3; ++c) {
        GainMapChannel &channel = m.channel[c];
        channel.min = at(min, c, 0);
        channel.max = at(max, c, 0);
        channel.gamma = at(gamma, c, 1);
        channel.baseOffset = at(offsetSdr, c, 1.0 / 64);
        channel.alternateOffset = at(offsetHdr, c, 1.0 / 64);
    }
    m.baseHeadroom = at(capacityMin, 0, 0);
    m.alternateHeadroom = at(capacityMax, 0, 0);
    const Exiv2::Xmpdatum *baseIsHdr = findDatum(xmp, "Xmp.hdrgm.BaseRenditionIsHDR");
    m.backwardDirection = baseIsHdr && trueText(baseIsHdr->toString());
    // Capacities 0 and 3 with an HDR base give baseHeadroom 3 and alternateHeadroom 0. The swap
    // comes before the check below, so the check sees the values as they will be used.
    if (m.backwardDirection) // the base picture is meant for the larger headroom then
        std::swap(m.baseHeadroom, m.alternateHeadroom);
    if (std::string problem = gainMapMetadataProblem(m); !problem.empty()) {
        read.metadataProblem = std::move(problem);
        return;
    }
    read.metadata = m;
}

bool namesAVocabulary(std::string_view packet)
{
    for (const std::string_view name :
         {gainMapNamespaces::hdrgm, gainMapNamespaces::container, gainMapNamespaces::appleGainMap, appleGainMapType})
        if (packet.find(name) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

GainMapXmp readGainMapXmp(std::string_view packet)
{
    GainMapXmp read;
    // A packet without these names returns with `unreadable` still false, so broken XMP on other
    // subjects is not held against the gain map.
    if (!namesAVocabulary(packet))
        return read;
    prepareExiv2();
    Exiv2::XmpData xmp;
    try {
        read.unreadable = Exiv2::XmpParser::decode(xmp, std::string(packet)) != 0;
    } catch (...) {
        read.unreadable = true;
    }
    if (read.unreadable)
        return read;
    read.hdrgm = findDatum(xmp, "Xmp.hdrgm.Version") != nullptr;
    for (const Exiv2::Xmpdatum &datum : xmp) {
        const std::string key = datum.key();
        // Matches keys such as Xmp.Container.Directory[2]/Container:Item/Item:Semantic, whatever
        // the index; 14 is the length of the ending compared.
        if (key.rfind("Xmp.Container.Directory[", 0) == 0 && key.size() > 14 &&
            key.compare(key.size() - 14, 14, "/Item:Semantic") == 0 && trimmed(datum.toString()) == "GainMap")
            read.containerGainMap = true;
    }
    readHdrgmValues(xmp, read);
    const Exiv2::Xmpdatum *auxiliaryType = findDatum(xmp, "Xmp.apdi.AuxiliaryImageType");
    read.apple = findDatum(xmp, "Xmp.HDRGainMap.HDRGainMapVersion") != nullptr ||
                 (auxiliaryType && trimmed(auxiliaryType->toString()) == appleGainMapType);
    // Zero or a negative number is passed on as read, so callers test for more than 0 before
    // taking a logarithm.
    if (const Exiv2::Xmpdatum *headroom = findDatum(xmp, "Xmp.HDRGainMap.HDRGainMapHeadroom"))
        read.appleHeadroom = xmpNumber(headroom->toString());
    return read;
}

} // namespace vistrel
