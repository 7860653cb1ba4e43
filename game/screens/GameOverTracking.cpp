/*
 * Turns result screen reports into a name with integer values and passes each through Keep, which
 * logs it, sends it to TrackingSeam and appends it to one static list.
 */
#include "game/screens/GameOverTracking.h"

#include "engine/core/Log.h"
#include "game/analytics/TrackingSeam.h"

namespace tw::game {

namespace {
std::vector<GameOverEvent>& Events() {
    static std::vector<GameOverEvent> events;
    return events;
}

void Keep(GameOverEvent event) {
    std::string line = "Tracking: " + event.name;
    for (int value : event.values) {
        line += ' ';
        line += std::to_string(value);
    }
    Log::Debug(line);
    TrackingSeam::Track(event.name, {event.values.begin(), event.values.end()});
    // Moved last, since the lines above still read the event.
    Events().push_back(std::move(event));
}
}  // namespace

void GameOverTracking::TrackGetDiamond(int amount, int source, int total) {
    Keep({"getDiamond", {amount, source, total}});
}

void GameOverTracking::TrackButtonPopup(int action, int offer) { Keep({"buttonPopup", {action, offer}}); }

// A reference to the live list, so later events and clearing show through it.
const std::vector<GameOverEvent>& GameOverTracking::LoggedEvents() { return Events(); }

void GameOverTracking::ClearLoggedEvents() { Events().clear(); }

}  // namespace tw::game
