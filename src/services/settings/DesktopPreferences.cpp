/*
 * Builds the paths of the two preferences files and opens a store on each. The overload without
 * arguments passes the user's config folder and the bundle identifier to the other one, so both
 * files share a folder and differ only in their ending.
 */
#include "services/settings/DesktopPreferences.h"

#include "services/info/InfoDictionary.h"
#include "services/settings/SettingsFileStore.h"

#include <QStandardPaths>

namespace vistrel {

QString preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vistrel");
}

QString suiteFilePath(const QString &folder, const QString &bundleIdentifier)
{
    return folder + QLatin1Char('/') + bundleIdentifier + QStringLiteral(".storage.conf");
}

QString standardDomainFilePath(const QString &folder, const QString &bundleIdentifier)
{
    return folder + QLatin1Char('/') + bundleIdentifier + QStringLiteral(".conf");
}

PreferenceDomains openDesktopPreferences()
{
    // The identifier has been checked to hold no slash, so both files stay directly inside the
    // folder.
    return openDesktopPreferences(preferencesFolder(), InfoDictionary::main().bundleIdentifier());
}

PreferenceDomains openDesktopPreferences(const QString &folder, const QString &bundleIdentifier)
{
    return {std::make_shared<SettingsFileStore>(suiteFilePath(folder, bundleIdentifier)),
            std::make_shared<SettingsFileStore>(standardDomainFilePath(folder, bundleIdentifier))};
}

} // namespace vistrel
