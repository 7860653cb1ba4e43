#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tw::game {
class AwardSetting;
}

namespace tw::awards {

/// How often one award came up in a list's draws.
struct AwardOdds {
    /// "20 diamonds", "skin Skin_04".
    std::string award;
    /// The weight, or the range of weights of the skins the slot may hold.
    std::string weight;
    /// Diamonds the award pays; 0 for a skin.
    int diamonds = 0;
    bool isSkin = false;
    int wins = 0;
};

/// One award list as a screen deals it, and the outcome of its draws.
struct ListOdds {
    std::string title;
    /// When this list is dealt, in a sentence.
    std::string when;
    std::vector<AwardOdds> awards;
    int draws = 0;

    double Share(const AwardOdds& award) const;
    /// Mean diamonds of one draw (a skin counts 0).
    double AverageDiamonds() const;
    /// The biggest diamond amount, or the skin when the list holds one.
    const AwardOdds& TopAward() const;
};

/// Runs the game's weighted draw (TUtility::GetRandomAwardByWeight) `draws` times on
/// every list the turntable and the key chest deal from the shipped lists, seeded with
/// `seed`. The turntable's lists are shuffled before each draw as the wheel is, because
/// equal scores go to the earlier slot.
std::vector<ListOdds> MeasureDrawnLists(const tw::game::AwardSetting& setting, int draws, uint64_t seed);

/// The daily login cycle: no draw, one award a day in order.
struct LoginDay {
    int day = 0;
    std::string award;
    int diamonds = 0;
    bool isChest = false;
    bool isSkin = false;
};
std::vector<LoginDay> LoginCycle(const tw::game::AwardSetting& setting);

}  // namespace tw::awards
