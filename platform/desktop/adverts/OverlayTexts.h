#pragma once
#include <string_view>

namespace tw::platform {

/// The overlay's own words. The platform cannot read the game's text catalogue, so it
/// keeps this small table in English and Chinese.
enum class OverlayText {
    Advert,
    Close,
    SecondsLeft,  ///< "{0}" is the count
    RewardEarned,
    CloseAndLose,
    Yes,
    No,
    QuitTitle,
    Rate,
    Later,
    RatingTitle,    ///< when the game asks without a title of its own
    RatingMessage,  ///< when the game asks without a message of its own
    Leaderboard,
    NoScores,
    HouseSkins,
    HouseThemes,
    HouseTurntable,
    HouseTagline,
};

enum class OverlayLanguage { English, Chinese };

/// Chinese when the system's language is any Chinese, otherwise English.
OverlayLanguage SystemOverlayLanguage();

std::string_view TextOf(OverlayText text, OverlayLanguage language);

}  // namespace tw::platform
