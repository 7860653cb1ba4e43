/*
 * Keeps one process-wide state that moves from not started through initialising to initialised,
 * and writes app events to a local log. BeginInitialisation stores the ids and the callback, and
 * FinishInitialisation later takes that callback out and calls it with true. The two logging calls
 * do not look at the stage, so the order is up to their callers.
 */
#include "game/analytics/SocialService.h"

#include <string>

#include "engine/core/Log.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/FacadeConfig.h"
#include "game/analytics/LocalEventLog.h"

namespace tw::game {

namespace {

enum class Stage { NotStarted, Initialising, Initialised };

struct State {
    Stage stage = Stage::NotStarted;
    std::string applicationId;
    std::string clientToken;
    std::function<void(bool)> completed;
    LocalEventLog log{SocialService::kLogFileName};
};

// Built on first use, so the log object is not created during static initialisation.
State& Current() {
    static State state;
    return state;
}

}  // namespace

bool SocialService::IsInitialised() { return Current().stage == Stage::Initialised; }

bool SocialService::IsInitialising() { return Current().stage == Stage::Initialising; }

void SocialService::BeginInitialisation(std::function<void(bool succeeded)> completed) {
    State& state = Current();
    // A repeated call returns before it touches the state: the first callback stays stored and the
    // new one is dropped uncalled.
    if (state.stage != Stage::NotStarted) return;
    const FacadeConfig config = FacadeConfig::ReadFromDataFolder();
    state.applicationId = config.socialApplicationId;
    state.clientToken = config.socialClientToken;
    state.completed = std::move(completed);
    state.stage = Stage::Initialising;
}

void SocialService::FinishInitialisation() {
    State& state = Current();
    if (state.stage != Stage::Initialising) return;
    state.stage = Stage::Initialised;
    // An empty application id only changes this message; initialisation still succeeds.
    Log::Debug(std::string("social analytics initialised") +
               (state.applicationId.empty() ? " without an application id" : ""));
    // Taken out first: the callback may start anything, even a reset.
    if (std::function<void(bool)> completed = std::move(state.completed)) completed(true);
}

void SocialService::LogAppEvent(std::string_view eventName, const EventParameters& parameters) {
    EventTrackingHelper::Record(EventService::SocialNetwork, eventName);
    Current().log.Append(eventName, parameters);
}

void SocialService::ActivateApp() { Current().log.Append(kAppActivationEvent, EventParameters{}); }

// Replaces the whole state, so a callback still waiting is discarded without being called.
void SocialService::ResetForTests() { Current() = State{}; }

}  // namespace tw::game
