#pragma once

#include "media/codecs/ReadAt.h"
#include "media/codecs/heif/IsoBoxes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vistrel {

// The top-level `meta` box of a HEIF or AVIF file, read from the boxes alone (never the coded
// pictures): its items, where their bytes lie, how they refer to one another and their properties.
// For what libheif does not hand out (a tone-map item's payload, a gain map's size before the
// pictures are decoded) and for reading a header faster than libheif, which reads the whole file.
struct HeifMeta {
    struct Extent {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    struct ItemLocation {
        int method = 0;     // construction method: 0 the file's bytes, 1 the meta box's `idat`, 2 other items
        bool inFile = true; // data reference 0: this file (not another one)
        std::vector<Extent> extents;
    };
    // An item reference list of the `iref` box: FROM refers to each of TO, in order.
    struct Reference {
        std::uint32_t type = 0;
        std::uint32_t from = 0;
        std::vector<std::uint32_t> to;
    };

    std::string bytes;       // the box's payload, from its version and flags on: the boxes below lie in it
    std::uint64_t begin = 0; // where that payload begins in the file
    std::uint32_t primary = 0;
    std::map<std::uint32_t, std::uint32_t> types;                     // item -> item type
    std::map<std::uint32_t, std::size_t> hiddenFlags;                 // item -> its infe's last flag byte in BYTES
    std::map<std::uint32_t, std::string> contentTypes;                // `mime` item -> its MIME type
    std::map<std::uint32_t, ItemLocation> locations;                  // item -> where its bytes are
    std::map<std::uint32_t, std::vector<std::uint32_t>> describes;    // `cdsc` references: item -> items it describes
    std::map<std::uint32_t, std::uint64_t> derivedFrom;               // `dimg` references: item -> how many
    std::vector<Reference> references;                                // every whole reference list, in order
    std::vector<isobox::Box> properties;                              // ipco, in order (index 1 first)
    std::map<std::uint32_t, std::vector<std::uint32_t>> associations; // item -> property indices, in order
    std::optional<isobox::Box> idat;                                  // the meta box's own item data

    // The items that ITEM refers to by references of TYPE, in order.
    std::vector<std::uint32_t> referencedBy(std::uint32_t item, std::uint32_t type) const;
    // The items that refer to ITEM by references of TYPE.
    std::vector<std::uint32_t> referring(std::uint32_t item, std::uint32_t type) const;
    // ITEM's properties, in the order it lists them (those of no valid index left out).
    std::vector<isobox::Box> propertiesOf(std::uint32_t item) const;
};

// One of an item's transformation properties, as libheif applies them in the order the item lists
// them: `irot` turns counter-clockwise by VALUE quarter turns, `imir` flips left and right for axis
// 1, top and bottom for axis 0.
struct HeifTransform {
    bool mirror = false; // `imir`, else `irot`
    int value = 0;       // the quarter turns, or the axis
};

// The meta box of a file; none when there is none, it is over 16 MiB or it is damaged.
std::optional<HeifMeta> readHeifMeta(const ReadAt &read, std::uint64_t fileSize);

// The bytes of ITEM, its extents joined, from the file or from the meta box's `idat`; none when it
// has no location or an extent of no bytes, or when they lie elsewhere, run past their end or would
// be more than LIMIT.
std::optional<std::string> heifItemBytes(const HeifMeta &meta, const ReadAt &read, std::uint64_t fileSize,
                                         std::uint32_t item, std::uint64_t limit);

} // namespace vistrel
