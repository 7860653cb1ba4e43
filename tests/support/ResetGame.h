#pragma once
#include "game/ads/AdsManager.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/SocialEventHelper.h"
#include "game/bridge/GameServices.h"
#include "game/bridge/QXUtils.h"
#include "game/play/BallController.h"
#include "game/play/GameManager.h"
#include "game/play/IgnoreXAdaptive.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/sound/Common.h"
#include "game/sound/QXSound2D.h"
#include "game/sound/SoundTemplate.h"

namespace tw::test {

/// Puts every process-wide piece of the game's state back as a fresh process has it:
/// the bridge (the offline stand-in, no subscribers to its events), the sound
/// manager's cached switches, the sound ids, language and table, the saved data's
/// hooks, coin subscribers and A/B group, the analytics and advert records, the
/// advert rules' handlers and times, the skins' events and the play scene's hooks.
/// Engine state (the preference store, clocks, the random seed, resource roots, the
/// log sink) stays each fixture's own business.
inline void ResetGameState() {
    game::QXUtils::ResetForTests();
    game::AdsManager::ResetForTests();
    game::GameServices::ResetForTests();
    game::QXSound2D::ResetForTests();
    game::QXSound2D::OnMuteCallback.Clear();
    game::Common::ResetForTests();
    game::SoundTemplate::RestoreBuiltInTable();
    game::GameData::ResetForTests();
    game::EventTrackingHelper::ClearRecordedEvents();
    game::AttributionEventHelper::ResetForTests();
    game::SocialEventHelper::ResetForTests();
    game::SkinManager::OnSkinAdded.Clear();
    game::SkinManager::OnGetSkinTracked.Clear();
    game::GameManager::SetSoundPlayer(nullptr);
    game::GameManager::s_TimeHeldByWindow = false;
    game::BallController::SetMenuStart(nullptr);
    game::IgnoreXAdaptive::SetWindowManagerProbe(nullptr);
}

/// Calls ResetGameState when made and again when it goes. Every game fixture holds
/// one as its first member, so the state is fresh before anything else of the fixture
/// exists and nothing of the test (hooks capturing the fixture, installed fakes) is
/// left once it has gone. A FakeBridge, where the fixture installs fakes, comes after
/// it and before the runtime.
class FreshGameState {
public:
    FreshGameState() { ResetGameState(); }
    ~FreshGameState() { ResetGameState(); }
    FreshGameState(const FreshGameState&) = delete;
    FreshGameState& operator=(const FreshGameState&) = delete;
};

}  // namespace tw::test
