#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace tw {

/// One timed action of an automation script. Screen points are pixels from the
/// top-left corner of the window, as in a screenshot.
struct ScriptAction {
    enum class Kind { WaitFrames, WaitSeconds, Press, Move, Drag, Release, Wheel, Key, Tap, Screenshot, Quit };
    Kind kind = Kind::WaitFrames;
    int frames = 0;
    double seconds = 0.0;
    Vector2 point{0.0f};
    bool hasPoint = false;
    std::string text;  ///< key name, widget path or file
    enum class KeyPhase { Down, Up, Both } keyPhase = KeyPhase::Both;
    int line = 0;           ///< where it stands in the script, for messages
    Vector2 notches{0.0f};  ///< a wheel's turn: +x to the right, +y away from the player
};

/// A parsed automation script. The language, a line each (`#` starts a comment):
///   wait N frames | wait S seconds      (seconds of real time; fixed in headless runs)
///   press X Y | move X Y | release [X Y]
///   drag X Y [over N frames]            (from where the pointer is, one move per frame)
///   wheel X Y DY [DX]                   (the pointer moves to X Y and the wheel turns DY notches,
///                                        positive away from the player, and DX to the right)
///   key NAME [down|up]                  (escape, return, space, left, right, up, down, f11, f12, menu,
///                                        tab, shift)
///   tap PATH                            (a press and release at the centre of the widget whose
///                                        object names, from a root down as the state dump nests
///                                        them, are joined by '/': UIRoot/Root/MainMenu/Btn_Setting)
///   screenshot FILE                     (where a renderer exists)
///   quit
struct Script {
    std::vector<ScriptAction> actions;

    /// The script, or an error "FILE:LINE: what is wrong".
    static Result<Script> Parse(std::string_view text, std::string_view fileName);
    static Result<Script> Load(const std::filesystem::path& file);
};

}  // namespace tw
