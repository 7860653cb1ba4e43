#pragma once
#include <string_view>

namespace tw::game {

/// The install-attribution service.
class AttributionEventHelper {
public:
    /// Delivers a named event with no parameters, unless tracking was stopped.
    static void TrackEvent(std::string_view eventName);
    /// Stops the service for the rest of the run (analytics consent is off).
    static void StopTracking();
    static bool IsStopped();
    /// Lets the next test start with a running service.
    static void ResetForTests();
};

}  // namespace tw::game
