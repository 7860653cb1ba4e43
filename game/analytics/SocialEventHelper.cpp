/*
 * Starts the social analytics service once per run and forwards events to it while it reports
 * itself initialised. Start begins the initialisation and a routine finishes it a frame later;
 * success leads to an activation report. The sending methods are static and ask the service for
 * its state on each call.
 */
#include "game/analytics/SocialEventHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "game/analytics/SocialService.h"
#include "game/ui/UIManagerSeams.h"

namespace tw::game {

namespace {
/// A second helper (the first scene loaded again) must not start the service twice.
bool g_startedThisRun = false;
}  // namespace

void SocialEventHelper::Start() {
    // Set before the once-a-run check, so every Start installs it; the lambda asks the service
    // each time instead of keeping an old answer.
    UIManagerSeams::SetSocialSdkInitialised([] { return SocialService::IsInitialised(); });
    if (g_startedThisRun) return;
    g_startedThisRun = true;
    if (SocialService::IsInitialised()) {
        TrackAppActivateEvent();
        return;
    }
    SocialService::BeginInitialisation([](bool succeeded) {
        if (succeeded) {
            // This checks IsInitialised again, so the activation counts only if the service
            // already reports itself ready by now.
            TrackAppActivateEvent();
        } else {
            Log::Debug("social analytics failed to initialise");
        }
    });
    StartRoutine(FinishInitialisationNextFrame());
}

Routine SocialEventHelper::FinishInitialisationNextFrame() {
    co_await NextFrame{};
    SocialService::FinishInitialisation();
}

void SocialEventHelper::TrackEvent(std::string_view eventName) { TrackEvent(eventName, EventParameters{}); }

void SocialEventHelper::TrackEvent(std::string_view eventName, const EventParameters& parameters) {
    if (!SocialService::IsInitialised()) {
        Log::Debug("social analytics not initialised yet; dropped " + std::string(eventName));
        return;
    }
    SocialService::LogAppEvent(eventName, parameters);
}

void SocialEventHelper::TrackLevelAchieved(int level) {
    // The level travels as text: 12 is sent as "12".
    TrackEvent(kLevelAchievedEvent, EventParameters{{kLevelParameter, std::to_string(level)}});
}

void SocialEventHelper::TrackTutorialComplete() { TrackEvent(kTutorialCompletionEvent); }

void SocialEventHelper::TrackAppActivateEvent() {
    // Unlike TrackEvent, this skips silently when the service is not ready.
    if (SocialService::IsInitialised()) SocialService::ActivateApp();
}

void SocialEventHelper::ResetForTests() {
    g_startedThisRun = false;
    SocialService::ResetForTests();
}

}  // namespace tw::game
