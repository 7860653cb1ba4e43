#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/SkinConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// What an award hands out.
enum class EAwarType { Coin = 0, Skin = 1 };

/// Names of the values as configuration assets write them, indexed by value.
inline const std::vector<std::string_view>& AwarTypeNames() {
    static const std::vector<std::string_view> names = {"Coin", "Skin"};
    return names;
}

/// One award of the turntable, the key chest or the daily login.
///
/// In the asset a skin award names its skin by key ("Skin": "Skin_05"); the key must
/// be one of "Skin Setting", whose entry fills `Skin`.
struct AwardConfig {
    EAwarType AwardType = EAwarType::Coin;
    /// Weight in the weighted draw; never negative.
    int Weight = 0;
    /// Diamonds of a Coin award.
    int Value = 0;
    /// Sprite of a Coin award ("Awards/Icons/Diamond_Small"); a Skin award shows its skin's icon.
    std::string Icon;
    /// The skin of a Skin award.
    SkinConfig Skin;
    /// A Coin award the daily login presents as a chest.
    bool IsChestAward = false;

    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
