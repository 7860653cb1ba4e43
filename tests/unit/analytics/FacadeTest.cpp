/*
 * Tests the path of analytics events from the game's calls to the local logs of two services,
 * attribution and social. EventTrackingHelper and GameData send to both, but each service has its
 * own conditions: attribution depends on the consent at the start of the run and on not having
 * been stopped, while social drops what comes before its initialisation is finished. StartRun
 * plays one start of the game. The saved data and the logs stay in the test's folder across runs,
 * so expected lists grow from one start to the next.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "FacadeTestScene.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/FacadeConfig.h"

namespace tw::game::test {
namespace {

using Facade = FacadeTestScene;

constexpr const char* kAttributionLog = AttributionEventHelper::kLogFileName;
constexpr const char* kSocialLog = SocialService::kLogFileName;

/// The social log's events without the activations each start reports.
Names WithoutActivations(Names names) {
    // `names` is a copy, so the caller's list keeps its activations.
    std::erase(names, SocialService::kAppActivationEvent);
    return names;
}

TEST_F(Facade, DayThreeIsRetainedOnceAndDayTwoNotAtAll) {
    struct Start {
        const char* localNow;
        Names delivered;  ///< everything either service has delivered by then
    };
    // The first login is day zero, which makes the 16th day two and the 17th day three. The start
    // at 09:00 on the 17th is only 71 hours after the first one, so local dates are what count,
    // not full days of 24 hours.
    const std::vector<Start> starts = {
        {"2026-03-14T10:00:00+01:00", {}},
        {"2026-03-16T10:00:00+01:00", {}},
        {"2026-03-17T09:00:00+01:00", {"D3_retained"}},
        {"2026-03-17T21:00:00+01:00", {"D3_retained"}},
    };
    for (const Start& start : starts) {
        SetLocalClock(start.localNow);
        StartRun();
        EXPECT_EQ(LoggedEvents(kAttributionLog), start.delivered) << start.localNow;
        EXPECT_EQ(WithoutActivations(LoggedEvents(kSocialLog)), start.delivered) << start.localNow;
    }
    // The flag is saved under the event's own name, and it is what keeps the second start on the
    // 17th silent.
    EXPECT_EQ(PlayerPrefs::GetInt("D3_retained"), 1);
}

TEST_F(Facade, VideoMilestonesOnlyOnTheThirdFifthAndSeventhStart) {
    SetLocalClock("2026-03-14T10:00:00+01:00");
    StartRun();
    Names expected;
    for (int start = 1; start <= 9; ++start) {
        // Each call counts one more video. The third adds "watchrewarded_3times", the fourth
        // leaves the list as it was, and after the seventh nothing more is added.
        GameData::Track_AF_WatchVideoTimes();
        if (start == 3 || start == 5 || start == 7) {
            expected.push_back("watchrewarded_" + std::to_string(start) + "times");
        }
        EXPECT_EQ(LoggedEvents(kAttributionLog), expected) << "video " << start;
        EXPECT_EQ(WithoutActivations(LoggedEvents(kSocialLog)), expected) << "video " << start;
    }
}

TEST_F(Facade, LevelIndex64OnAFreshInstallationSendsTheThreeLevelEventsInOrder) {
    SetLocalClock("2026-03-14T10:00:00+01:00");
    StartRun();
    // The event names carry the level number, one above the index: 15 gives lvl16, 36 gives lvl37
    // and 64 gives lvl65. A jump past several thresholds sends all of them, lowest first.
    GameData::SetLevelIndex(64);
    const Names levels = {"lvl16_achieved", "lvl37_achieved", "lvl65_achieved"};
    EXPECT_EQ(LoggedEvents(kAttributionLog), levels);
    EXPECT_EQ(WithoutActivations(LoggedEvents(kSocialLog)), levels);
    for (const std::string& flag : levels) EXPECT_EQ(PlayerPrefs::GetInt(flag), 1) << flag;
}

TEST_F(Facade, AMilestoneFlagCountsAsSentUnlessItIsZero) {
    SetLocalClock("2026-03-14T10:00:00+01:00");
    StartRun();
    // Index 36 reaches both the lvl16 and the lvl37 threshold. The flag holds 2 instead of the
    // usual 1, so a check for exactly 1 would send lvl16 again.
    PlayerPrefs::SetInt("lvl16_achieved", 2);
    GameData::SetLevelIndex(36);
    EXPECT_EQ(LoggedEvents(kAttributionLog), Names{"lvl37_achieved"});
}

TEST_F(Facade, AnalyticsConsentOffAtStartKeepsTheRunFromTheAttributionService) {
    SetLocalClock("2026-03-14T10:00:00+01:00");
    GameData::SetGDPR_EUUser(1);
    // The run takes over the consent while it starts, so it has to be saved before StartRun.
    GameData::SetGDPR_Analytics(false);
    StartRun();
    EventTrackingHelper::TrackEvent("click banner");
    GameData::SetLevelIndex(15);
    EXPECT_TRUE(LoggedEvents(kAttributionLog).empty());
    EXPECT_EQ(WithoutActivations(LoggedEvents(kSocialLog)), (Names{"click banner", "lvl16_achieved"}));

    // Consent given later in the run changes nothing until the next run.
    GameData::SetGDPR_Analytics(true);
    EventTrackingHelper::TrackEvent("click inter");
    EXPECT_TRUE(LoggedEvents(kAttributionLog).empty());
    // The new run takes over the consent given above, but what the first run held back is not sent
    // afterwards: the log begins with the next event.
    StartRun();
    EventTrackingHelper::TrackEvent("click rewarded");
    EXPECT_EQ(LoggedEvents(kAttributionLog), Names{"click rewarded"});
}

TEST_F(Facade, StoppingInTheMiddleOfARunDeliversNothingAfterwards) {
    SetLocalClock("2026-03-14T10:00:00+01:00");
    StartRun();
    EventTrackingHelper::TrackEvent("GDPR Accept Advertising");
    AttributionEventHelper::StopTracking();
    EventTrackingHelper::TrackEvent("click banner");
    // A second Init within the run does not undo the stop, so "click inter" reaches the social log
    // alone.
    AttributionEventHelper::Init("", "com.quillfen.tumblewick");
    EventTrackingHelper::TrackEvent("click inter");
    EXPECT_EQ(LoggedEvents(kAttributionLog), Names{"GDPR Accept Advertising"});
    EXPECT_EQ(WithoutActivations(LoggedEvents(kSocialLog)),
              (Names{"GDPR Accept Advertising", "click banner", "click inter"}));
}

TEST_F(Facade, TheSocialServiceInitialisesOnTheNextFrameAndDropsWhatCameBefore) {
    GameObject& application = runtime.world().CreateObject("Application");
    application.AddComponent<SocialEventHelper>();
    EventTrackingHelper::TrackEvent("GDPR Not Accept ");
    // The first frame lets the helper start the initialisation and the second finishes it. The
    // events sent before either frame are lost to the social service, while the attribution log
    // gets all three.
    Frames(1);
    EXPECT_FALSE(UIManagerSeams::SocialSdkInitialised()) << "the helper has started it, it has not finished";
    EventTrackingHelper::TrackEvent("GDPR Close Game");
    Frames(1);
    EXPECT_TRUE(UIManagerSeams::SocialSdkInitialised());
    EventTrackingHelper::TrackEvent("click banner");

    EXPECT_EQ(LoggedEvents(kAttributionLog), (Names{"GDPR Not Accept ", "GDPR Close Game", "click banner"}));
    EXPECT_EQ(LoggedEvents(kSocialLog), (Names{SocialService::kAppActivationEvent, "click banner"}));
    // Counts the diagnostic lines that hold both the reason and the event's name, so a drop of
    // some other event is not mistaken for this one.
    const auto dropped = [this](const std::string& name) {
        return std::ranges::count_if(diagnostics, [&](const std::string& line) {
            return line.find("not initialised") != std::string::npos && line.find(name) != std::string::npos;
        });
    };
    EXPECT_EQ(dropped("GDPR Close Game"), 1);
    EXPECT_EQ(dropped("click banner"), 0);
}

TEST_F(Facade, TheServiceStartsOncePerRunAndActivationsNeedIt) {
    // This comes before the service has started and leaves nothing in the log. Of the two
    // activations expected below, one comes from the finished initialisation and one from the call
    // after the second helper.
    SocialEventHelper::TrackAppActivateEvent();
    runtime.world().CreateObject("First").AddComponent<SocialEventHelper>();
    Frames(2);
    // The first scene loaded again places a second helper: it starts nothing.
    runtime.world().CreateObject("Again").AddComponent<SocialEventHelper>();
    Frames(2);
    SocialEventHelper::TrackAppActivateEvent();  // the game resumed
    EXPECT_EQ(LoggedEvents(kSocialLog),
              (Names{SocialService::kAppActivationEvent, SocialService::kAppActivationEvent}));
}

TEST_F(Facade, TheStandardFormsUseEachServicesNamesAndParameters) {
    SocialService::BeginInitialisation(nullptr);
    SocialService::FinishInitialisation();
    EventTrackingHelper::TrackLevelAchieved(12);
    EventTrackingHelper::TrackTutorialComplete();
    EventTrackingHelper::TrackEvent("share", EventParameters{{"where", "menu"}});

    // What one service's log should hold: the two standard events under that service's own names,
    // the free event under its given name, and the key that carries the level.
    struct Expected {
        const char* log;
        Names events;
        const char* levelParameter;
    };
    for (const Expected& expected :
         {Expected{
              kAttributionLog,
              {AttributionEventHelper::kLevelAchievedEvent, AttributionEventHelper::kTutorialCompletionEvent, "share"},
              AttributionEventHelper::kLevelParameter},
          Expected{kSocialLog,
                   {SocialEventHelper::kLevelAchievedEvent, SocialEventHelper::kTutorialCompletionEvent, "share"},
                   SocialEventHelper::kLevelParameter}}) {
        const std::vector<nlohmann::json> lines = LogLines(expected.log);
        EXPECT_EQ(LoggedEvents(expected.log), expected.events) << expected.log;
        // The lines are indexed below, so a short log has to end the test here.
        ASSERT_EQ(lines.size(), 3u) << expected.log;
        // The level is written as text, "12" and not the number 12.
        EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{expected.levelParameter, "12"}})) << expected.log;
        // An event without parameters still has the field, as an empty object.
        EXPECT_EQ(lines[1]["parameters"], nlohmann::json::object()) << expected.log;
        EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"where", "menu"}})) << expected.log;
    }
}

TEST_F(Facade, TheConfiguredKeysAreReadButNeverLogged) {
    constexpr const char* kKey = "Zq8rT2mLk4VbN7xWc1PdE3";
    // The text mixes a comment, section headings and equals signs with and without spaces around
    // them, so the exact comparisons below also show that the spaces are trimmed.
    folder.Write(FacadeConfig::kFileName,
                 "# publisher account\n[attribution]\nattribution_developer_key = " + std::string(kKey) +
                     "\n[social]\nsocial_application_id=4815162342\nsocial_client_token = 0f9e8d7c\n");
    const FacadeConfig config = FacadeConfig::ReadFromDataFolder();
    EXPECT_EQ(config.attributionDeveloperKey, kKey);
    EXPECT_EQ(config.socialApplicationId, "4815162342");
    EXPECT_EQ(config.socialClientToken, "0f9e8d7c");

    SetLocalClock("2026-03-14T10:00:00+01:00");
    StartRun();
    EventTrackingHelper::TrackEvent("click banner");
    // The fixture collects messages from its constructor on, so the search covers the reading of
    // the configuration as well as the run and its event.
    for (const std::string& line : diagnostics) {
        for (const char* secret : {kKey, "4815162342", "0f9e8d7c"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_EQ(AttributionEventHelper::ApplicationId(), "com.quillfen.tumblewick");
}

// The folder holds no configuration file here. Reading it must still give a result instead of
// failing, and the local logs must not depend on the keys.
TEST_F(Facade, WithoutAConfigurationEverythingIsEmptyAndTheLogsAreStillWritten) {
    EXPECT_EQ(FacadeConfig::ReadFromDataFolder().attributionDeveloperKey, "");
    SetLocalClock("2026-03-14T10:00:00+01:00");
    StartRun();
    EventTrackingHelper::TrackEvent("click banner");
    EXPECT_EQ(LoggedEvents(kAttributionLog), Names{"click banner"});
    EXPECT_EQ(WithoutActivations(LoggedEvents(kSocialLog)), Names{"click banner"});
}

}  // namespace
}  // namespace tw::game::test
