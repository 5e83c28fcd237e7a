#include "cli/MetadataCommand.h"

#include "cli/ExitStatus.h"
#include "cli/InOrderWorkers.h"
#include "cli/OptionParser.h"
#include "cli/OptionsCheck.h"
#include "cli/PhotoInputs.h"
#include "cli/PixelLimitVariable.h"
#include "cli/help/HelpTexts.h"

#include "core/shotcard/ShotCardLayout.h"
#include "core/shotcard/TextTrimming.h"
#include "core/storage/JsonCoding.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vistrel::cli {

namespace {

std::string localTimestamp(std::chrono::sys_seconds moment)
{
    const std::time_t time = moment.time_since_epoch().count();
    std::tm fields{};
    if (!localtime_r(&time, &fields))
        return {};
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    return std::string(text, length);
}

Json numberOrNull(const std::optional<double> &number) { return number ? Json(*number) : Json(); }

Json metadataJson(const PhotoHeaderInfo &info)
{
    const ShotCardMetadata &m = info.metadata;
    const ShotCardLayout layout = makeShotCardLayout(m, ShotCardConfiguration{});
    Json json = Json::object();
    json["camera"] = m.camera;
    json["model"] = m.model;
    json["lens"] = m.lens;
    json["focalLength"] = m.focalLength;
    json["iso"] = m.iso;
    json["shutterSpeed"] = m.shutterSpeed;
    json["aperture"] = m.aperture;
    if (m.captureDate)
        json["captureDate"] = localTimestamp(*m.captureDate);
    if (layout.brand)
        json["brand"] = std::string(rawValue(*layout.brand));
    json["cameraName"] = layout.cameraName;
    json["settingsLine"] = layout.settingsLine;
    // A side the header leaves open (a JPEG's height in a DNL marker) is null.
    const PixelSize size = info.uprightSize.value_or(info.partialUprightSize.value_or(PixelSize{}));
    json["width"] = size.width > 0 ? Json(size.width) : Json();
    json["height"] = size.height > 0 ? Json(size.height) : Json();
    return json;
}

// The photo's path from the root, "." and ".." taken out, as text for JSON (a byte that is not
// UTF-8 becomes U+FFFD).
std::string absolutePathText(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return sanitizedUtf8((error ? std::filesystem::path(path) : absolute).lexically_normal().native());
}

// The texts with the numbers beside them, the gain map of an HDR photo, and the photo's path.
Json photoJson(const std::string &path, const PhotoHeaderInfo &info)
{
    Json json = metadataJson(info);
    const ExposureNumbers &numbers = info.exposure;
    json["isoValue"] = numberOrNull(numbers.iso);
    json["exposureTimeSeconds"] = numberOrNull(numbers.exposureTime);
    json["fNumber"] = numberOrNull(numbers.fNumber);
    json["focalLengthMm"] = numberOrNull(numbers.focalLength);
    if (const GainMap *map = info.gainMap && info.gainMap->gainMap ? &*info.gainMap->gainMap : nullptr)
        json["hdr"] = {{"source", gainMapSourceKey(map->source)},
                       {"headroomStops", map->metadata.headroomStops()},
                       {"gainMapSize", {{"width", map->size.width}, {"height", map->size.height}}}};
    json["path"] = absolutePathText(path);
    return json;
}

// The HDR line of the text: the headroom, the gain map and where it came from, or why a photo that
// announces a gain map reads as SDR; none for an SDR photo.
std::string hdrLine(const std::optional<GainMapReading> &reading)
{
    if (!reading)
        return {};
    if (!reading->gainMap)
        return reading->sdrReason.empty() ? std::string() : "HDR: no (" + printableBytes(reading->sdrReason) + ")\n";
    const GainMap &map = *reading->gainMap;
    char stops[32];
    const auto written =
        std::to_chars(stops, stops + sizeof stops, map.metadata.headroomStops(), std::chars_format::fixed, 2);
    return "HDR: " + std::string(stops, written.ptr) + " stops of headroom, a " + std::to_string(map.size.width) +
           " x " + std::to_string(map.size.height) + " gain map (" + std::string(gainMapSourceName(map.source)) + ")\n";
}

void printText(const PhotoHeaderInfo &info)
{
    const Json json = metadataJson(info);
    const struct {
        const char *key;
        const char *label;
    } rows[] = {
        {"camera", "Camera"},
        {"model", "Model"},
        {"lens", "Lens"},
        {"focalLength", "Focal length"},
        {"iso", "ISO"},
        {"shutterSpeed", "Shutter speed"},
        {"aperture", "Aperture"},
        {"captureDate", "Taken"},
        {"brand", "Brand"},
        {"cameraName", "Camera name"},
        {"settingsLine", "Settings"},
    };
    for (const auto &row : rows) {
        const auto it = json.find(row.key);
        const std::string value = it == json.end() ? std::string() : it->get<std::string>();
        std::cout << row.label << ": " << (value.empty() ? "-" : printableBytes(value)) << '\n';
    }
    const auto side = [](const Json &value) { return value.is_null() ? std::string("unknown") : value.dump(); };
    std::cout << "Size: " << side(json["width"]) << " x " << side(json["height"]) << '\n';
    std::cout << hdrLine(info.gainMap);
    if (!hasDisplayableMetadata(info.metadata))
        std::cout << "No EXIF metadata available for this photo.\n";
    std::cout.flush();
}

// A JSON array written to standard output one element at a time, in the layout of dump(2).
class JsonArrayStream {
public:
    explicit JsonArrayStream(bool active)
        : active_(active)
    {
    }

