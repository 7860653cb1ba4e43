#include "game/analytics/AttributionEventHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "game/analytics/EventTrackingHelper.h"

namespace tw::game {

namespace {
bool g_stopped = false;
}  // namespace

void AttributionEventHelper::TrackEvent(std::string_view eventName) {
    if (g_stopped) {
        Log::Debug("attribution tracking is stopped; dropped " + std::string(eventName));
        return;
    }
    EventTrackingHelper::Record(EventService::Attribution, eventName);
}

void AttributionEventHelper::StopTracking() {
    if (!g_stopped) Log::Debug("attribution tracking stopped for this run");
    g_stopped = true;
}

bool AttributionEventHelper::IsStopped() { return g_stopped; }

void AttributionEventHelper::ResetForTests() { g_stopped = false; }

}  // namespace tw::game
