#pragma once

#include <QList>
#include <QUrl>

#include <functional>

namespace vistrel {

class AnalyticsService;

// Add-only photo-library authorization states, with the platform's integer values.
enum class PhotoLibraryAuthorization { notDetermined = 0, restricted = 1, denied = 2, authorized = 3, limited = 4 };

// Adds the files, in order, as new photos of the library in one transaction (all or none), then
// deletes the exported files. Returns at once; completion runs exactly once, on the main thread,
// after a failure's report ("app_error") went to `analytics`, which must outlive the save.
void saveToPhotoLibrary(AnalyticsService &analytics, const QList<QUrl> &files,
                        std::function<void(bool success)> completion);

// How a tool adds its files to the library: saveToPhotoLibrary, or a test's stand-in.
using PhotoLibrarySaver = std::function<void(const QList<QUrl> &files, std::function<void(bool success)> completion)>;
// saveToPhotoLibrary reporting to `analytics`.
PhotoLibrarySaver photoLibrarySaver(AnalyticsService &analytics);

} // namespace vistrel
