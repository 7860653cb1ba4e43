/*
 * Forwards the game's advert requests to QXUtils and keeps only the banner position last asked
 * for, which says nothing about whether a banner is on screen.
 */
#include "game/bridge/QXUtils.h"
#include "game/sound/Common.h"

namespace tw::game {

void Common::ShowInterstitial() {
    if (QXUtils::IsInterstitialReady()) QXUtils::CallAction_Void(QXUtils::ACTION_VOID_SHOW_INTERSTITIAL, "");
}

void Common::ShowBanner(AdsPosition adPos) {
    // Recorded before the request and whatever comes of it: GetAdsLastPos reports the place asked
    // for.
    s_lastAdPos = adPos;
    QXUtils::ShowAds("", QXUtils::ADSIZE_BANNER_AUTO, QXUtils::ADPOS_X_CENTER,
                     adPos == AdsPosition::Top ? QXUtils::ADPOS_Y_TOP : QXUtils::ADPOS_Y_BOTTOM);
}

AdsPosition Common::GetAdsLastPos() { return s_lastAdPos; }

bool Common::IsAdsReallyVisible() { return QXUtils::IsAdsVisible(); }

Vector2 Common::GetAdsRealSize() { return QXUtils::GetAdsRealSize(QXUtils::ADSIZE_BANNER_AUTO); }

void Common::ResetAdsForTests() { s_lastAdPos = AdsPosition::Bottom; }

}  // namespace tw::game
