/*
 * Runs the revive offer's countdown in simulated frames and checks which window each way out leads
 * to: the result screen when time runs out, the menu on a refusal.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/UIRevive.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

class Revive : public ScreensTestScene {
protected:
    UIRevive* OpenRevive() {
        UseStandInWindows();
        UIRevive* revive = Start().OpenWindow<UIRevive>(EUIName::Revive);
        Frames(1);
        return revive;
    }
};

TEST_F(Revive, CountsDownTenSecondsThenTheLostLevelResultTakesOver) {
    UIRevive* revive = OpenRevive();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->Label_CountTime->text(), "10");
    EXPECT_NEAR(revive->Im_CountDown->fillAmount(), 1.0f, 0.01f);

    Seconds(5.0);
    EXPECT_EQ(revive->Label_CountTime->text(), "5");
    EXPECT_NEAR(revive->Im_CountDown->fillAmount(), 0.5f, 0.01f);
    // 9.5 seconds have passed; the label rounds the remaining half second up to 1.
    Seconds(4.5);
    EXPECT_EQ(revive->Label_CountTime->text(), "1");
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Revive"});

    // 9.5 + 0.6 = 10.1 seconds, just past the end.
    Seconds(0.6);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GameOver"});
    // A further second shows that the result opens once and stays.
    Seconds(1.0);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"GameOver"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Revive, ReviveOnlyAnswersThePress) {
    UIRevive* revive = OpenRevive();
    ASSERT_NE(revive, nullptr);
    revive->ButtonEvent_Revive();
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Revive"});
}

TEST_F(Revive, NoThanksGoesBackToTheMenu) {
    UIRevive* revive = OpenRevive();
    ASSERT_NE(revive, nullptr);
    revive->ButtonEvent_NoThanks();
    Frames(2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
    // The countdown of the closed offer never reaches the result screen.
    Seconds(11.0);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
}

}  // namespace
}  // namespace tw::game::test
