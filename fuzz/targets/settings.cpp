// Fuzzing target: the stored settings as they are read back at launch. The first byte chooses
// between a whole settings file (INI, as SettingsFileStore keeps it) and one stored value (the
// JSON text of a setting) read as every setting's type. A value that decodes must encode again
// and decode to the same value.
#include "FuzzSupport.h"

#include "core/onboarding/OnboardingStep.h"
#include "core/shotcard/ShotCardDefaultsStorage.h"
#include "core/shotcard/ShotCardMetadata.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "core/theme/AppearanceMode.h"
#include "core/tools/grid/GridDefaultsStorage.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "core/tools/square/SquareCropDefaultsStorage.h"
#include "services/settings/AppPreferences.h"
#include "services/settings/SettingsFileStore.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vistrel;

// Text that does not decode is an ordinary outcome and ends the check. Once it decodes, encoding
// has to succeed and the second decode has to give an equal value. Values are compared, not texts,
// since the input may be spaced or ordered differently from what the encoder writes.
template <typename T> void roundTrip(std::string_view text)
{
    const std::optional<T> decoded = decodeJson<T>(text);
    if (!decoded)
        return;
    const std::optional<std::string> encoded = encodeJson(*decoded);
    if (!encoded)
        std::abort();
    const std::optional<T> again = decodeJson<T>(*encoded);
    if (!again || !(*again == *decoded))
        std::abort();
}

// Puts the tools' storages and the app's preferences over one shared store and discards what they
// read: only a crash or an abort counts as a finding.
void readEverySetting(const std::shared_ptr<PreferenceStore> &store)
{
    GridDefaultsStorage grid(store);
    PanoramaDefaultsStorage panorama(store);
    SquareCropDefaultsStorage square(store);
    (void)quickBorderColors(square.recentBorderColors.value());
    ShotCardDefaultsStorage shotCard(store);
    AppPreferences app(store);
    VistrelStorage<AppearanceMode> appearance(UserDefaultKey::appearanceMode, AppearanceMode::system, store);
    (void)store->integer(StandardDefaultsKey::appLaunchCount);
    (void)store->text(StandardDefaultsKey::lastRatedVersion);
    (void)store->real(StandardDefaultsKey::lastReviewPromptDate);
    // The names come from the store itself, so entries of a fuzzed file that no storage asks for
    // are read too.
    for (const std::string &key : store->keys())
        (void)store->data(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::startQt();
    // The first byte is the selector. Without it, size - 1 below would wrap around to a huge
    // length.
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    // Only the lowest bit chooses: 0x03 takes the file branch, 0x02 the JSON branch.
    if (data[0] & 1) {
        // The folder and path last for the whole process, and Truncate clears the previous run's
        // file.
        static QTemporaryDir folder;
        static const QString path = folder.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(rest.data(), qint64(rest.size())) != qint64(rest.size()))
            std::abort();
        // Closing flushes the buffered bytes to disk before the store opens the same path.
        file.close();
        readEverySetting(std::make_shared<SettingsFileStore>(path));
        return 0;
    }
    roundTrip<GridLayoutOption>(rest);
    roundTrip<PanoramaPartCount>(rest);
    roundTrip<PanoramaAspectRatio>(rest);
    roundTrip<SquareAspectRatio>(rest);
    roundTrip<SquareBorderDirection>(rest);
    roundTrip<SquareBorderColor>(rest);
    roundTrip<std::vector<SquareBorderColor>>(rest);
    roundTrip<ShotCardConfiguration>(rest);
    roundTrip<std::vector<ShotCardColor>>(rest);
    roundTrip<ShotCardMetadata>(rest);
    roundTrip<CompletedOnboardingSteps>(rest);
    roundTrip<AppearanceMode>(rest);
    auto store = std::make_shared<MemoryPreferenceStore>();
    // The same text goes under each key, so a storage also meets valid JSON meant for another
    // type.
    for (const UserDefaultKey key : VistrelDefaultStorage::allUserDefaultKeys)
        store->setData(std::string(storedName(key)), std::string(rest));
    readEverySetting(store);
    return 0;
}
