/*
 * Estimates by simulation how often each award comes up: it rebuilds the lists the turntable and
 * the key chest deal, runs the game's weighted draw on them many times and counts wins per row.
 * MeasureDrawnLists lays out the rows of a list first, then gives Draw a callback that deals
 * awards in that same order, because wins are credited by index. Shuffles and skin picks take
 * their numbers from one generator seeded once at the start, so adding or reordering lists can
 * change the later results. LoginCycle draws nothing and only turns the login awards into day
 * rows.
 */
#include "tools/awards-odds/AwardOdds.h"

#include <algorithm>
#include <functional>

#include "engine/core/Random.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/TUtility.h"

namespace tw::awards {

using tw::game::AwardConfig;
using tw::game::AwardSetting;
using tw::game::EAwarType;

namespace {

std::string Name(const AwardConfig& award) {
    if (award.AwardType == EAwarType::Skin) return "skin " + award.Skin.Key;
    return std::to_string(award.Value) + " diamonds";
}

AwardOdds RowOf(const AwardConfig& award) {
    AwardOdds row;
    row.award = Name(award);
    row.weight = std::to_string(award.Weight);
    row.isSkin = award.AwardType == EAwarType::Skin;
    // A skin's Value is dropped here, so it cannot leak into the diamond average.
    row.diamonds = row.isSkin ? 0 : award.Value;
    return row;
}

/// One row standing for whichever skin of `skins` a window picks.
AwardOdds SkinSlotRow(const std::vector<AwardConfig>& skins, const std::string& name) {
    AwardOdds row;
    row.award = name;
    row.isSkin = true;
    // front() needs at least one skin; MeasureDrawnLists checks that before it asks for this row.
    int lowest = skins.front().Weight;
    int highest = lowest;
    for (const AwardConfig& skin : skins) {
        lowest = std::min(lowest, skin.Weight);
        highest = std::max(highest, skin.Weight);
    }
    row.weight = std::to_string(lowest);
    // Weights 5, 8 and 5 give "5-8"; when all are 5 the text is just "5".
    if (highest != lowest) {
        row.weight.push_back('-');
        row.weight.append(std::to_string(highest));
    }
    return row;
}

// Takes the leading awards and clamps the count, so asking for 5 of a list of 3 returns all 3 and
// an empty list stays empty.
std::vector<AwardConfig> FirstOf(const std::vector<AwardConfig>& awards, size_t count) {
    return {awards.begin(), awards.begin() + static_cast<std::ptrdiff_t>(std::min(count, awards.size()))};
}

/// The wheel's shuffle: each award goes in at a uniformly chosen place of the list so far.
/// Returns, for each place, the index of the award it holds.
std::vector<size_t> WheelOrder(size_t count) {
    std::vector<size_t> order;
    order.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        // The upper bound counts as exclusive: with two awards placed, the place is 0, 1 or 2, and
        // 2 appends. Places 0, 0, 1 build [0], then [1, 0], then [1, 2, 0].
        const int place = tw::Random::Range(0, static_cast<int>(order.size()) + 1);
        order.insert(order.begin() + place, index);
    }
    return order;
}

// With AsDealt the drawn index is already the row index; with LikeTheWheel it is a place on the
// shuffled wheel and has to be mapped back.
enum class Shuffle { AsDealt, LikeTheWheel };

/// Draws `draws` times from the list `deal` makes; row i counts the award dealt at i.
void Draw(ListOdds& list, int draws, Shuffle shuffle, const std::function<std::vector<AwardConfig>()>& deal) {
    // `list.awards` must already hold a row for every position `deal` can return, since the
    // counting below does not check the index.
    list.draws = draws;
    for (int draw = 0; draw < draws; ++draw) {
        // Dealing anew for each draw lets the skin slot hold a different skin, with its own
        // weight, every time.
        const std::vector<AwardConfig> dealt = deal();
        if (shuffle == Shuffle::AsDealt) {
            ++list.awards[static_cast<size_t>(tw::game::TUtility::GetRandomAwardByWeight(dealt))].wins;
            continue;
        }
        const std::vector<size_t> order = WheelOrder(dealt.size());
        std::vector<AwardConfig> wheel;
        wheel.reserve(dealt.size());
        for (size_t index : order) wheel.push_back(dealt[index]);
        const int won = tw::game::TUtility::GetRandomAwardByWeight(wheel);
        // Credits the row rather than the wheel place: with order [1, 2, 0], a win at place 2
        // counts for row 0.
        ++list.awards[order[static_cast<size_t>(won)]].wins;
    }
}

// Picks uniformly, ignoring weights; the list must not be empty.
const AwardConfig& AnyOf(const std::vector<AwardConfig>& awards) {
    return awards[static_cast<size_t>(tw::Random::Range(0, static_cast<int>(awards.size())))];
}

}  // namespace

double ListOdds::Share(const AwardOdds& award) const {
    // The cast avoids integer division, and a list without draws reports 0 rather than dividing by
    // zero.
    return draws > 0 ? static_cast<double>(award.wins) / draws : 0.0;
}

double ListOdds::AverageDiamonds() const {
    double sum = 0.0;
    // Shares of 0.25 for 20 diamonds and 0.75 for 40 add 5 and 30, an average of 35.
    for (const AwardOdds& award : awards) sum += Share(award) * award.diamonds;
    return sum;
}

// The first skin ends the search, whatever the diamond amounts. Among diamonds only a strictly
// larger amount replaces the leader, so a tie keeps the earlier row. The list must not be empty,
// and the result refers into `awards`.
const AwardOdds& ListOdds::TopAward() const {
    const AwardOdds* top = &awards.front();
    for (const AwardOdds& award : awards) {
        if (top->isSkin) break;
        if (award.isSkin || award.diamonds > top->diamonds) top = &award;
    }
    return *top;
}

