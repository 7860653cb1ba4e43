/*
 * Maps the advert enumerations to the text used in tracking, logs and bridge tags. The views point
 * at string literals, so they stay valid for the whole run. The switches have no default, which
 * lets the compiler warn about an enumerator without a case; a value outside the list falls
 * through to the empty view.
 */
#include "game/ads/AdsTypes.h"

namespace tw::game {

std::string_view NameOf(EAdsType type) {
    switch (type) {
        case EAdsType::interstitial: return "interstitial";
        case EAdsType::rewardedVideo: return "rewardedVideo";
        case EAdsType::banner: return "banner";
    }
    return {};
}

// AdsManager sends the action's number to tracking, not this text.
std::string_view NameOf(EActionType action) {
    switch (action) {
        case EActionType::Play: return "Play";
        case EActionType::Finish: return "Finish";
        case EActionType::Fail: return "Fail";
        case EActionType::Click: return "Click";
    }
    return {};
}

std::string_view NameOf(EInserType type) {
    switch (type) {
        case EInserType::GameReplay: return "GameReplay";
        case EInserType::GameSuccess: return "GameSuccess";
        case EInserType::InGameReturn: return "InGameReturn";
        case EInserType::GameFail: return "GameFail";
    }
    // Reached by a value-initialised EInserType: its value is 0, and the enumerators start at 2.
    return {};
}

// The result is also the tag given to the bridge when a video is played, so changing a string here
// changes more than a label.
std::string_view NameOf(ERewardVideoType type) {
    switch (type) {
        case ERewardVideoType::InGameSkip: return "InGameSkip";
        case ERewardVideoType::FailSkip: return "FailSkip";
        case ERewardVideoType::ShopDiamond: return "ShopDiamond";
        case ERewardVideoType::OverDoubleDiamond: return "OverDoubleDiamond";
        case ERewardVideoType::OverOpenChest: return "OverOpenChest";
        case ERewardVideoType::OverTurntable: return "OverTurntable";
        case ERewardVideoType::TurntableTurnMore: return "TurntableTurnMore";
        case ERewardVideoType::SmalLevelRevive: return "SmalLevelRevive";
        case ERewardVideoType::KeyGet: return "KeyGet";
        case ERewardVideoType::LoginDouble: return "LoginDouble";
        case ERewardVideoType::LoginVideoGet: return "LoginVideoGet";
        case ERewardVideoType::OverThemeGet: return "OverThemeGet";
        case ERewardVideoType::UIThemeGet: return "UIThemeGet";
    }
    return {};
}

}  // namespace tw::game
