/*
 * Logs each key chest report, sends it to TrackingSeam as "keyBox" with its four fields in order,
 * and then appends it to one static list.
 */
#include "game/screens/KeyChestTracking.h"

#include "engine/core/Log.h"
#include "game/analytics/TrackingSeam.h"

namespace tw::game {

namespace {
std::vector<KeyBoxEvent>& Events() {
    static std::vector<KeyBoxEvent> events;
    return events;
}
}  // namespace

void KeyChestTracking::TrackKeyBox(KeyBoxEvent event) {
    Log::Debug("Tracking: keyBox " + std::to_string(event.action) + ' ' + std::to_string(event.openCount) + ' ' +
               std::to_string(event.totalDiamond) + ' ' + event.skin);
    TrackingSeam::Track("keyBox", {event.action, event.openCount, event.totalDiamond, event.skin});
    // The move comes last because it may empty the skin string used above.
    Events().push_back(std::move(event));
}

const std::vector<KeyBoxEvent>& KeyChestTracking::LoggedEvents() { return Events(); }

void KeyChestTracking::ClearLoggedEvents() { Events().clear(); }

}  // namespace tw::game
