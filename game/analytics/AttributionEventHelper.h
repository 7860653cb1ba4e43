#pragma once
#include <string>
#include <string_view>

#include "game/analytics/FacadeEventParameters.h"

namespace tw::game {

/// The install-attribution service. On the desktop the service is a local log,
/// "attribution-events.jsonl" in the data folder; it delivers the same events the
/// outside service would, whether or not a developer key is configured.
class AttributionEventHelper {
public:
    static constexpr const char* kLogFileName = "attribution-events.jsonl";
    /// The object the service reports its own callbacks to.
    static constexpr const char* kCallbackReceiver = "AttributionCallbacks";
    /// The service's standard names for the two standard events and the level.
    static constexpr const char* kLevelAchievedEvent = "level_achieved";
    static constexpr const char* kLevelParameter = "level";
    static constexpr const char* kTutorialCompletionEvent = "tutorial_completion";

    /// Takes the developer key from the configuration, makes `androidPackageName`
    /// the application id (`iosAppId` is for another platform) and starts the service.
    static void Init(std::string_view iosAppId, std::string_view androidPackageName);
    static bool IsStarted();
    static const std::string& ApplicationId();

    /// Delivers a named event with no parameters, unless tracking was stopped.
    static void TrackEvent(std::string_view eventName);
    static void TrackEvent(std::string_view eventName, const EventParameters& parameters);
    static void TrackLevelAchieved(int level);
    static void TrackTutorialComplete();

    /// Stops the service for the rest of the run (analytics consent is off): nothing
    /// is delivered after it.
    static void StopTracking();
    static bool IsStopped();
    /// Lets the next test start with a service that was never started nor stopped.
    static void ResetForTests();
};

}  // namespace tw::game
