/*
 * Checks how the desktop platform decides on consent for adverts from a settings file and a switch
 * that overrides its region. Outside the region the answer is consent, inside it depends on
 * whether consent was given, and an unknown region or a corrupt file answers SDK_NOT_INITIALIZED.
 * The tests write consent.ini into a temporary folder that also holds the preference store, then
 * ask a freshly made platform. A new platform stands for a new run of the game, so what it knows
 * must come from disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "platform/desktop/DesktopPlatform.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

class DesktopConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](std::string_view level, std::string_view message) {
            // Debug lines are left out, so the tests can count the messages that matter and demand
            // an empty log.
            if (level != "debug") m_log.push_back(std::string(level) + ": " + std::string(message));
        });
        PlayerPrefs::Attach(&m_store);
    }
    void TearDown() override {
        // Detached here, before m_store is destroyed with the other members.
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }

    test::TemporaryFolder m_folder{"tw-consent"};
    // Opened on the folder's path, so the folder must be declared first; it then also outlasts the
    // store.
    PrefStore m_store = PrefStore::Open(m_folder.path()).store;
    std::vector<std::string> m_log;
};

TEST_F(DesktopConsentTest, TheSwitchGoesBeforeTheSettingsFile) {
    struct Case {
        const char* what;
        // Without a value there is no file at all, which differs from an empty one. An absent
        // region likewise means the switch was not given, which differs from Unknown.
        std::optional<std::string> file;
        std::optional<ConsentRegion> region;
        ConsentStatus expected;
    };
    // The switch replaces the region alone. With "consent=yes" in the file and the switch set to
    // Inside, the file's consent still counts. A corrupt file yields no usable region, but a
    // switch can still settle the answer.
    const std::vector<Case> cases = {
        {"no file, no switch", std::nullopt, std::nullopt, ConsentStatus::HAS_USER_CONSENT},
        {"file: in the region", "region=yes\n", std::nullopt, ConsentStatus::NO_USER_CONSENT},
        {"file: in the region, consent given", "region = yes\nconsent = yes\n", std::nullopt,
         ConsentStatus::HAS_USER_CONSENT},
        {"file: outside", "# written by hand\nregion=no\n", std::nullopt, ConsentStatus::HAS_USER_CONSENT},
        {"file: unknown", "region=unknown\n", std::nullopt, ConsentStatus::SDK_NOT_INITIALIZED},
        {"switch yes", std::nullopt, ConsentRegion::Inside, ConsentStatus::NO_USER_CONSENT},
        {"switch no over a file saying yes", "region=yes\n", ConsentRegion::Outside, ConsentStatus::HAS_USER_CONSENT},
        {"switch unknown", "region=no\n", ConsentRegion::Unknown, ConsentStatus::SDK_NOT_INITIALIZED},
        {"switch yes keeps the file's consent", "consent=yes\n", ConsentRegion::Inside,
         ConsentStatus::HAS_USER_CONSENT},
        {"corrupt file", "region=maybe\n", std::nullopt, ConsentStatus::SDK_NOT_INITIALIZED},
        {"corrupt file, switch decides", "\x01\x02garbage", ConsentRegion::Outside, ConsentStatus::HAS_USER_CONSENT},
    };
    for (const Case& test : cases) {
        // Removes the previous case's file, so cases that have none do not inherit it.
        std::filesystem::remove(m_folder.folder() / "consent.ini");
        if (test.file) m_folder.Write("consent.ini", *test.file);
        // A new platform for each case, so no region or consent carries over from the one before.
        DesktopPlatform platform;
        if (test.region) platform.SetConsentRegion(*test.region);
        EXPECT_EQ(platform.AdvertConsentStatus(), test.expected) << test.what;
    }
    EXPECT_EQ(ConsentRegionNamed("yes"), ConsentRegion::Inside);
    EXPECT_EQ(ConsentRegionNamed("no"), ConsentRegion::Outside);
    EXPECT_EQ(ConsentRegionNamed("unknown"), ConsentRegion::Unknown);
    // An empty name is no region at all and must not be confused with the valid name "unknown".
    EXPECT_EQ(ConsentRegionNamed(""), std::nullopt);
}

TEST_F(DesktopConsentTest, ACorruptFileIsLoggedOnceAndAnswersUnknown) {
    // The first line alone would give NO_USER_CONSENT. One line that cannot be read spoils the
    // whole file, so the region above it is not used either.
    m_folder.Write("consent.ini", "region=yes\nthis is not a setting\n");
    DesktopPlatform platform;
    // Asking four times must give the same answer and a single message, as a game may ask again
    // and again.
    for (int ask = 0; ask < 4; ++ask) EXPECT_EQ(platform.AdvertConsentStatus(), ConsentStatus::SDK_NOT_INITIALIZED);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("consent.ini"), std::string::npos) << m_log[0];
}

TEST_F(DesktopConsentTest, ConsentPassedOnInTheRegionIsKeptForLaterRuns) {
    m_folder.Write("consent.ini", "region=yes\n");
    {
        // The block ends this platform's life before the next is made, so the consent can only
        // have come through the disk.
        DesktopPlatform platform;
        EXPECT_EQ(platform.AdvertConsentStatus(), ConsentStatus::NO_USER_CONSENT);
        platform.PassAdvertConsent(true);
        EXPECT_EQ(platform.AdvertConsentStatus(), ConsentStatus::HAS_USER_CONSENT);
    }
    DesktopPlatform later;
    EXPECT_EQ(later.AdvertConsentStatus(), ConsentStatus::HAS_USER_CONSENT);
    later.PassAdvertConsent(false);
    // With the region lost along with the consent, the answer would be HAS_USER_CONSENT, as with
    // no file. This answer shows that region=yes was kept when the file was rewritten.
    EXPECT_EQ(DesktopPlatform().AdvertConsentStatus(), ConsentStatus::NO_USER_CONSENT) << "the region stays";
    EXPECT_TRUE(m_log.empty());
}

}  // namespace
}  // namespace tw::platform
