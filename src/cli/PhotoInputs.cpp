/*
 * Turns command-line arguments into a flat list of photo paths, kept as raw bytes. addInput sorts
 * out one argument: a list is read and its lines go back through addInput, a folder goes to
 * addFolder, and the rest is taken as a photo path. Everything is gathered in one PhotoInputs,
 * where a usage error stops the expansion while an ordinary error lets the next input go on.
 */
#include "cli/PhotoInputs.h"

#include "core/shotcard/TextTrimming.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel::cli {

namespace {

namespace fs = std::filesystem;

// The path of an entry of the folder: the folder as given, one slash, the name.
std::string entryPath(const std::string &folder, const std::string &name)
{
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

// Appends to photos without clearing it, so the recursion and the inputs given earlier share one
// list in the order found.
void addFolder(const std::string &folder, bool recursive, std::vector<std::string> &photos)
{
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code error;
    // Opening and advancing report through error and do not throw; a failure ends the loop with
    // the names gathered so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Dot names are skipped for files and folders alike, so a hidden folder is not entered
        // under recursion either.
        if (name.starts_with('.'))
            continue;
        std::error_code ignored;
        // Tested before the other two because is_directory and is_regular_file follow links: a
        // linked folder would otherwise be walked.
        if (it->is_symlink(ignored)) {
            if (it->is_regular_file(ignored)) // a link to a photo; never one to a folder, which could lead back up
                files.push_back(name);
        } else if (it->is_directory(ignored)) {
            folders.push_back(name);
        } else if (it->is_regular_file(ignored)) {
            files.push_back(name);
        }
    }
    // The file system gives entries in no set order. The sort compares bytes, so "IMG_10.jpg"
    // comes before "IMG_2.jpg".
    std::sort(files.begin(), files.end());
    for (const std::string &name : files) {
        if (hasImageSuffix(name))
            photos.push_back(entryPath(folder, name));
    }
    if (!recursive)
        return;
    std::sort(folders.begin(), folders.end());
    for (const std::string &name : folders)
        addFolder(entryPath(folder, name), recursive, photos);
}

// The list's whole text; an error text when it cannot be read.
bool readList(const std::string &path, std::string &text)
{
    // O_NOCTTY keeps a terminal device named as the list from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        text = std::strerror(errno);
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before it gave data, so it is tried again and not
        // reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            text = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        text.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return true;
}

// The range from tab to carriage return also covers newline, vertical tab and form feed. An empty
// line counts as blank.
bool isBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// depth is 0 for an argument and 1 for a line of a list, which is how a list inside a list is
// noticed. A lone "@" is too short to name a list and is handled as a file name.
void addInput(const std::string &input, bool recursive, int depth, PhotoInputs &inputs, bool listsAllowed = true)
{
    if (listsAllowed && input.starts_with('@') && input.size() > 1) {
        inputs.expanded = true;
        const std::string listPath = input.substr(1);
        if (depth > 0) {
            inputs.usageError = printableBytes(listPath) + ": a list cannot name another list";
            return;
        }
        std::string text;
        if (!readList(listPath, text)) {
            inputs.usageError = "cannot read the list " + printableBytes(listPath) + ": " + text;
            return;
        }
        if (text.starts_with("\xEF\xBB\xBF")) // a byte-order mark, as some editors write UTF-8
            text.erase(0, 3);
        std::size_t start = 0;
        // The last line needs no newline. For "a.jpg\n" the second pass starts at 6, the size of
        // the text, finds an empty line, skips it, and sets start to 7, which ends the loop.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string_view line(text.data() + start, end - start);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            if (!isBlank(line))
                addInput(std::string(line), recursive, depth + 1, inputs);
            if (!inputs.usageError.empty())
                return;
            start = end + 1;
        }
        return;
    }
    // A list's line may hold a NUL, which no name can: the system would take the name up to it,
    // another file, and a folder's entries would be found under the same shortened name again and
    // again, deeper each time.
    if (input.find('\0') != std::string::npos) {
        inputs.errors.push_back(printableBytes(input) + ": not a file name (it holds a NUL byte)");
        return;
    }
    // A path that stat cannot find is kept as a photo, so the failure is reported when the photo
    // is read.
    struct stat status {};
    if (::stat(input.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        inputs.expanded = true;
        // photos may already hold earlier inputs, so an empty folder shows as an unchanged size,
        // not as an empty list.
        const std::size_t before = inputs.photos.size();
        addFolder(input, recursive, inputs.photos);
        if (inputs.photos.size() == before)
            inputs.errors.push_back(printableBytes(input) + ": no photos in this folder" +
                                    (recursive ? "" : " (-r also reads its sub-folders)"));
        return;
    }
    inputs.photos.push_back(input);
}

} // namespace

// Looks at the last path component, so the dot in "trip.jpg/notes" does not count. "a.b.JPG" gives
// the suffix "jpg" and passes.
bool hasImageSuffix(std::string_view path)
{
    static constexpr std::array<std::string_view, 13> suffixes{"jpg", "jpeg", "jpe", "heic", "heif", "hif", "avif",
                                                               "png", "webp", "tif", "tiff", "bmp",  "gif"};
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string suffix = asciiLowercased(name.substr(dot + 1));
    return std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end();
}

PhotoInputs expandPhotoInputs(const std::vector<std::string> &arguments, bool recursive, std::size_t namesFrom)
{
    PhotoInputs inputs;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        addInput(arguments[i], recursive, 0, inputs, i < namesFrom);
        if (!inputs.usageError.empty())
            break;
    }
    return inputs;
}

} // namespace vistrel::cli
