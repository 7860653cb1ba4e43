#pragma once
#include <functional>
#include <string_view>

#include "game/analytics/FacadeEventParameters.h"

namespace tw::game {

/// The social network's analytics service. On the desktop it is a local log,
/// "social-events.jsonl" in the data folder, which it writes whether or not the
/// application's ids are configured. Like the outside service it initialises
/// asynchronously: BeginInitialisation starts it and FinishInitialisation, called
/// later by whoever drives it (SocialEventHelper, on the next frame), completes it.
class SocialService {
public:
    static constexpr const char* kLogFileName = "social-events.jsonl";
    /// The entry of an app activation in the log.
    static constexpr const char* kAppActivationEvent = "app_activated";

    static bool IsInitialised();
    static bool IsInitialising();
    /// Reads the application's ids and starts initialising; `completed` hears whether
    /// it succeeded. Ignored while initialising or once initialised.
    static void BeginInitialisation(std::function<void(bool succeeded)> completed);
    /// Completes a started initialisation. The desktop service needs nothing more than
    /// its data folder, so it always succeeds.
    static void FinishInitialisation();

    /// Both deliver at once; callers check IsInitialised first.
    static void LogAppEvent(std::string_view eventName, const EventParameters& parameters);
    static void ActivateApp();

    /// Back to a service that never started initialising.
    static void ResetForTests();
};

}  // namespace tw::game
