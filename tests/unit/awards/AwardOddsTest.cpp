/*
 * Simulates many award draws with the shipped settings and checks both the resulting odds and the
 * Markdown table made from them. MeasureDrawnLists takes the setting, a draw count and a seed, and
 * answers win counts for each list; OddsMarkdown turns these and the login cycle into text. Fixed
 * seeds make the results repeatable, so the limits here do not fail by chance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/progress/AwardSetting.h"
#include "tests/support/ResetGame.h"
#include "tools/awards-odds/AwardOdds.h"
#include "tools/awards-odds/OddsMarkdown.h"

namespace tw::awards {
namespace {

constexpr int kDraws = 100'000;
constexpr uint64_t kSeed = 1;

class AwardOddsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Anything loaded under another root is dropped first, so the settings come from the test
        // assets.
        Resources::UnloadAll();
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoot("assets");
    }
    tw::test::FreshGameState m_freshState;
};

TEST_F(AwardOddsTest, ShippedWeightsGiveEveryTopAwardTwoPercent) {
    const std::vector<ListOdds> lists = MeasureDrawnLists(game::AwardSetting::Instance(), kDraws, kSeed);
    ASSERT_EQ(lists.size(), 6u);
    for (const ListOdds& list : lists) {
        int wins = 0;
        for (const AwardOdds& award : list.awards) wins += award.wins;
        // Each draw gives exactly one award, so the wins of a list add up to the number of draws.
        EXPECT_EQ(wins, kDraws) << list.title;

        const AwardOdds& top = list.TopAward();
        // With 100,000 draws, two percent means at least 2,000 wins for the top award.
        EXPECT_GE(list.Share(top), 0.02) << list.title << ": " << top.award;

        // The cheapest diamonds stay the most common outcome of a real draw.
        if (list.title == "Turntable, first spin") continue;
        // Skins are passed over when looking for the cheapest award. Both searches use strict
        // comparisons, so on a tie the earlier award stays. The pointers go into the same list,
        // which lets the check below ask for the very same entry, not merely an equal count.
        const AwardOdds* cheapest = nullptr;
        const AwardOdds* common = &list.awards.front();
        for (const AwardOdds& award : list.awards) {
            if (!award.isSkin && (!cheapest || award.diamonds < cheapest->diamonds)) cheapest = &award;
            if (award.wins > common->wins) common = &award;
        }
        ASSERT_NE(cheapest, nullptr) << list.title;
        EXPECT_EQ(common, cheapest) << list.title;
    }
}

TEST_F(AwardOddsTest, FirstSpinIsAlwaysTheSkinAndTheSameSeedGivesTheSameTable) {
    const game::AwardSetting& setting = game::AwardSetting::Instance();
    const std::vector<ListOdds> lists = MeasureDrawnLists(setting, 20'000, 7);
    ASSERT_FALSE(lists.empty());
    EXPECT_TRUE(lists.front().TopAward().isSkin);
    EXPECT_EQ(lists.front().Share(lists.front().TopAward()), 1.0);

    const std::string table = OddsMarkdown(lists, LoginCycle(setting), 7);
    // The lists are drawn again instead of reused, so this checks that the draws repeat as well as
    // the text.
    EXPECT_EQ(table, OddsMarkdown(MeasureDrawnLists(setting, 20'000, 7), LoginCycle(setting), 7));
    EXPECT_NE(table, OddsMarkdown(MeasureDrawnLists(setting, 20'000, 8), LoginCycle(setting), 8));
    EXPECT_NE(table.find("| **a turntable skin (24-hour trial)** | "), std::string::npos) << table;
    EXPECT_NE(table.find("| 7 | skin Skin_13 | skin |"), std::string::npos) << table;
}

}  // namespace
}  // namespace tw::awards
