#pragma once
#include <string>
#include <vector>

namespace tw::game {

/// What the result screen reports to the tracking service: the won diamonds
/// ("getDiamond") and the offer shown or tapped ("buttonPopup").
struct GameOverEvent {
    std::string name;
    std::vector<int> values;

    friend bool operator==(const GameOverEvent&, const GameOverEvent&) = default;
};

/// Sends the result screen's events to the tracking client, and logs and keeps them
/// for the rest of the run.
class GameOverTracking {
public:
    /// The source of diamonds won by finishing a level.
    static constexpr int kLevelDiamondSource = 1;
    /// "buttonPopup" actions and offer kinds.
    static constexpr int kPopupShown = 0;
    static constexpr int kPopupClicked = 1;
    static constexpr int kOfferChest = 1;
    static constexpr int kOfferTurntable = 2;
    static constexpr int kOfferMoreDiamond = 3;

    static void TrackGetDiamond(int amount, int source, int total);
    static void TrackButtonPopup(int action, int offer);

    static const std::vector<GameOverEvent>& LoggedEvents();
    static void ClearLoggedEvents();
};

}  // namespace tw::game
