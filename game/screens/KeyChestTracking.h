#pragma once
#include <string>
#include <vector>

namespace tw::game {

/// One "keyBox" report: what happened (0 shown, 1 video asked for, 2 video gave keys,
/// 3 left without video, 4 left after all awards) and the window's tally so far.
struct KeyBoxEvent {
    int action = 0;
    int openCount = 0;
    int totalDiamond = 0;
    std::string skin;

    friend bool operator==(const KeyBoxEvent&, const KeyBoxEvent&) = default;
};

/// Sends the key chest's reports to the tracking client, and logs and keeps them for
/// the rest of the run.
class KeyChestTracking {
public:
    static void TrackKeyBox(KeyBoxEvent event);
    static const std::vector<KeyBoxEvent>& LoggedEvents();
    static void ClearLoggedEvents();
};

}  // namespace tw::game
