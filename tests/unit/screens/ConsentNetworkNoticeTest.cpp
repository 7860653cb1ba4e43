/*
 * Starts the game offline outside the consent region and checks that the network notice covers the
 * menu, keeps the cross-promotion away and goes once the connection is back. The fixture hands a
 * counting view to UIManagerSeams before start-up, and the test reads its counters between frames.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/screens/UINetWarning.h"
#include "game/ui/UIManagerSeams.h"
#include "tests/unit/screens/ConsentTestScene.h"

namespace tw::game::test {
namespace {

using Strings = std::vector<std::string>;

/// A cross-promotion view that counts what it was asked to do.
class CountingCrossPromo : public CrossPromoView {
public:
    int shows = 0;
    int hides = 0;
    // Permanently ready, so a missing Show can't be blamed on an unloaded promotion.
    bool IsReady() const override { return true; }
    void Show(float, float, float, float, float) override { ++shows; }
    void Hide() override { ++hides; }
};

class NetworkNotice : public ConsentTestScene {
protected:
    // Shared with UIManagerSeams, so the test can still read the counters after handing the view
    // over.
    std::shared_ptr<CountingCrossPromo> view = std::make_shared<CountingCrossPromo>();

    NetworkNotice() {
        // Runs after the base constructor, which put the player in the region, and so overrides
        // it; otherwise the consent window would open instead of the menu.
        GameData::SetGDPR_EUUser(0);
        GameData::SetLevelIndex(5);
        // A level has been won, so the menu offers the cross-promotion.
        GameData::AddTotalPlayTimes();
        UIManagerSeams::SetCrossPromoView(view);
    }
};

TEST_F(NetworkNotice, CoversTheMenuWhileOfflineAndLeavesWhenTheConnectionReturns) {
    // Set before StartUp so that the menu already opens offline.
    platform.network = false;
    StartUp();
    EXPECT_EQ(OpenNames(), (Strings{"MainMenu", "NetWarning"}));
    EXPECT_GE(view->hides, 1);
    Seconds(3.0);
    EXPECT_EQ(OpenNames(), (Strings{"MainMenu", "NetWarning"})) << "it waits for the network";
    EXPECT_EQ(view->shows, 0) << "the promotion stays away under the notice";

    platform.network = true;
    Frames(1);
    EXPECT_EQ(OpenNames(), Strings{"MainMenu"});
    Seconds(1.5);
    EXPECT_EQ(view->shows, 1) << "the promotion comes back";
}

}  // namespace
}  // namespace tw::game::test
