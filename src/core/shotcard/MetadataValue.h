#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vistrel {

using MetadataNumberList = std::vector<double>;

// What a photo's property dictionary holds under one key: nothing, a text, a number or a list of
// numbers (integers and rationals both read as doubles).
using MetadataValue = std::variant<std::monostate, std::string, double, MetadataNumberList>;

// One property dictionary (the TIFF or the EXIF one), keyed by tag name ("Make", "ExposureTime").
using MetadataDictionary = std::map<std::string, MetadataValue>;

} // namespace vistrel
