/*
 * Decodes the binary ISO 21496-1 block into GainMapMetadata, in one forward pass of a cursor. The
 * versions decide whether to go on, the flags byte fixes how many channels and denominators
 * follow, and Fractions draws the values from the same cursor. Errors met on the way are only
 * remembered and are judged once the values have been read. A tone-map item takes the same path
 * after its own version byte.
 */
#include "media/hdr/IsoGainMapBlock.h"

#include "media/codecs/heif/IsoBoxes.h"

#include <cstdint>
#include <optional>

namespace vistrel {

namespace {

constexpr std::uint32_t multichannel = 0x80, baseColourSpace = 0x40, backward = 0x04, commonDenominator = 0x08;

// Relies on Kind::unreadable being the default kind of a new block.
IsoGainMapBlock unreadableBlock(std::string problem)
{
    IsoGainMapBlock block;
    block.problem = std::move(problem);
    return block;
}

// The fractions one after the other, with the common denominator or each with its own; a
// denominator of 0 fails the reading.
class Fractions {
public:
    Fractions(isobox::Cursor &cursor, std::optional<std::uint32_t> common)
        : cursor_(cursor)
        , common_(common)
    {
    }

    // Each call moves the cursor on, by four bytes with a common denominator and by eight without,
    // so calls must follow the stored order. Raw 0xFFFFFFFF over 64 is -1/64 when signed. A zero
    // denominator yields 0 and is remembered, so no division by zero takes place.
    double next(bool isSigned)
    {
        const std::uint32_t raw = cursor_.u32();
        const double numerator = isSigned ? double(std::int32_t(raw)) : double(raw);
        const std::uint32_t denominator = common_ ? *common_ : cursor_.u32();
        if (denominator == 0)
            zeroDenominator_ = true;
        return denominator == 0 ? 0 : numerator / double(denominator);
    }
    bool zeroDenominator() const { return zeroDenominator_; }

private:
    isobox::Cursor &cursor_;
    std::optional<std::uint32_t> common_;
    bool zeroDenominator_ = false;
};

} // namespace

IsoGainMapBlock readIsoGainMapBlock(std::string_view bytes)
{
    isobox::Cursor c(bytes, 0, bytes.size());
    const std::uint32_t minimumVersion = c.u16();
    c.u16(); // the writer's version: what it may add after the values is not read
    if (c.failed())
        return unreadableBlock("the ISO 21496-1 block is cut short");
    if (minimumVersion != 0)
        return unreadableBlock("the ISO 21496-1 block is of version " + std::to_string(minimumVersion));
    // Nothing after the two versions is a valid block, not a short one.
    if (c.atEnd()) {
        IsoGainMapBlock block;
        block.kind = IsoGainMapBlock::Kind::versionOnly;
        return block;
    }
    const std::uint32_t flags = c.u8();
    IsoGainMapBlock block;
    GainMapMetadata &m = block.metadata;
    m.channelCount = (flags & multichannel) ? 3 : 1;
    m.useBaseColourSpace = (flags & baseColourSpace) != 0;
    m.backwardDirection = (flags & backward) != 0;
    std::optional<std::uint32_t> common;
    // The common denominator is stored once, ahead of the headrooms, so it has to be read before
    // the first fraction. Flags 0 make a block of 61 bytes: 4 of versions, 1 of flags and 7
    // fractions of 8.
    if (flags & commonDenominator)
        common = c.u32();
    Fractions fractions(c, common);
    m.baseHeadroom = fractions.next(false);
    m.alternateHeadroom = fractions.next(false);
    for (int i = 0; i < m.channelCount; ++i) {
        GainMapChannel &channel = m.channel[std::size_t(i)];
        channel.min = fractions.next(true);
        channel.max = fractions.next(true);
        channel.gamma = fractions.next(false);
        channel.baseOffset = fractions.next(true);
        channel.alternateOffset = fractions.next(true);
    }
    // Tested before the denominators, so a block that ends early is reported as cut short even if
    // a zero denominator was noted as well.
    if (c.failed())
        return unreadableBlock("the ISO 21496-1 block is cut short");
    if (fractions.zeroDenominator())
        return unreadableBlock("the ISO 21496-1 block holds a fraction over 0");
    if (std::string problem = gainMapMetadataProblem(m); !problem.empty())
        return unreadableBlock(std::move(problem));
    // A single stored channel stands for all three, so later code can index any of them.
    for (int i = m.channelCount; i < 3; ++i)
        m.channel[std::size_t(i)] = m.channel[0];
    block.kind = IsoGainMapBlock::Kind::metadata;
    return block;
}

IsoGainMapBlock readToneMapItem(std::string_view item)
{
    if (item.empty())
        return unreadableBlock("the tone-map item is empty");
    // The cast keeps a byte such as 0xFF from being reported as -1 where char is signed.
    if (item[0] != 0)
        return unreadableBlock("the tone-map item is of version " +
                               std::to_string(static_cast<unsigned char>(item[0])));
    return readIsoGainMapBlock(item.substr(1));
}

} // namespace vistrel
