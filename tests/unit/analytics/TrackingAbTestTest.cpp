/*
 * Checks how a player is put in an A/B group from the device id and from whether the installation
 * step ran. InstallInit comes before LoginInit, and LoginInit's result is read from the static
 * ABTYPE and confVersion. Because those outlive a test, the fixture's destructor resets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/AbTest.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

class TrackingAbTest : public ::testing::Test {
protected:
    tw::test::FreshGameState fresh;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();

    TrackingAbTest() { PlayerPrefs::Attach(&prefs); }
    ~TrackingAbTest() override {
        AbTest::IsOpenABTest = false;
        AbTest::ABTYPE.clear();
        AbTest::confVersion.clear();
        PlayerPrefs::Attach(nullptr);
    }
};

// The switch is off by default here, so both calls must leave the preferences and the statics
// untouched.
TEST_F(TrackingAbTest, ClosedItNeitherMarksNorGroups) {
    AbTest::InstallInit();
    AbTest::LoginInit();
    EXPECT_FALSE(prefs.HasKey(AbTest::ABTESTSIGN));
    EXPECT_EQ(AbTest::ABTYPE, "");
    EXPECT_EQ(AbTest::confVersion, "");
}

TEST_F(TrackingAbTest, OpenItGroupsByTheLastSixHexadecimalDigitsOfTheDeviceId) {
    AbTest::IsOpenABTest = true;
    const struct {
        std::string deviceId;
        bool installed;
        std::string type;
        std::string version;
    } cases[] = {
        {"fa4e0000000000000000000000c0ffef", true, "a", "1401"},
        {"fa4e0000000000000000000000c0ffee", true, "b", "1400"},
        {"fa4e0000000000000000000000c0ffef", false, "c", "1402"},
    };
    for (const auto& [deviceId, installed, type, version] : cases) {
        // Clears the mark an earlier InstallInit left; otherwise the third case, which skips that
        // call, would still count as installed.
        prefs.DeleteAll();
        bridge.platform.deviceId = deviceId;
        if (installed) AbTest::InstallInit();
        // The id ending in c0ffef gives group a, c0ffee gives b, and c0ffef without InstallInit
        // gives c.
        AbTest::LoginInit();
        EXPECT_EQ(AbTest::ABTYPE, type) << deviceId;
        EXPECT_EQ(AbTest::confVersion, version) << deviceId;
    }
}

}  // namespace
}  // namespace tw::game
