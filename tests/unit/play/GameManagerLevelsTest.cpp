#include <cmath>

#include "GameManagerTestScene.h"
#include "game/play/BombUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/KeyUnit.h"
#include "game/progress/LevelSetting.h"

namespace tw::game::test {
namespace {

/// A hand-made level and the shot that solves it: degrees from straight ahead
/// (+z), positive to the right, with the pickups that shot collects.
struct Solution {
    const char* level;
    float degrees;
    int diamonds;
    int keys;
};

class GameManagerLevels : public GameManagerTestScene, public ::testing::WithParamInterface<Solution> {
protected:
    const LevelConfig* Find(const std::string& name) const {
        for (const LevelConfig& level : LevelSetting::Instance().levels) {
            if (level.m_LevelObj == name) return &level;
        }
        return nullptr;
    }
    template <class T>
    int CountInLevel() const {
        return static_cast<int>(Level().GetComponentsInChildren<T>().size());
    }
};

TEST_P(GameManagerLevels, TheIntendedShotWinsTheLevel) {
    const Solution& solution = GetParam();
    const LevelConfig* config = Find(solution.level);
    ASSERT_NE(config, nullptr) << solution.level << " is in the catalogue";
    Start(*config);
    Frames(20);
    ASSERT_TRUE(Level().transform().Find("Finish")) << "every level catches a ball that leaves it";

    const float radians = solution.degrees * 3.14159265f / 180.0f;
    Shoot({std::sin(radians), 0.0f, std::cos(radians)});
    ASSERT_TRUE(FramesUntil(60 * 40, [&] { return !results.empty(); }));
    EXPECT_TRUE(results.front());
    EXPECT_EQ(DownCount(), static_cast<int>(Dominoes().size()));
    EXPECT_EQ(manager->CurrentDiamond(), 20 + solution.diamonds);
    EXPECT_EQ(manager->CurrentKey(), solution.keys);
}

INSTANTIATE_TEST_SUITE_P(HandMade, GameManagerLevels,
                         ::testing::Values(Solution{"Levels/Level_001", 0.0f, 2, 0},   // straight chain
                                           Solution{"Levels/Level_002", 49.0f, 2, 0},  // bank off the right wall
                                           Solution{"Levels/Level_003", 0.0f, 1, 0},   // row, bombs, row
                                           Solution{"Levels/Level_004", 13.0f, 3, 1},  // winding, key at its end
                                           Solution{"Levels/Level_005", 0.0f, 1, 0}),  // crate off the ledge
                         [](const ::testing::TestParamInfo<Solution>& param) {
                             return std::string(param.param.level).substr(std::string("Levels/").size());
                         });

class GameManagerCatalogue : public GameManagerTestScene {};

TEST_F(GameManagerCatalogue, TheHandMadeLevelsUseEveryKindOfPiece) {
    int bombs = 0, diamonds = 0, keys = 0, fallenUnits = 0, guides = 0, walls = 0;
    for (const LevelConfig& config : LevelSetting::Instance().levels) {
        Start(config);
        const GameObject& level = Level();
        bombs += static_cast<int>(level.GetComponentsInChildren<BombUnit>().size());
        diamonds += static_cast<int>(level.GetComponentsInChildren<DiamondUnit>().size());
        keys += static_cast<int>(level.GetComponentsInChildren<KeyUnit>().size());
        for (const DominoUnit* domino : Dominoes()) fallenUnits += domino->IsFallenUnit ? 1 : 0;
        guides += level.transform().Find("GuidePoint") ? 1 : 0;
        walls += level.transform().FindDeep("WallRight") ? 1 : 0;
    }
    EXPECT_GE(bombs, 3);
    EXPECT_GE(diamonds, 5);
    EXPECT_GE(keys, 1);
    EXPECT_GE(fallenUnits, 1);
    EXPECT_GE(guides, 1);
    EXPECT_GE(walls, 1);
}

}  // namespace
}  // namespace tw::game::test
