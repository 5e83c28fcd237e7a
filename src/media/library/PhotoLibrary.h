#pragma once

#include <QList>
#include <QUrl>

#include <functional>

namespace vistrel {

// Add-only photo-library authorization states, with the platform's integer values.
enum class PhotoLibraryAuthorization { notDetermined = 0, restricted = 1, denied = 2, authorized = 3, limited = 4 };

// Adds the files, in order, as new photos of the library in one transaction (all or none), then
// deletes the exported files. Returns at once; completion runs exactly once, on the main thread.
void saveToPhotoLibrary(const QList<QUrl> &files, std::function<void(bool success)> completion);

} // namespace vistrel
