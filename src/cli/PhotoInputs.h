#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vistrel::cli {

// The photos named on the command line, as the bytes of their paths: files as given, folders
// replaced by their image files (sorted by name; with recursive, those of the sub-folders too,
// each folder's after its own files) and @LIST by the photos and folders its lines name (relative
// to the current folder).
struct PhotoInputs {
    std::vector<std::string> photos;
    std::vector<std::string> errors; // inputs that give no photo ("FOLDER: no photos in this folder"); exit status 3
    std::string usageError;          // a list that cannot be read; exit status 2
    bool expanded = false;           // a folder or a list was among the inputs
};

// The arguments from NAMES_FROM on (those after "--") are names as they are: "@photo.jpg" is a file.
PhotoInputs expandPhotoInputs(const std::vector<std::string> &arguments, bool recursive,
                              std::size_t namesFrom = std::size_t(-1));

// Whether the name ends like an image file this program reads (.jpg, .heic, .png...), in any case.
bool hasImageSuffix(std::string_view path);

} // namespace vistrel::cli
