/*
 * Drives the level controller's advert base in a headless world and counts the calls that reach
 * the fake platform. A banner must appear at once and come back after the service drops it, an
 * interstitial needs a loaded advert, and the quit question waits for the back key's release. Time
 * passes only through the frames the tests run.
 */
#include "AdsTestScene.h"
#include "engine/ui/InterfaceInput.h"
#include "game/ads/PBase.h"
#include "game/sound/Common.h"

namespace tw::game::test {
namespace {

/// The level controller's advert base with nothing of its own.
class PlainBase : public PBase {
    TW_COMPONENT(PlainBase)
};

using Banner = AdsTestScene;

TEST_F(Banner, TheBaseKeepsABannerAtItsPlaceThroughCommon) {
    GameObject& level = runtime.world().CreateObject("Level");
    level.AddComponent<PlainBase>().mAdPos = AdsPosition::Top;
    EXPECT_EQ(Common::GetAdsLastPos(), AdsPosition::Bottom) << "before any banner";
    Frames(1);
    EXPECT_EQ(Calls("ShowBanner(, Top)"), 1) << "checked at once";
    EXPECT_EQ(Common::GetAdsLastPos(), AdsPosition::Top);
    EXPECT_TRUE(Common::IsAdsReallyVisible());

    // 150 frames of 1/60 second are 2.5 seconds, so at least one two-second check falls inside and
    // must find nothing to do.
    Frames(150);
    EXPECT_EQ(Calls("ShowBanner(, Top)"), 1) << "a visible banner is left alone";
    platform.bannerVisible = false;  // the service dropped it
    EXPECT_FALSE(Common::IsAdsReallyVisible());
    // 120 frames are two seconds, one full interval, so a check falls inside wherever the last one
    // was.
    Frames(120);
    EXPECT_EQ(Calls("ShowBanner(, Top)"), 2) << "brought back within one two-second check";
}

TEST_F(Banner, AnInterstitialShowsOnlyWhenOneIsLoaded) {
    Common::ShowInterstitial();
    EXPECT_EQ(Calls("ShowInterstitial()"), 0);
    platform.interstitialReady = true;
    Common::ShowInterstitial();
    EXPECT_EQ(Calls("ShowInterstitial()"), 1);
}

TEST_F(Banner, ReleasingTheBackKeyAsksOnceWhetherToQuit) {
    // The interface hears the back key too, as in the game; the question comes only
    // from the level controller's base.
    InterfaceInput interface(runtime.world(), input);
    runtime.AddSystem(interface);
    int backPresses = 0;
    Subscription listening = interface.OnBackPressed.Subscribe([&] { ++backPresses; });
    runtime.world().CreateObject("Level").AddComponent<PlainBase>();
    Frames(1);
    input.QueueKey(KeyCode::Escape, true);
    Frames(3);
    EXPECT_EQ(Calls("ConfirmQuit()"), 0) << "held, not yet released";
    input.QueueKey(KeyCode::Escape, false);
    Frames(3);
    EXPECT_EQ(Calls("ConfirmQuit()"), 1);
    EXPECT_EQ(backPresses, 1);
    // The fixture's runtime outlives this local system, so it is taken out before `interface` goes
    // out of scope.
    runtime.RemoveSystem(interface);
}

}  // namespace
}  // namespace tw::game::test
