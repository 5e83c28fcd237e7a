#include "cli/CommandLine.h"
#include "cli/Commands.h"

#include "core/shotcard/ShotCardLayout.h"
#include "media/FileNameBytes.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <ctime>
#include <iostream>
#include <sys/stat.h>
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
    const QSize size = info.uprightSize.value_or(info.partialUprightSize.value_or(QSize()));
    json["width"] = size.width() > 0 ? Json(size.width()) : Json();
    json["height"] = size.height() > 0 ? Json(size.height()) : Json();
    return json;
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
        std::cout << row.label << ": " << (value.empty() ? "-" : value) << '\n';
    }
    const auto side = [](const Json &value) { return value.is_null() ? std::string("unknown") : value.dump(); };
    std::cout << "Size: " << side(json["width"]) << " x " << side(json["height"]) << '\n';
    if (!hasDisplayableMetadata(info.metadata))
        std::cout << "No EXIF metadata available for this photo.\n";
    std::cout.flush();
}

int usageError(const std::string &message)
{
    std::cerr << "vistrel metadata: " << message << "\nUsage: vistrel metadata PHOTO [--json]\n";
    return exitUsage;
}

} // namespace

int runMetadataCommand(const QStringList &arguments)
{
    QString photo;
    bool json = false;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--json")) {
            json = true;
        } else if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith('-') && argument.size() > 1) {
            return usageError("unknown option " + argument.toStdString());
        } else if (photo.isEmpty()) {
            photo = argument;
        } else {
            return usageError("one photo at a time");
        }
    }
    if (photo.isEmpty())
        return usageError("no photo given");

    const auto info = readPhotoHeaderFile(photo);
    if (!info || (!info->uprightSize && !info->partialUprightSize)) {
        const QByteArray path = fileNameBytes(photo);
        struct stat status {};
        const char *reason = ::stat(path.constData(), &status) != 0  ? "no such file"
                             : !S_ISREG(status.st_mode)              ? "not a regular file"
                             : ::access(path.constData(), R_OK) != 0 ? "permission denied"
                                                                     : "not an image this program can read";
        std::cerr << "vistrel metadata: " << printableFileName(photo).toStdString() << ": " << reason << std::endl;
        return exitUnreadablePhoto;
    }
    if (json)
        std::cout << metadataJson(*info).dump() << std::endl;
    else
        printText(*info);
    return exitDone;
}

} // namespace vistrel::cli
