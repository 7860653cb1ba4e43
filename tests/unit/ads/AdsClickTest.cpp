/*
 * Checks how an advert click reported by the platform becomes a log line, an advert record and
 * analytics events. One interstitial and one reward video are requested first, so that the click
 * records have a placement to name. The kinds are then raised in turn, and what each one left
 * behind is compared with its table row.
 */
#include <optional>
#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/SocialService.h"

namespace tw::game::test {
namespace {

using AdsClicks = AdsTestScene;

// An empty `record` marks a kind that is only logged; `event` is null then and must not be read.
struct Click {
    int action;
    std::optional<AdsRecord> record;
    const char* event;
};

TEST_F(AdsClicks, ClicksAreRecordedForTheLastPlacementOfTheirKind) {
    // The social service drops events that arrive before its initialisation has finished, so both
    // steps run before the first click.
    SocialService::BeginInitialisation(nullptr);
    SocialService::FinishInitialisation();
    platform.interstitialReady = true;
    platform.rewardVideoReady = true;
    // Interstitial requests are refused during the first ten seconds after start-up.
    Wait(10.0);
    ASSERT_TRUE(AdsManager::ShowInsertAds(EInserType::InGameReturn));
    ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::TurntableTurnMore, {}, {}));
    const std::vector<Click> clicks = {
        {1, Record("banner", 4, 1), "click banner"},
        {2, Record("interstitial", 4, static_cast<int>(EInserType::InGameReturn)), "click inter"},
        {3, Record("rewardedVideo", 4, static_cast<int>(ERewardVideoType::TurntableTurnMore)), "click rewarded"},
        {4, std::nullopt, nullptr},
    };
    for (const Click& click : clicks) {
        AdsTrackingSeam::ClearLoggedRecords();
        EventTrackingHelper::ClearRecordedEvents();
        platform.RaiseAdvertClicked(static_cast<platform::AdsKind>(click.action));
        const std::string line = "$$$$$===OnAdsClick: " + std::to_string(click.action);
        EXPECT_TRUE(Logged(line)) << line;
        if (click.record) {
            EXPECT_EQ(Records(), std::vector<AdsRecord>{*click.record}) << click.action;
            EXPECT_EQ(EventTrackingHelper::RecordedEvents(),
                      (std::vector<RecordedEvent>{{EventService::Attribution, click.event},
                                                  {EventService::SocialNetwork, click.event}}))
                << click.action;
        } else {
            EXPECT_TRUE(Records().empty()) << "an unknown click is only logged";
            EXPECT_TRUE(EventTrackingHelper::RecordedEvents().empty());
        }
    }
}

}  // namespace
}  // namespace tw::game::test
