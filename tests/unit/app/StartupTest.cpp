/*
 * Runs the game's real start-up headless and checks what comes out of it: the application object,
 * language, consent, attribution, quitting, reminders and messages from the native side. Each test
 * sets its starting conditions first, such as saved data, consent status, environment or clock,
 * then calls Start and steps frames until the effect shows. Calls to the platform are recorded in
 * a list that the tests count by name, except in the reminder test, which installs the desktop
 * platform instead. Start may be called again in a test; it ends the running game and begins
 * another on the same saved data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/app/ApplicationScene.h"
#include "game/app/CrossPromoObject.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/ThemeManager.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPlatform.h"
#include "tests/unit/app/StartupScene.h"

namespace tw::game::test {
namespace {

using Startup = StartupScene;
using platform::ConsentStatus;

/// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value is copied before setenv, since the pointer from getenv may not stay valid once
    // the variable changes.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed, not left empty, because the two can mean
    // different things to a reader.
    ~ScopedEnvironment() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Borrowed, not copied: the name must outlive the object, as a string literal does.
    const char* m_name;
    // Empty when the variable did not exist.
    std::optional<std::string> m_old;
};

TEST_F(Startup, OneApplicationObjectBringsTheGameUpAndKeepsItAcrossTheLoad) {
    Start();
    GameObject* application = runtime->world().Find("_KTLibraryEngine_");
    ASSERT_NE(application, nullptr);
    auto* scene = application->GetComponent<ApplicationScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(QXApplication::AppInstance(), scene);
    EXPECT_EQ(runtime->targetFrameRate(), 60);
    for (const bool present :
         {application->GetComponent<QXSound2D>() != nullptr, application->GetComponent<AdsManager>() != nullptr,
          application->GetComponent<LevelDataManager>() != nullptr, application->GetComponent<SkinManager>() != nullptr,
          application->GetComponent<ThemeManager>() != nullptr}) {
        EXPECT_TRUE(present);
    }
    // Guards the call to front below, which is undefined on an empty list.
    ASSERT_GE(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls.front(), "Start(com.quillfen.tumblewick)") << "the bridge starts first";
    EXPECT_EQ(CallsNamed("AnnounceCallVersion"), 1);
    EXPECT_TRUE(GameServices::IsSignedIn());
    EXPECT_NE(runtime->world().Find(CrossPromoObject::kObjectName), nullptr);

    // The loading screen, and only it, moves on to the game scene, where the menu opens.
    ASSERT_GT(
        FramesUntil(600, [] { return UIManager::Instance && UIManager::Instance->GetOpenWindow(EUIName::MainMenu); }),
        0)
        << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(runtime->scenes().activeScene().buildIndex, kGameSceneIndex);
    // The same address, not just the same name, shows that the object itself came through and was
    // not made again.
    EXPECT_EQ(runtime->world().Find("_KTLibraryEngine_"), application) << "kept across the scene load";
    EXPECT_NE(runtime->world().Find(CrossPromoObject::kObjectName), nullptr);
}

TEST_F(Startup, AnyChineseDeviceLanguageBecomesChinese) {
    struct Case {
        const char* locale;
        const char* option;
        SystemLanguage expected;
    };
    // A language option decides over the device: "fr_FR" with "zh" gives Chinese and "zh_HK" with
    // "en" gives English. With no option the locale decides, where any "zh" region gives Chinese
    // and German falls back to English.
    for (const Case& each :
         {Case{"zh_TW.UTF-8", "", SystemLanguage::Chinese}, Case{"zh_CN.UTF-8", "", SystemLanguage::Chinese},
          Case{"fr_FR", "zh", SystemLanguage::Chinese}, Case{"zh_HK", "en", SystemLanguage::English},
          Case{"de_DE", "", SystemLanguage::English}}) {
        // Must be in place before Start, and goes back to the old value at the end of each round.
        const ScopedEnvironment language("LANGUAGE", each.locale);
        MessageTemplate::ResetForTests();
        Start(each.option);
        EXPECT_EQ(SettingReader<SettingAsset>::Asset().Language, each.expected) << each.locale << " " << each.option;
    }
    // The reminders' texts follow the language chosen last (English).
    EXPECT_EQ(MessageTemplate::TextOf(MessageTemplate::kThirdDay), "💖Just come to knock down all the dominos!");
}

TEST_F(Startup, AConsentTheServiceNeverLearnsEndsTheCheckAfterThreeMoreAsksInRealTime) {
    // Real time runs while a video holds the game's time at 0, so the check still ends.
    for (const float timeScale : {1.0f, 0.0f}) {
        // The status stays at this value for the whole round, so the check can end only by running
        // out of asks.
        platform.consentStatus = ConsentStatus::SDK_NOT_INITIALIZED;
        Start();
        Time::SetTimeScale(timeScale);
        EXPECT_FALSE(ApplicationScene::GetGDPRFinish());
        EXPECT_FALSE(UIManagerSeams::ConsentFinished()) << "the window manager waits on the check";
        const int frames = FramesUntil(300, [] { return ApplicationScene::GetGDPRFinish(); });
        // Three waits of 0.5 s at 1/60 s a frame.
        EXPECT_NEAR(frames, 90, 1) << "time scale " << timeScale;
        // The check counts as passed although no answer came, and the user is not recorded as one
        // from a consent region.
        EXPECT_TRUE(ApplicationScene::GDPRChecked);
        EXPECT_TRUE(UIManagerSeams::ConsentFinished());
        EXPECT_FALSE(GameData::GetGDPR_EUUser());
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(Startup, AConsentRegionUserIsSavedAndStaysOneOnLaterStarts) {
    // A refusal finishes the check but does not mark it as passed: finished and checked are two
    // separate flags. It also records the user as belonging to a consent region.
    platform.consentStatus = ConsentStatus::NO_USER_CONSENT;
    Start();
    EXPECT_TRUE(ApplicationScene::GetGDPRFinish()) << "a known answer needs no wait";
    EXPECT_FALSE(ApplicationScene::GDPRChecked);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_EUUser"), 1);

    // The second start now has consent, so the check passes, yet the saved region mark must not be
    // cleared by it.
    platform.consentStatus = ConsentStatus::HAS_USER_CONSENT;
    Start();
    EXPECT_TRUE(ApplicationScene::GDPRChecked);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_EUUser"), 1);
}

TEST_F(Startup, AnalyticsConsentOffStopsAttributionAtEveryStart) {
    // Not a consent-region user: the saved refusal alone decides.
    GameData::SetGDPR_Analytics(false);
    // The reset wipes the stopped state between starts, so each start has to stop attribution
    // again from the saved refusal.
    for (int start = 0; start < 2; ++start) {
        AttributionEventHelper::ResetForTests();
        Start();
        EXPECT_TRUE(AttributionEventHelper::IsStopped()) << "start " << start;
    }
    // The opposite case, which shows that the stop above came from the saved setting and not from
    // start-up itself.
    GameData::SetGDPR_Analytics(true);
    AttributionEventHelper::ResetForTests();
    Start();
    EXPECT_FALSE(AttributionEventHelper::IsStopped());
}

TEST_F(Startup, ASecondApplicationObjectIsRefusedAndDoesNotTakeOver) {
    Start();
    QXApplication* first = QXApplication::AppInstance();
    // Leaves only what the second object reports, so that the count of one below is exact.
    problems.clear();
    GameObject& second = runtime->world().CreateObject("Second");
    auto& refused = second.AddComponent<ApplicationScene>();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(), "KTLibrary: There can be only one instance for QXApplication.");
    EXPECT_EQ(QXApplication::AppInstance(), first);
    EXPECT_FALSE(refused.enabled());
    // The refused component must not add its companions; a second sound or advert component would
    // work beside the first.
    EXPECT_EQ(second.GetComponent<QXSound2D>(), nullptr);
    EXPECT_EQ(second.GetComponent<AdsManager>(), nullptr);

    // Gone, it leaves the first in charge.
    tw::Destroy(second);
    // The destruction is given a frame to take effect before the instance is checked.
    Frames(1);
    EXPECT_EQ(QXApplication::AppInstance(), first);
}

TEST_F(Startup, TheMenuKeyAsksToQuitOnceWhoeverElseListens) {
    // The level controller asks on its own when Escape goes up; the application object
    // then leaves Escape to it.
    enum class Level { Live, Stopped };
    struct Case {
        KeyCode key;
        Level level;
    };
    // Both keys are tried with the level controller running and disabled. Escape is the delicate
    // one: with both listeners live the count must still be one and not two, and with the
    // controller stopped it must not drop to zero.
    for (const Case& each : {Case{KeyCode::Menu, Level::Live}, Case{KeyCode::Escape, Level::Live},
                             Case{KeyCode::Menu, Level::Stopped}, Case{KeyCode::Escape, Level::Stopped}}) {
        Start();
        // The level controller exists only once the game scene has loaded, and the cases below
        // need it.
        ASSERT_GT(FramesUntil(600, [this] { return runtime->world().FindObjectOfType<GameManager>() != nullptr; }), 0);
        Frames(2);
        if (each.level == Level::Stopped) runtime->world().FindObjectOfType<GameManager>()->SetEnabled(false);
        // Drops the calls made during start-up, so the counts below concern the key alone.
        platform.calls.clear();
        input->QueueKey(each.key, true);
        Frames(1);
        EXPECT_EQ(CallsNamed("ConfirmQuit"), 0) << "a press alone does nothing";
        input->QueueKey(each.key, false);
        Frames(1);
        EXPECT_EQ(CallsNamed("ConfirmQuit"), 1)
            << "key " << static_cast<int>(each.key) << ", level " << static_cast<int>(each.level);
    }
}

TEST_F(Startup, LeavingTheGameSchedulesTheRemindersThroughThePlatform) {
    struct Case {
        const char* leftAt;
        const char* nextDayDue;
    };
    // These replace the recording platform for this test. The installation is declared last, so it
    // is removed before the two objects it was given.
    platform::DesktopPlatform desktop;
    platform::DesktopGameServices services;
    const BridgeInstallation installation(desktop, services);
    // A day after leaving at 23:30 is too late in the evening and is moved to 22:00 that day. A
    // day after 03:00 falls in the night and is moved back to 22:00 the evening before, which is
    // still the 23rd. A day after noon is kept as it is.
    for (const Case& each : {Case{"2026-12-23T23:30:00+01:00", "2026-12-24T22:00:00+01:00"},
                             Case{"2026-12-23T03:00:00+01:00", "2026-12-23T22:00:00+01:00"},
                             Case{"2026-12-23T12:00:00+01:00", "2026-12-24T12:00:00+01:00"}}) {
        const auto left = WallClock::ParseIso8601(each.leftAt);
        const auto due = WallClock::ParseIso8601(each.nextDayDue);
        ASSERT_TRUE(left && due);
        // The clock is fixed before Start, and the offset goes with the instant because the 22:00
        // rule is about local time, not UTC.
        WallClock::Set(left->instant, nullptr, left->offsetMinutes);
        Start("zh");
        Frames(1);
        // Losing focus is what sets the reminders, and gaining it again further down clears them,
        // so each round begins with none pending.
        runtime->SetApplicationFocus(false);
        const std::vector<platform::PendingReminder> pending = desktop.reminders().Pending();
        ASSERT_EQ(pending.size(), 7u) << each.leftAt;
        const int64_t dueSeconds =
            std::chrono::duration_cast<std::chrono::seconds>(due->instant.time_since_epoch()).count();
        EXPECT_EQ(pending.front().dueUnixSeconds, dueSeconds) << each.leftAt;
        EXPECT_EQ(pending.front().text, "◎嗨朋友，让我们一起用球打倒多米诺吧！");
        EXPECT_EQ(pending.front().sound, "notifi.mp3");

        runtime->SetApplicationFocus(true);
        EXPECT_TRUE(desktop.reminders().Pending().empty()) << "back in the game, none is left";
    }
    // The runtime belongs to the fixture and would outlive the local platform and bridge, so the
    // game is ended while they still exist.
    Stop();
}

TEST_F(Startup, TheNativeSideReachesTheGameThroughTheApplicationObject) {
    Start();
    Frames(1);
    // Declared before the subscriptions, whose handlers write to it, so it is destroyed after
    // them.
    std::vector<std::string> heard;
    Subscription messages = QXUtils::onNativeMessage.Subscribe([&](const std::string& text) { heard.push_back(text); });
    Subscription background =
        QXApplication::onApplicationDidEnterBackground.Subscribe([&] { heard.emplace_back("background"); });
    Subscription foreground =
        QXApplication::onApplicationWillEnterForeground.Subscribe([&] { heard.emplace_back("foreground"); });
    // The text must arrive whole: the part after the bar is not split off on the way to the
    // listeners.
    QXApplication::AppInstance()->Native_Callback("onInterstitialStart|placement 1");
    runtime->SetApplicationPause(true);
    runtime->SetApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"onInterstitialStart|placement 1", "background", "foreground"}));
}

}  // namespace
}  // namespace tw::game::test
