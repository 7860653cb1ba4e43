#include "game/ads/PBase.h"

#include "engine/input/Input.h"
#include "engine/resources/PropertyReader.h"
#include "game/bridge/QXUtils.h"
#include "game/sound/Common.h"
#include "game/sound/QXSound2D.h"

namespace tw::game {

void ReadField(const PropertyReader& properties, std::string_view key, AdsPosition& position) {
    properties.ReadEnum(key, position, {"Top", "Bottom"});
}

void PBase::SuperStart() {
    // Game time: no banner check while a video stops the level.
    InvokeRepeating("OnBannerShow", 0.0f, kBannerCheckInterval, [this] { OnBannerShow(); });
}

void PBase::SuperDestroy() { QXSound2D::StopAllEffect(); }

void PBase::LateUpdate() {
    // The back key hands over to the platform, which asks whether to quit.
    if (Input::GetKeyUp(KeyCode::Escape)) QXUtils::CallAction_Void(QXUtils::ACTION_VOID_CONFIRM_QUIT, "");
}

void PBase::OnBannerShow() {
    if (!QXUtils::IsAdsVisible()) ShowBanner();
}

void PBase::ShowBanner() { Common::ShowBanner(mAdPos); }

void PBase::HideAds() { QXUtils::HideAds(); }

void PBase::RemoveBanner() { QXUtils::RemoveAds(); }

}  // namespace tw::game
