#pragma once
#include <string_view>
#include <vector>

#include "game/progress/AwardConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The award lists, the configuration asset "Award Setting"; every list keeps its
/// authored order.
class AwardSetting {
public:
    static constexpr std::string_view kResourceName = "Award Setting";

    /// The turntable's diamond slots, taken from the start of the list.
    std::vector<AwardConfig> Turntable_Coin;
    /// Candidates for the turntable's one skin slot.
    std::vector<AwardConfig> Turntable_Skin;
    /// The daily login awards, one per day in order.
    std::vector<AwardConfig> LoginAward;
    /// Stands in for a login skin award whose skin is already owned.
    AwardConfig LoginSkinReplace;
    /// The key chest's diamond awards.
    std::vector<AwardConfig> Key_Coin;
    /// Candidates for the key chest's best award.
    std::vector<AwardConfig> Key_Skin;

    /// The lists, loaded on first use and kept for the process. When they cannot be
    /// loaded the error is logged and empty lists stand in.
    static const AwardSetting& Instance();

    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