std::vector<ListOdds> MeasureDrawnLists(const AwardSetting& setting, int draws, uint64_t seed) {
    tw::Random::Seed(seed);
    std::vector<ListOdds> lists;
    // The wheel: one skin slot while a turntable skin is still to win, the rest
    // diamonds from the start of the list; six slots in all.
    constexpr size_t kWheelSlots = 6;
    const std::vector<AwardConfig>& wheelSkins = setting.Turntable_Skin;
    // One slot fewer than the wheel has, leaving room for the skin.
    const std::vector<AwardConfig> wheelDiamonds = FirstOf(setting.Turntable_Coin, kWheelSlots - 1);
    if (!wheelSkins.empty() && !wheelDiamonds.empty()) {
        ListOdds first{"Turntable, first spin",
                       "The first spin of an installation always lands on the skin slot: no draw.",
                       {},
                       draws};
        first.awards.push_back(SkinSlotRow(wheelSkins, "a turntable skin (24-hour trial)"));
        for (const AwardConfig& award : wheelDiamonds) first.awards.push_back(RowOf(award));
        // Nothing is drawn for this list, so the skin slot gets every win by hand and its share
        // comes out as 1.
        first.awards.front().wins = draws;
        lists.push_back(std::move(first));

        ListOdds later{"Turntable, later spins",
                       "Every later spin while a turntable skin is still to win (a skin on trial counts as won).",
                       {},
                       0};
        // `first` has been moved from by now, so the rows are copied from its place in `lists`;
        // the copied wins must be cleared before drawing.
        later.awards = lists.back().awards;
        for (AwardOdds& award : later.awards) award.wins = 0;
        Draw(later, draws, Shuffle::LikeTheWheel, [&] {
            // The skin goes in front because row 0 is the skin slot.
            std::vector<AwardConfig> wheel{AnyOf(wheelSkins)};
            wheel.insert(wheel.end(), wheelDiamonds.begin(), wheelDiamonds.end());
            return wheel;
        });
        lists.push_back(std::move(later));
    }
    const std::vector<AwardConfig> fullWheel = FirstOf(setting.Turntable_Coin, kWheelSlots);
    if (!fullWheel.empty()) {
        ListOdds owned{"Turntable, every turntable skin owned", "Six diamond slots.", {}, 0};
        for (const AwardConfig& award : fullWheel) owned.awards.push_back(RowOf(award));
        Draw(owned, draws, Shuffle::LikeTheWheel, [&] { return fullWheel; });
        lists.push_back(std::move(owned));
    }

    // The key chest: nine chests; while a key skin is still to win it is held apart and
    // eight diamond awards are dealt, otherwise nine.
    constexpr size_t kChests = 9;
    const std::vector<AwardConfig>& chestSkins = setting.Key_Skin;
    const std::vector<AwardConfig> chestDiamonds = FirstOf(setting.Key_Coin, kChests - 1);
    if (!chestDiamonds.empty()) {
        ListOdds early{"Key chest, openings 1-3",
                       "The first three openings of every key chest window but the first: the best award is held "
                       "apart. Shares of one opening from the full set; later openings draw from what is left.",
                       {},
                       0};
        for (const AwardConfig& award : chestDiamonds) early.awards.push_back(RowOf(award));
        Draw(early, draws, Shuffle::AsDealt, [&] { return chestDiamonds; });
        lists.push_back(std::move(early));
    }
    if (!chestDiamonds.empty() && !chestSkins.empty()) {
        ListOdds later{"Key chest, from the fourth opening",
                       "From the fourth opening on (keys from videos) the best award competes by weight. Shares of "
                       "one opening from the full set.",
                       {},
                       0};
        for (const AwardConfig& award : chestDiamonds) later.awards.push_back(RowOf(award));
        // The skin row comes last, matching the callback below, which appends the skin after the
        // diamonds: with eight diamond awards both sit at index 8.
        later.awards.push_back(SkinSlotRow(chestSkins, "the best award, a key skin"));
        Draw(later, draws, Shuffle::AsDealt, [&] {
            std::vector<AwardConfig> chests = chestDiamonds;
            chests.push_back(AnyOf(chestSkins));
            return chests;
        });
        lists.push_back(std::move(later));
    }
    const std::vector<AwardConfig> allChests = FirstOf(setting.Key_Coin, kChests);
    if (!allChests.empty()) {
        ListOdds owned{"Key chest, every key skin owned", "Nine diamond awards; shares of one opening.", {}, 0};
        for (const AwardConfig& award : allChests) owned.awards.push_back(RowOf(award));
        Draw(owned, draws, Shuffle::AsDealt, [&] { return allChests; });
        lists.push_back(std::move(owned));
    }
    return lists;
}

std::vector<LoginDay> LoginCycle(const AwardSetting& setting) {
    std::vector<LoginDay> days;
    for (size_t index = 0; index < setting.LoginAward.size(); ++index) {
        const AwardConfig& award = setting.LoginAward[index];
        LoginDay day;
        // Days count from 1, so index 0 is day 1.
        day.day = static_cast<int>(index) + 1;
        day.isSkin = award.AwardType == EAwarType::Skin;
        day.isChest = award.IsChestAward;
        day.diamonds = day.isSkin ? 0 : award.Value;
        day.award = Name(award) + (day.isChest ? " (a chest)" : "");
        days.push_back(day);
    }
    return days;
}

}  // namespace tw::awards
