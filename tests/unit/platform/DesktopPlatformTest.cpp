/*
 * Exercises the desktop platform object and its helpers: device id, network state, system facts,
 * rumble, advert consent and game services. The device id depends on process-wide state, because
 * the platform finds its data folder through the store attached to PlayerPrefs, so a test attaches
 * a store before asking for the id. To prove that a value was saved, or that it was not, a test
 * builds a second platform, which starts without anything the first one holds in memory. Checks
 * that read the real machine compare relations or ask for non-empty answers, since the values
 * differ between machines.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "platform/desktop/DesktopDeviceInfo.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopRumble.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](std::string_view, std::string_view) {});
    }
    void TearDown() override {
        // The attached stores are locals of the test bodies, so the global pointer has to be
        // cleared before another test could follow it.
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }
};

// Empty text passes as well, so a check for a whole id also needs its length, 32 digits.
bool IsLowerHex(std::string_view text) { return text.find_first_not_of("0123456789abcdef") == std::string_view::npos; }

TEST_F(DesktopPlatformTest, DeviceIdIsMadeOnceAndKeptBesideThePrefs) {
    test::TemporaryFolder folder("tw-device-id");
    std::string id;
    {
        PrefStoreOpenResult opened = PrefStore::Open(folder.path());
        PlayerPrefs::Attach(&opened.store);
        DesktopPlatform platform;
        id = platform.DeviceId();
        EXPECT_EQ(platform.DeviceId(), id);
        // Detach while the store is still alive: it is destroyed at the closing brace.
        PlayerPrefs::Attach(nullptr);
    }
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsLowerHex(id)) << id;
    EXPECT_TRUE(std::filesystem::exists(folder.folder() / "device-id"));

    PrefStoreOpenResult reopened = PrefStore::Open(folder.path());
    PlayerPrefs::Attach(&reopened.store);
    EXPECT_EQ(DesktopPlatform().DeviceId(), id) << "a later run reads the same file";

    // An unreadable file is moved aside, not overwritten.
    std::ofstream(folder.folder() / "device-id") << "not an id!\n";
    // The temporary stream closes at the end of its own statement, so the bad text is on disk
    // before this new platform reads the file.
    const std::string replacement = DesktopPlatform().DeviceId();
    EXPECT_NE(replacement, id);
    EXPECT_TRUE(IsLowerHex(replacement));
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("device-id.unreadable")) ++asideFiles;
    }
    EXPECT_EQ(asideFiles, 1);
}

TEST_F(DesktopPlatformTest, DeviceIdWithoutADataFolderLastsForTheObject) {
    PrefStore memory = PrefStore::InMemory();
    PlayerPrefs::Attach(&memory);
    DesktopPlatform platform;
    const std::string id = platform.DeviceId();
    EXPECT_EQ(platform.DeviceId(), id);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(DesktopPlatform().DeviceId(), id) << "nothing on disk to share";
}

TEST_F(DesktopPlatformTest, ForcedOfflineAnswersNoNetworkUntilLifted) {
    DesktopPlatform platform;
    platform.SetForcedOffline(true);
    EXPECT_FALSE(platform.IsNetworkAvailable());
    EXPECT_FALSE(platform.IsWifiAvailable());

    platform.SetForcedOffline(false);
    // The machine may or may not be online, so the test checks a relation: Wi-Fi true with network
    // false is the one combination that fails.
    const bool wifi = platform.IsWifiAvailable();
    const bool network = platform.IsNetworkAvailable();
    EXPECT_TRUE(!wifi || network) << "Wi-Fi without a network";
    EXPECT_EQ(network, ReachabilityAt().network);
}

TEST_F(DesktopPlatformTest, ForcedOnlineAnswersAWiredNetworkUnlessForcedOffline) {
    DesktopPlatform platform;
    platform.SetForcedOnline(true);
    EXPECT_TRUE(platform.IsNetworkAvailable());
    EXPECT_FALSE(platform.IsWifiAvailable());
    // Forced online is still set here, which shows that forced offline wins when both are on.
    platform.SetForcedOffline(true);
    EXPECT_FALSE(platform.IsNetworkAvailable());
}

TEST_F(DesktopPlatformTest, DeviceFactsComeFromTheSystem) {
    DesktopPlatform platform;
    EXPECT_FALSE(platform.DeviceModel().empty());
    EXPECT_FALSE(platform.OperatingSystem().empty());
    EXPECT_EQ(platform.Channel(), "desktop");
    EXPECT_EQ(platform.DeviceType(), "Desktop");

    // PRETTY_NAME is preferred over NAME. Without it NAME and VERSION are joined by a space, so
    // Fedora and '39 (Workstation)' give "Fedora 39 (Workstation)". Either kind of quote is
    // stripped, escaped quotes are unescaped, comment lines are skipped, and a text with neither
    // name gives an empty result.
    const std::vector<std::pair<const char*, const char*>> releases = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"# comment\nNAME=Fedora\nVERSION='39 (Workstation)'\n", "Fedora 39 (Workstation)"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"", "Say \"hi\""},
        {"ID=debian\n", ""},
    };
    for (const auto& [text, name] : releases) EXPECT_EQ(OsReleaseName(text), name) << text;
}

TEST_F(DesktopPlatformTest, RumbleWithoutAWindowOrGamepadDoesNothing) {
    {
        // The inner scope destroys both the rumble object and the platform before the last check,
        // which expects the controller subsystem to be stopped again.
        DesktopRumble rumble;
        EXPECT_EQ(rumble.Play(0), RumbleOutcome::Ignored);
        EXPECT_EQ(rumble.Play(-2), RumbleOutcome::Ignored);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "nothing asked for means nothing started";
        DesktopPlatform platform;
        for (int intensity : {1, 2, 3, 9}) {
            EXPECT_NE(rumble.Play(intensity), RumbleOutcome::Played) << intensity;
            platform.PlayImpact(intensity);
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u) << "haptics must not start audio or video";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "the subsystem is let go with its owners";
}

// The simulated adverts have their own tests (DesktopAdvertsTest).
TEST_F(DesktopPlatformTest, ConsentIsASettingWithTheDesktopDefault) {
    DesktopPlatform platform;
    EXPECT_EQ(platform.AdvertConsentStatus(), ConsentStatus::HAS_USER_CONSENT);
    platform.SetAdvertConsentStatus(ConsentStatus::NO_USER_CONSENT);
    EXPECT_EQ(platform.AdvertConsentStatus(), ConsentStatus::NO_USER_CONSENT);
    EXPECT_EQ(DesktopPlatform().AdvertConsentStatus(), ConsentStatus::HAS_USER_CONSENT) << "each its own setting";

    EXPECT_EQ(platform.PassedAdvertConsent(), std::nullopt);
    platform.PassAdvertConsent(false);
    // An empty optional does not equal false, so this also proves that a refusal is kept apart
    // from never having passed an answer.
    EXPECT_EQ(platform.PassedAdvertConsent(), false);
}

TEST_F(DesktopPlatformTest, ScoresAreKeptInMemoryOnlyWhileSignedIn) {
    DesktopGameServices services;
    services.ReportScore("LBPLAYS00000000000", 1);
    EXPECT_TRUE(services.ReportedScores().empty()) << "dropped before sign-in";
    EXPECT_TRUE(services.SignIn());
    EXPECT_TRUE(services.IsSignedIn());
    services.ReportScore("LBPLAYS00000000000", 2);
    services.SignOut();
    services.ReportScore("LBPLAYS00000000000", 3);
    // Scores 1, 2 and 3 are reported before, during and after the sign-in. Only 2 is kept, and
    // signing out does not erase it.
    EXPECT_EQ(services.ReportedScores(), (std::vector<ReportedScore>{{"LBPLAYS00000000000", 2}}));
}

}  // namespace
}  // namespace tw::platform
