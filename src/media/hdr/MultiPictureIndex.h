#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

// What starts a JPEG's APP2 segment of a Multi-Picture Format index (CIPA DC-007).
inline constexpr std::string_view multiPictureIdentifier{"MPF\0", 4};

// The pictures a JPEG's MPF index lists: the first is the file's own, the others follow it.
struct MultiPictureIndex {
    struct Picture {
        std::uint32_t attribute = 0; // its type and flags
        std::uint64_t offset = 0;    // where its start marker is in the file (0 for the first)
        std::uint64_t size = 0;      // how many bytes it is
    };
    std::vector<Picture> pictures;
    std::string problem; // why none could be read from an index that is there, in a few words
};

// At most this many pictures are read from one index; a phone writes two to four.
inline constexpr std::size_t multiPictureLimit = 64;

// Reads the index of an APP2 segment's payload after its identifier: a TIFF header, its first
// directory with the entries (16 bytes a picture) and their offsets from that header, which lies
// at TIFFAT in the file. Offsets and sizes are as stored: the caller checks them against the file.
MultiPictureIndex readMultiPictureIndex(std::string_view tiff, std::uint64_t tiffAt);

} // namespace vistrel
