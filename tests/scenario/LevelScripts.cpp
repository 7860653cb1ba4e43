#include "LevelScripts.h"

#include "PointerShot.h"

namespace tw::test {

namespace {

const std::string kContinue = "UIRoot/RootWindow/GameOver/Root_Bottom/Btn_Continue";
const std::string kLaterOnRating = "AdvertOverlay/Dialog/Panel/Btn_No";
/// Three chests opened, then the key chest declines the video and leads to the menu.
const std::string kSpendKeys =
    "wait 60 frames\ntap UIRoot/RootWindow/Key/Root_Chests/Chest_1/Root\n"
    "tap UIRoot/RootWindow/Key/Root_Chests/Chest_2/Root\ntap UIRoot/RootWindow/Key/Root_Chests/Chest_3/Root\n"
    "wait 300 frames\ntap UIRoot/RootWindow/Key/Btn_NoThanks\nwait 2 frames\n";

}  // namespace

std::string PlayLevelScript(int number) {
    return "wait " + std::to_string(kFramesBeforeTouch) + " frames\n" + PointerShot(RecordedWinAngle(number)) +
           "wait " + std::to_string(kFramesForResult) + " frames\n";
}

std::string FirstLevelsScript(int levels) {
    std::string script;
    for (int number = 1; number <= levels; ++number) {
        script += PlayLevelScript(number);
        // The fourth result asks once for a rating; the player says later.
        if (number == 4) script += "tap " + kLaterOnRating + "\nwait 2 frames\n";
        script += "tap " + kContinue + "\n";
        // The ninth win fills the row of keys: the key chest opens before the menu.
        if (number == 9) script += kSpendKeys;
    }
    return script + "wait 120 frames\nquit\n";
}

}  // namespace tw::test
