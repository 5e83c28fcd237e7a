/*
 * The tests keep enum values and string lists as JSON text in a preference store through
 * VistrelStorage wrappers. A wrapper reads the store when it is built, falls back to its default
 * if the text does not decode, and then answers from its own copy; set updates that copy, writes
 * the store and notifies subscribers. The remaining tests cover JSON number text and the stored
 * key names.
 */
#include "core/storage/MemoryPreferenceStore.h"
#include "core/storage/StringEnum.h"
#include "core/storage/VistrelStorage.h"

#include <gtest/gtest.h>

namespace vistrel {
enum class Shade { light, dark };

// Ties each case to its stored name. It stands outside the unnamed namespace because a
// specialization must be declared in a namespace that encloses the template.
template <> struct EnumCases<Shade> {
    static constexpr std::array values{std::pair{Shade::light, std::string_view("light")},
                                       std::pair{Shade::dark, std::string_view("dark")}};
};

namespace {

const std::string modeKey(storedName(UserDefaultKey::appearanceMode));

TEST(VistrelStorage, FirstLaunchReadsDefaultAndWritesNothing)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    VistrelStorage<Shade> setting(UserDefaultKey::appearanceMode, Shade::light, store);
    EXPECT_EQ(setting.value(), Shade::light);
    EXPECT_TRUE(store->keys().empty());
}

TEST(VistrelStorage, AssignmentWritesJsonTextOfTheCaseName)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    VistrelStorage<Shade> setting(UserDefaultKey::appearanceMode, Shade::light, store);
    setting.set(Shade::dark);
    // The quotes are part of the stored bytes, which is why a bare dark does not decode in a later
    // test.
    EXPECT_EQ(store->data(modeKey), "\"dark\"");

    VistrelStorage<Shade> reopened(UserDefaultKey::appearanceMode, Shade::light, store);
    EXPECT_EQ(reopened.value(), Shade::dark);
}

TEST(VistrelStorage, UndecodableBytesGiveTheDefaultAndStayStored)
{
    // In turn: text that is not JSON, a string that names no case, an object, nothing, a cut-off
    // string and a number.
    const std::string cases[] = {"dark", "\"sepia\"", "{\"x\":1}", "", "\"dar", "42"};
    for (const auto &bytes : cases) {
        auto store = std::make_shared<MemoryPreferenceStore>();
        store->setData(modeKey, bytes);
        VistrelStorage<Shade> setting(UserDefaultKey::appearanceMode, Shade::light, store);
        EXPECT_EQ(setting.value(), Shade::light) << bytes;
        EXPECT_EQ(store->data(modeKey), bytes) << bytes;
    }
}

TEST(VistrelStorage, EveryAssignmentWritesAndSendsEvenWhenUnchanged)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    VistrelStorage<Shade> setting(UserDefaultKey::appearanceMode, Shade::light, store);
    std::vector<Shade> received;
    setting.subject().subscribe([&](const Shade &value) { received.push_back(value); });

    // The wrapper still holds light, so setting light changes nothing in memory, yet it must
    // replace the garbage in the store.
    store->setData(modeKey, "garbage");
    setting.set(Shade::light);
    setting.set(Shade::light);
    // Two assignments give exactly two values, so subscribing does not by itself deliver the
    // current one.
    EXPECT_EQ(received, (std::vector<Shade>{Shade::light, Shade::light}));
    EXPECT_EQ(store->data(modeKey), "\"light\"");
}

TEST(VistrelStorage, TwoWrappersOnOneKeyKeepTheirOwnCopies)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    VistrelStorage<Shade> first(UserDefaultKey::appearanceMode, Shade::light, store);
    VistrelStorage<Shade> second(UserDefaultKey::appearanceMode, Shade::light, store);
    first.set(Shade::dark);
    EXPECT_EQ(second.value(), Shade::light);
    VistrelStorage<Shade> third(UserDefaultKey::appearanceMode, Shade::light, store);
    EXPECT_EQ(third.value(), Shade::dark);
}

TEST(VistrelStorage, ListsOfStringsRoundTripInOrder)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    using Steps = std::vector<std::string>;
    VistrelStorage<Steps> steps(UserDefaultKey::onboardingCompletedSteps, {}, store);
    steps.set({"welcome", "panorama"});
    EXPECT_EQ(store->data(std::string(storedName(UserDefaultKey::onboardingCompletedSteps))),
              "[\"welcome\",\"panorama\"]");
    // One element of the wrong type spoils the whole list: welcome is not kept.
    store->setData(std::string(storedName(UserDefaultKey::onboardingCompletedSteps)), "[\"welcome\",3]");
    VistrelStorage<Steps> broken(UserDefaultKey::onboardingCompletedSteps, {}, store);
    EXPECT_TRUE(broken.value().empty());
}

TEST(JsonNumber, WholeValuesHaveNoFractionalPart)
{
    EXPECT_EQ(jsonNumber(1.0).dump(), "1");
    EXPECT_EQ(jsonNumber(0.0).dump(), "0");
    EXPECT_EQ(jsonNumber(0.5).dump(), "0.5");
    EXPECT_EQ(jsonNumber(0.1).dump(), "0.1");
}

TEST(UserDefaultKey, StoredNamesAreUniqueAndUnderVistrel)
{
    std::set<std::string_view> names;
    for (const auto key : VistrelDefaultStorage::allUserDefaultKeys) {
        const auto name = storedName(key);
        EXPECT_TRUE(name.starts_with("vistrel.")) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    // A stored name can differ from its enumerator, so renaming an enumerator must leave this text
    // alone, or values already saved would no longer be found.
    EXPECT_EQ(storedName(UserDefaultKey::panoramaPartCount), "vistrel.swipeable.partCount");
    EXPECT_EQ(storedName(UserDefaultKey::shotCardConfiguration), "vistrel.shotcard.configuration");
}

} // namespace
} // namespace vistrel
