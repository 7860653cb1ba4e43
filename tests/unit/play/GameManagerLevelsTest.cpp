/*
 * Plays catalogue levels through the game manager to show that the shipped content works. For the
 * showcase levels it reads the winning angle from the level's source file, shoots at that angle
 * and expects a win with all dominoes down and, where there are pickups, at least one collected. A
 * second suite starts each catalogue level in turn and counts its pieces, so that no kind drops
 * out of the catalogue unnoticed.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "GameManagerTestScene.h"
#include "game/play/BombUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/KeyUnit.h"
#include "game/progress/LevelSetting.h"

namespace tw::game::test {
namespace {

/// A catalogue level that shows one kind of piece off, by its number.
struct Showcase {
    int number;
    const char* what;
};

/// The shot a level's source records as winning, in degrees from straight up the
/// screen (+z), positive to the right.
std::optional<double> RecordedWin(int number) {
    // Source files start with the level number padded to three digits: 3 gives "003_". The
    // underscore ends the number, so a longer number cannot match.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%03d_", number);
    for (const auto& entry : std::filesystem::directory_iterator(TW_TEST_LEVEL_SOURCES_DIR)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::ifstream stream(entry.path());
        // With exceptions turned off, broken JSON gives a discarded value, which is_object
        // rejects. The search then goes on and can end in nullopt, which the test reports as a
        // missing shot.
        const nlohmann::json source = nlohmann::json::parse(stream, nullptr, false);
        if (source.is_object() && source.contains("winAngle")) return source["winAngle"].get<double>();
    }
    return std::nullopt;
}

class GameManagerLevels : public GameManagerTestScene, public ::testing::WithParamInterface<Showcase> {
protected:
    template <class T>
    int CountInLevel() const {
        return static_cast<int>(Level().GetComponentsInChildren<T>().size());
    }
};

TEST_P(GameManagerLevels, TheRecordedShotWinsAndTheFallingPiecesCollectWhatTheySweep) {
    const Showcase& showcase = GetParam();
    const std::optional<double> degrees = RecordedWin(showcase.number);
    ASSERT_TRUE(degrees) << "level " << showcase.number << " records its winning shot";
    // Showcase numbers and file names count from 1, the catalogue index from 0.
    Start(LevelSetting::Instance().GetLevelByIndex(showcase.number - 1));
    Frames(20);
    ASSERT_TRUE(Level().transform().Find("Finish")) << "every level catches a ball that leaves it";
    // Counted before the shot, while nothing can have been collected yet.
    const int diamonds = CountInLevel<DiamondUnit>();
    const int keys = CountInLevel<KeyUnit>();

    // Sine goes to x and cosine to z, so 0 degrees shoots along +z and 90 degrees along +x.
    const float radians = static_cast<float>(*degrees) * 3.14159265f / 180.0f;
    Shoot({std::sin(radians), 0.0f, std::cos(radians)});
    ASSERT_TRUE(FramesUntil(60 * 40, [&] { return !results.empty(); }));
    EXPECT_TRUE(results.front());
    // Checked apart from the result, because a bonus level can be won with a few dominoes still
    // standing.
    EXPECT_EQ(DownCount(), static_cast<int>(Dominoes().size()));
    // Pickups lie where the end of a chain falls through them or on the ball's way.
    const int collected = manager->CurrentDiamond() - 20 + manager->CurrentKey();
    // Showcase levels without pickups skip this check, as nothing could be collected there.
    if (diamonds + keys > 0) {
        EXPECT_GT(collected, 0) << diamonds << " diamonds and " << keys << " keys in the level";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GameManagerLevels,
                         ::testing::Values(Showcase{1, "straight_chain"}, Showcase{3, "corner_and_key"},
                                           Showcase{11, "bomb"}, Showcase{13, "crate_off_a_ledge"},
                                           Showcase{15, "chain_of_bombs"}, Showcase{17, "bank_into_a_bomb"},
                                           Showcase{30, "bonus_fireworks"}),
                         [](const ::testing::TestParamInfo<Showcase>& param) {
                             // Gives names such as Level3_corner_and_key; the descriptions use
                             // underscores because test names allow no spaces or dashes.
                             return "Level" + std::to_string(param.param.number) + "_" + param.param.what;
                         });

class GameManagerCatalogue : public GameManagerTestScene {};

TEST_F(GameManagerCatalogue, TheCatalogueUsesEveryKindOfPiece) {
    int bombs = 0, diamonds = 0, keys = 0, fallenUnits = 0, guides = 0, walls = 0;
    for (const LevelConfig& config : LevelSetting::Instance().levels) {
        Start(config);
        const GameObject& level = Level();
        bombs += static_cast<int>(level.GetComponentsInChildren<BombUnit>().size());
        diamonds += static_cast<int>(level.GetComponentsInChildren<DiamondUnit>().size());
        keys += static_cast<int>(level.GetComponentsInChildren<KeyUnit>().size());
        for (const DominoUnit* domino : Dominoes()) fallenUnits += domino->IsFallenUnit ? 1 : 0;
        // Guides and walls add at most one per level, so these two totals count levels, while the
        // totals above count pieces.
        guides += level.transform().Find("GuidePoint") ? 1 : 0;
        walls += level.transform().FindDeep("Wall_00") ? 1 : 0;
    }
    // Most totals are lower bounds, so adding levels keeps them valid; only the guide count is
    // exact.
    EXPECT_GE(bombs, 10);
    EXPECT_GE(diamonds, 60);
    EXPECT_GE(keys, 25) << "about one level in three has a key";
    EXPECT_GE(fallenUnits, 5);
    EXPECT_EQ(guides, 3) << "the guide shows on the first levels";
    EXPECT_GE(walls, 8);
}

}  // namespace
}  // namespace tw::game::test
