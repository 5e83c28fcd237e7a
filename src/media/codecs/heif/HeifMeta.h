#pragma once

#include "media/codecs/ReadAt.h"
#include "media/codecs/heif/IsoBoxes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel::heifmeta {

// The items of a HEIF file's `meta` box as its boxes list them, read with distrust (IsoBoxes.h).

struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct ItemLocation {
    bool inFile = true;  // construction method 0 and the file itself as data reference
    bool inIdat = false; // construction method 1: the extents are offsets into the `idat` box
    std::vector<Extent> extents;
};

struct Meta {
    std::uint32_t primary = 0;
    std::map<std::uint32_t, std::uint32_t> types;                     // item -> item type
    std::map<std::uint32_t, std::size_t> hiddenFlags;                 // item -> where its infe's last flag byte is
    std::map<std::uint32_t, std::string> contentTypes;                // `mime` item -> its MIME type
    std::map<std::uint32_t, ItemLocation> locations;                  // item -> where its bytes are
    std::map<std::uint32_t, std::vector<std::uint32_t>> describes;    // `cdsc` references: item -> items it describes
    std::map<std::uint32_t, std::uint64_t> derivedFrom;               // `dimg` references: item -> how many
    std::map<std::uint32_t, std::vector<std::uint32_t>> derivedItems; // its first `dimg` box: item -> items, in order
    std::vector<isobox::Box> properties;                              // ipco, in order (index 1 first)
    std::map<std::uint32_t, std::vector<std::uint32_t>> associations; // item -> property indices, in order
    std::optional<isobox::Box> idat;
};

// The meta box's payload parsed; positions in it are offsets into BYTES.
std::optional<Meta> readMeta(std::string_view bytes);

struct MetaBoxBytes {
    std::string bytes;       // the payload of the top-level `meta` box; empty when there is none or it is damaged
    std::uint64_t begin = 0; // where that payload starts in the file
};

// The top-level `meta` box, found by the boxes' headers alone (the coded picture comes after it in
// `mdat`, or is not read at all).
MetaBoxBytes metaBoxBytes(const ReadAt &read, std::uint64_t fileSize);

} // namespace vistrel::heifmeta
