#pragma once

#include "core/storage/PreferenceDomains.h"

#include <QString>

namespace vistrel {

// Where the two preferences domains live: "<bundle id>.storage.conf" (the suite) and
// "<bundle id>.conf" (the standard domain) in "vistrel" under the XDG config folder.
QString preferencesFolder();
QString suiteFilePath(const QString &folder, const QString &bundleIdentifier);
QString standardDomainFilePath(const QString &folder, const QString &bundleIdentifier);

// The app's preferences domains as INI files; called once by the composition root.
PreferenceDomains openDesktopPreferences();
PreferenceDomains openDesktopPreferences(const QString &folder, const QString &bundleIdentifier);

} // namespace vistrel
