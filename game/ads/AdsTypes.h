#pragma once
#include <string_view>

namespace tw::game {

// The advert enumerations. Their names are what the tracking service receives, and a
// rewarded video's placement name is also its tag at the bridge.

enum class EAdsType { interstitial = 0, rewardedVideo = 1, banner = 2 };

enum class EActionType { Play = 1, Finish = 2, Fail = 3, Click = 4 };

/// Where an interstitial was asked for.
enum class EInserType {
    GameReplay = 2,    ///< the replay button of the in-game panel
    GameSuccess = 5,   ///< the result screen after a win
    InGameReturn = 6,  ///< the return-to-menu button of the in-game panel
    GameFail = 7,      ///< the result screen after a loss
};

/// Where a rewarded video was asked for.
enum class ERewardVideoType {
    InGameSkip = 1,
    FailSkip = 2,
    ShopDiamond = 3,
    OverDoubleDiamond = 4,
    OverOpenChest = 5,
    OverTurntable = 6,
    TurntableTurnMore = 7,
    SmalLevelRevive = 8,
    KeyGet = 9,
    LoginDouble = 10,
    LoginVideoGet = 11,
    OverThemeGet = 12,
    UIThemeGet = 13,
};

/// The enumerator's name; "" for a value that names none.
std::string_view NameOf(EAdsType type);
std::string_view NameOf(EActionType action);
std::string_view NameOf(EInserType type);
std::string_view NameOf(ERewardVideoType type);

}  // namespace tw::game
