/*
 * Plays a script of recorded input in the real game and checks what the saved preferences gain or
 * lose at each stage. The script is cut into growing prefixes, and each prefix runs in a new
 * process from a newly prepared store. Later runs therefore repeat the earlier stages, and the
 * difference between two consecutive end states is what one stage did. This relies on the same
 * seed and starting values giving the same result for the repeated part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyStore.h"
#include "GameRun.h"
#include "PointerShot.h"

namespace tw::test {
namespace {

const std::string kScript = std::string(TW_TEST_DATA_DIR) + "/economy-run.txt";
/// Lines that end a stage of the script.
const std::string kStageMark = "#> ";
/// Diamonds a won level pays: 20, and at most 27 when the result offers the turntable.
constexpr int kLeastLevelPay = 20;
constexpr int kMostLevelPayWithOffer = 27;
constexpr std::int64_t kTrialSeconds = 86400;

std::string ReadScript() {
    std::ifstream file(kScript);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The script up to the end of each stage, each ending the run there.
std::vector<std::pair<std::string, std::string>> Stages(const std::string& script) {
    std::vector<std::pair<std::string, std::string>> stages;
    std::istringstream lines(script);
    std::string prefix;
    for (std::string line; std::getline(lines, line);) {
        // getline drops the line break, so it is put back. A line "#> login" yields the stage
        // "login", whose script is everything up to that line plus "quit". Lines after the last
        // mark belong to no stage.
        prefix += line + "\n";
        if (line.rfind(kStageMark, 0) == 0) stages.emplace_back(line.substr(kStageMark.size()), prefix + "quit\n");
    }
    return stages;
}

GameRun RunFromPreparedStore(const std::string& script) {
    DataFolder data;
    // A fatal assertion cannot be used in a function that returns a value, so a failed preparation
    // is recorded and the run goes on.
    EXPECT_TRUE(PrepareEconomyStore(data));
    const std::filesystem::path file = data.path() / "economy.txt";
    std::ofstream(file) << script;
    return RunGame(data, {"--seed", "3", "--ads", "interstitialFill=0,video=1", "--script", file.string()});
}

/// Skins in `after` that `before` lacks.
std::vector<OwnedSkin> NewSkins(const nlohmann::json& before, const nlohmann::json& after) {
    // Skins are compared by key alone, so one already owned whose limit type or value changed is
    // not counted as new.
    std::vector<OwnedSkin> added;
    const std::vector<OwnedSkin> old = OwnedSkins(before);
    for (const OwnedSkin& skin : OwnedSkins(after)) {
        if (std::none_of(old.begin(), old.end(), [&](const OwnedSkin& each) { return each.key == skin.key; }))
            added.push_back(skin);
    }
    return added;
}

int SkinPrice(const std::string& key) {
    const nlohmann::json catalogue = ShippedAsset("Skin Setting");
    for (const nlohmann::json& page : catalogue["pages"])
        for (const nlohmann::json& skin : page["skins"])
            if (skin["Key"] == key) return skin.value("Price", -1);
    // An unknown key and a skin without a price both give -1, which the caller rules out by
    // requiring a price above 0.
    return -1;
}

/// Whether `diamonds` is what `openings` distinct awards among `awards` add up to.
bool IsSumOfDistinct(const std::vector<int>& awards, int openings, int diamonds, size_t from = 0) {
    // Tries each award in turn and looks for the rest among the later ones, so no slot is used
    // twice, though equal values in two slots may both be. With awards 10, 20, 30, two openings
    // and 40 diamonds, it takes 10, fails with 20, then reaches 0 with 30.
    if (openings == 0) return diamonds == 0;
    for (size_t index = from; index < awards.size(); ++index)
        if (IsSumOfDistinct(awards, openings - 1, diamonds - awards[index], index + 1)) return true;
    return false;
}

TEST(EconomyRun, TheScriptedRunPaysEveryAwardOnceAndChargesTheSkin) {
    const std::string script = ReadScript();
    ASSERT_FALSE(script.empty()) << kScript;
    // Checked before any run, so that a script out of step with the recorded angles fails with a
    // clear message and not as a lost level.
    for (int level : {6, 7}) {
        EXPECT_NE(script.find(PointerShot(RecordedWinAngle(level))), std::string::npos)
            << "the shot for level " << level << " in " << kScript << " no longer matches its recording";
    }
    const auto stages = Stages(script);
    // The branches below choose their checks by stage name. A renamed stage would match none of
    // them and be checked only for its exit status.
    ASSERT_EQ(stages.size(), 4u);

    // Stands in the shape of dumped preferences for the state before the first stage, using the
    // constants that the prepared store is filled with.
    nlohmann::json before = {{"Coin", kStartDiamonds}, {"OwnKey", kStartKeys}, {"LevelIndex", kStartLevelIndex}};
    const nlohmann::json awards = ShippedAsset("Award Setting");
    for (const auto& [stage, prefix] : stages) {
        SCOPED_TRACE("up to the stage '" + stage + "'");
        const GameRun run = RunFromPreparedStore(prefix);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const nlohmann::json& after = run.state["prefs"];
        const int diamonds = PrefInt(after, "Coin") - PrefInt(before, "Coin");

        if (stage == "login") {
            EXPECT_EQ(PrefInt(after, "LoginAwardIndex"), 1);
            EXPECT_EQ(PrefInt(after, "LoginAwardGET"), 1);
            EXPECT_EQ(diamonds, awards["LoginAward"][0]["Value"].get<int>()) << "day 1, not doubled";
            EXPECT_EQ(DumpedWindows(run), std::vector<std::string>{"Key"}) << "three keys open the chest next";
        } else if (stage == "key chest") {
            EXPECT_EQ(PrefInt(after, "OwnKey"), 0);
            // The loop below stops before the last entry of the list, so a payout that needs that
            // entry's value does not pass.
            std::vector<int> chestAwards;
            for (size_t index = 0; index + 1 < awards["Key_Coin"].size(); ++index)
                chestAwards.push_back(awards["Key_Coin"][index]["Value"].get<int>());
            EXPECT_TRUE(IsSumOfDistinct(chestAwards, kStartKeys, diamonds))
                << diamonds << " diamonds are not three of the chests' awards";
            EXPECT_TRUE(NewSkins(before, after).empty()) << "the best award is held apart for three openings";
            EXPECT_EQ(DumpedWindows(run), std::vector<std::string>{"MainMenu"});
        } else if (stage == "skin") {
            const std::vector<OwnedSkin> bought = NewSkins(before, after);
            ASSERT_EQ(bought.size(), 1u) << after.dump();
            EXPECT_EQ(bought[0].limitType, 0) << "bought for good";
            EXPECT_GT(SkinPrice(bought[0].key), 0) << bought[0].key;
            EXPECT_EQ(diamonds, -SkinPrice(bought[0].key));
            EXPECT_EQ(after.value("SkinUse", ""), bought[0].key);
        } else if (stage == "turntable") {
            EXPECT_EQ(PrefInt(after, "TurntablePlayed"), 1);
            // Two levels are won in this stage, taking the index from 5 to 7.
            EXPECT_EQ(PrefInt(after, "LevelIndex"), kStartLevelIndex + 2);
            const std::vector<OwnedSkin> trial = NewSkins(before, after);
            ASSERT_EQ(trial.size(), 1u) << "the first spin lands on the skin slot: " << after.dump();
            EXPECT_EQ(trial[0].limitType, 1);
            const auto& wheelSkins = awards["Turntable_Skin"];
            EXPECT_TRUE(std::any_of(wheelSkins.begin(), wheelSkins.end(), [&](const nlohmann::json& skin) {
                return skin["Skin"] == trial[0].key;
            })) << trial[0].key;
            const std::int64_t now =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            // The clock is read after the run, so the trial's end cannot lie more than 86400
            // seconds ahead. It may be up to 600 seconds less, which leaves time for the run to
            // finish after the spin.
            EXPECT_GT(trial[0].value, now + kTrialSeconds - 600) << "a 24-hour trial";
            EXPECT_LE(trial[0].value, now + kTrialSeconds);
            // Only the two levels paid diamonds: the spin's award was the skin.
            EXPECT_GE(diamonds, 2 * kLeastLevelPay);
            // Two levels pay between 2 * 20 = 40 and 2 * 27 = 54 diamonds.
            EXPECT_LE(diamonds, 2 * kMostLevelPayWithOffer);
            EXPECT_EQ(DumpedWindows(run), std::vector<std::string>{"MainMenu"});
        }
        // The next stage is measured against this end state, so its differences leave out what was
        // already checked.
        before = after;
    }
}

}  // namespace
}  // namespace tw::test