    void add(const Json &element)
    {
        std::string text = element.dump(2);
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3))
            text.replace(at, 1, "\n  ");
        std::cout << (empty_ ? "[\n  " : ",\n  ") << text;
        std::cout.flush();
        empty_ = false;
    }

    void finish()
    {
        if (active_)
            std::cout << (empty_ ? "[]" : "\n]") << std::endl;
    }

private:
    bool active_;
    bool empty_ = true;
};

int usageError(const std::string &message)
{
    std::cerr << "vistrel metadata: " << printableBytes(message) << "\nRun 'vistrel help metadata' for the options.\n";
    return exitUsage;
}

// Why the photo's header cannot be read, in plain words.
std::string unreadableReason(const std::string &photo)
{
    struct stat status {};
    return ::stat(photo.c_str(), &status) != 0  ? "no such file"
           : !S_ISREG(status.st_mode)           ? "not a regular file"
           : ::access(photo.c_str(), R_OK) != 0 ? "permission denied"
                                                : "not an image this program can read";
}

} // namespace

int runMetadataCommand(const std::vector<std::string> &arguments)
{
    for (const std::string &argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h") {
            std::cout << commandHelpText(*findCommandHelp("metadata"));
            return exitDone;
        }
    }
    bool json = false, recursive = false;
    OptionParser options;
    options.addFlag("--json", [&] { json = true; });
    options.addFlag("--recursive", [&] { recursive = true; });
    options.addAlias("-r", "--recursive");
    options.addFlag("--quiet", [] {});
    options.addAlias("-q", "--quiet");
    options.addFlag("--verbose", [] {});
    std::vector<std::string> inputs;
    std::size_t namesFrom = 0;
    std::string error = options.parse(arguments, inputs, &namesFrom);
    if (error.empty() && inputs.empty())
        error = "no photo given";
    if (error.empty())
        error = pixelLimitUsageError();
    if (optionsCheck() && error.empty())
        return exitDone;
    PhotoInputs expanded;
    if (error.empty()) {
        expanded = expandPhotoInputs(inputs, recursive, namesFrom);
        error = expanded.usageError;
    }
    if (!error.empty())
        return usageError(error);

    int status = exitDone;
    for (const std::string &line : expanded.errors) {
        std::cerr << "vistrel metadata: " << line << std::endl;
        status = worseStatus(status, exitUnreadablePhoto);
    }
    const bool several = expanded.expanded || expanded.photos.size() > 1;
    // Several photos in JSON are one array, written element by element as each photo is read, laid
    // out as a whole array dumped with an indent of 2 would be.
    JsonArrayStream array(json && several);
    struct Header {
        std::optional<PhotoHeaderInfo> info;
        std::string unreadable; // why, when the header cannot be read
    };
    const auto read = [&](std::size_t i) {
        const std::string &photo = expanded.photos[i];
        Header header{readPhotoHeaderFile(photo, true), {}};
        if (!header.info || (!header.info->uprightSize && !header.info->partialUprightSize))
            header.unreadable = unreadableReason(photo);
        return header;
    };
    const auto print = [&](std::size_t i, const Header &header) {
        const std::string &photo = expanded.photos[i];
        if (!header.unreadable.empty()) {
            std::cerr << "vistrel metadata: " << printableBytes(photo) << ": " << header.unreadable << std::endl;
            status = worseStatus(status, exitUnreadablePhoto);
            if (json && several)
                array.add({{"path", absolutePathText(photo)}, {"error", header.unreadable}});
            return;
        }
        if (json && several) {
            array.add(photoJson(photo, *header.info));
        } else if (json) {
            std::cout << photoJson(photo, *header.info).dump() << std::endl;
        } else {
            if (several)
                std::cout << "======== " << printableBytes(photo) << '\n';
            printText(*header.info);
        }
    };
    // libheif reads a whole HEIF file to parse its boxes: one buffer of the file's size per photo.
    // Taken from the heap and reused, rather than mapped fresh and zeroed for each file, they cost a
    // third less system time on a folder of phone photos.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    // Reading a header is mostly waiting for the disk and parsing a few kilobytes: a few readers per
    // core keep both busy.
    forEachInOrder(expanded.photos.size(), 2 * std::max(1u, std::thread::hardware_concurrency()), read, print);
    array.finish();
    return status;
}

} // namespace vistrel::cli
