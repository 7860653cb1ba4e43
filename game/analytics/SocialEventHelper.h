#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/analytics/FacadeEventParameters.h"

namespace tw::game {

/// The social network's analytics service for the game. Placed on an object of the
/// first scene, it starts the service once a run and hands the window manager the
/// service's "initialised" flag, which the day-retention check waits on.
class SocialEventHelper : public Behaviour {
    TW_COMPONENT(SocialEventHelper)

public:
    /// The service's standard names for the two standard events and the level.
    static constexpr const char* kLevelAchievedEvent = "level_achieved";
    static constexpr const char* kLevelParameter = "level";
    static constexpr const char* kTutorialCompletionEvent = "tutorial_completed";

    /// The first time in a run: reports an activation if the service is already
    /// initialised, else starts it and reports one once it has initialised.
    void Start() override;

    /// Logs an app event if the service is initialised; before that the event is
    /// dropped with a diagnostic line.
    static void TrackEvent(std::string_view eventName);
    static void TrackEvent(std::string_view eventName, const EventParameters& parameters);
    static void TrackLevelAchieved(int level);
    static void TrackTutorialComplete();
    /// Reports an app activation if the service is initialised (the game resumed).
    static void TrackAppActivateEvent();

    /// Lets the next test start a new run: the service and the once-flag are fresh.
    static void ResetForTests();

private:
    Routine FinishInitialisationNextFrame();
};

}  // namespace tw::game
