#pragma once

#include <string_view>

namespace vistrel {

// The two ways a tool's result leaves the app: handed to the share sheet, or added to the photo
// library.
enum class ExportAction { share, save };

// The "share_type" sent with the share and save events.
constexpr std::string_view shareType(ExportAction action)
{
    return action == ExportAction::share ? "instagram" : "camera_roll";
}

} // namespace vistrel
