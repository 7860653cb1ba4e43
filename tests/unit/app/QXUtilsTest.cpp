/*
 * Tests the device, network, rumble and consent helpers against the machine they run on. Where the
 * machine's state can't be known in advance, the tests check only that answers agree with each
 * other, and feed made-up interface lists or release texts to the desktop functions underneath for
 * exact results. The helpers keep static state, so the fixture resets them before and after each
 * test. Preferences are attached only by the test that needs a store.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/app/QXUtils.h"
#include "game/app/desktop/DesktopDeviceInfo.h"
#include "game/app/desktop/DesktopNetwork.h"
#include "game/app/desktop/DesktopRumble.h"

namespace tw::game {
namespace {

class QXUtilsTest : public ::testing::Test {
protected:
    // Log output is swallowed for the length of a test. The reset makes each test independent of
    // what ran before it.
    void SetUp() override {
        Log::SetSink([](std::string_view, std::string_view) {});
        QXUtils::ResetForTests();
    }
    void TearDown() override {
        QXUtils::ResetForTests();
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }
};

// True for empty text as well, so a caller that needs digits must check the length first.
bool IsHex(std::string_view text) { return text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos; }

TEST_F(QXUtilsTest, DeviceIdStaysTheSameAcrossCallsAndReopening) {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the folder name can be
    // read from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-qxutils-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::string id;
    {
        // The store lives in this block alone, so it is gone before the folder is opened again.
        // Preferences are detached first because they point at it.
        PrefStoreOpenResult opened = PrefStore::Open(folder);
        PlayerPrefs::Attach(&opened.store);
        id = QXUtils::GetDeviceUID();
        EXPECT_EQ(QXUtils::GetDeviceUID(), id);
        PlayerPrefs::Attach(nullptr);
    }
    // An assertion, not an expectation: with fewer than 6 characters the subtraction below would
    // wrap round and substr would throw.
    ASSERT_GE(id.size(), 6u);
    EXPECT_TRUE(IsHex(id.substr(id.size() - 6))) << id;

    // Resets the static state as a new run would find it, so the same id has to come back through
    // a fresh start and the reopened store.
    QXUtils::ResetForTests();
    PrefStoreOpenResult reopened = PrefStore::Open(folder);
    PlayerPrefs::Attach(&reopened.store);
    EXPECT_EQ(QXUtils::GetDeviceUID(), id);
    PlayerPrefs::Attach(nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(QXUtilsTest, ForcedOfflineAnswersNoNetworkUntilLifted) {
    QXUtils::SetForcedOffline(true);
    EXPECT_FALSE(QXUtils::IsNetworkAvailable());
    EXPECT_FALSE(QXUtils::IsWifiNetworkAvailable());

    QXUtils::SetForcedOffline(false);
    // The test machine may have any kind of connection, so no fixed answer is expected once the
    // override is lifted.
    const bool wifi = QXUtils::IsWifiNetworkAvailable();
    const bool network = QXUtils::IsNetworkAvailable();
    // Reads as "Wi-Fi implies network": only Wi-Fi true with network false fails.
    EXPECT_TRUE(!wifi || network) << "Wi-Fi without a network";
    EXPECT_EQ(network, desktop::ReachabilityOf(desktop::SystemInterfaceAddresses()).network);
}

TEST_F(QXUtilsTest, OnlyARoutableAddressOnALiveInterfaceCountsAsNetwork) {
    using Family = desktop::InterfaceAddress::Family;
    // Every case differs from the others only in these flags, and the interface name stays fixed
    // so that it cannot decide the result.
    auto address = [](bool up, bool running, bool loopback, Family family, bool linkLocal, bool wireless) {
        desktop::InterfaceAddress result;
        result.name = "if0";
        result.up = up;
        result.running = running;
        result.loopback = loopback;
        result.family = family;
        result.linkLocal = linkLocal;
        result.wireless = wireless;
        return result;
    };
    struct Case {
        const char* what;
        std::vector<desktop::InterfaceAddress> addresses;
        desktop::Reachability expected;
    };
    // The expected pair is network first, then Wi-Fi. The wireless case lists loopback ahead of
    // the real interface, so an unusable address must not end the search: the second entry still
    // has to give true for both.
    const std::vector<Case> cases = {
        {"nothing", {}, {false, false}},
        {"loopback only", {address(true, true, true, Family::IPv4, false, false)}, {false, false}},
        {"cable without carrier", {address(true, false, false, Family::IPv4, false, false)}, {false, false}},
        {"interface down", {address(false, false, false, Family::IPv4, false, true)}, {false, false}},
        {"link-local IPv6 only", {address(true, true, false, Family::IPv6, true, false)}, {false, false}},
        {"wired IPv4", {address(true, true, false, Family::IPv4, false, false)}, {true, false}},
        {"wired IPv6", {address(true, true, false, Family::IPv6, false, false)}, {true, false}},
        {"wireless",
         {address(true, true, true, Family::IPv4, false, false), address(true, true, false, Family::IPv4, false, true)},
         {true, true}},
    };
    for (const Case& test : cases) EXPECT_EQ(desktop::ReachabilityOf(test.addresses), test.expected) << test.what;
}

TEST_F(QXUtilsTest, DeviceFactsComeFromTheSystem) {
    EXPECT_FALSE(QXUtils::GetDerurerOZStyleDeviceType().empty());
    EXPECT_FALSE(QXUtils::GetDeviceOSFullname().empty());
    EXPECT_FALSE(QXUtils::GetChannelName().empty());
    EXPECT_FALSE(QXUtils::GetDeviceType().empty());

    // PRETTY_NAME wins when present; otherwise NAME and VERSION are joined with a space, as in
    // "Fedora 39 (Workstation)". Single and double quotes are removed, escaped quotes are
    // unescaped, and a text with none of these names gives an empty string.
    const std::vector<std::pair<const char*, const char*>> releases = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"# comment\nNAME=Fedora\nVERSION='39 (Workstation)'\n", "Fedora 39 (Workstation)"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"", "Say \"hi\""},
        {"ID=debian\n", ""},
    };
    for (const auto& [text, name] : releases) EXPECT_EQ(desktop::OsReleaseName(text), name) << text;
}

TEST_F(QXUtilsTest, RumbleWithoutAWindowOrGamepadDoesNothing) {
    // Zero and negative intensities are turned away before the game controller subsystem is
    // started, which the check after them confirms.
    EXPECT_EQ(desktop::PlayRumble(0), desktop::RumbleOutcome::Ignored);
    EXPECT_EQ(desktop::PlayRumble(-2), desktop::RumbleOutcome::Ignored);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "nothing asked for means nothing started";
    // Only Played is ruled out, because the other outcomes may depend on the machine. 9 stands for
    // a value above the usual ones, and must be handled without trouble too.
    for (int intensity : {1, 2, 3, 9}) {
        const desktop::RumbleOutcome outcome = desktop::PlayRumble(intensity);
        EXPECT_NE(outcome, desktop::RumbleOutcome::Played) << intensity;
        QXUtils::PlayUIImpactFeedback(intensity);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u) << "haptics must not start audio or video";

    // The positive intensities may have started the controller subsystem, and the reset has to
    // release it, or it would stay up for later tests.
    QXUtils::ResetForTests();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "the subsystem is let go";
}

TEST_F(QXUtilsTest, ConsentAnswerIsASettingWithTheDesktopDefault) {
    EXPECT_EQ(QXUtils::GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT);
    QXUtils::SetGDPRAdsConsentStatus(GDPRConsentStatus::NO_USER_CONSENT);
    EXPECT_EQ(QXUtils::GetGDPRAdsConsent(), GDPRConsentStatus::NO_USER_CONSENT);
    // Going back to the default shows that an answer set in one test does not reach the next.
    QXUtils::ResetForTests();
    EXPECT_EQ(QXUtils::GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT);
}

}  // namespace
}  // namespace tw::game
