/*
 * Guards a single application object and relays engine callbacks outwards. Awake claims the shared
 * instance through SuperOnAwake, LateUpdate turns a released menu key into a quit request, and
 * pause changes become the two static events. Both the destructor and OnDestroy give the instance
 * up.
 */
#include "game/app/QXApplication.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/InterfaceInput.h"
#include "game/ads/PBase.h"
#include "game/bridge/QXUtils.h"
#include "game/sound/QXSound2D.h"

namespace tw::game {

// The order decides who wins: with a window listening for back, Menu still returns true while
// Escape returns false. A level that exists but is inactive does not block Escape.
bool MenuKeyReleased(const World& world) {
    if (Input::GetKeyUp(KeyCode::Menu)) return true;
    if (!Input::GetKeyUp(KeyCode::Escape)) return false;
    const InterfaceInput* interface = InterfaceInput::Current();
    if (interface && !interface->OnBackPressed.empty()) return false;
    for (const PBase* level : world.FindObjectsOfType<PBase>()) {
        if (level->isActiveAndEnabled()) return false;
    }
    return true;
}

// The comparison matters for a refused duplicate: its destruction must not clear the pointer to
// the object that did take over.
QXApplication::~QXApplication() {
    if (s_instance == this) s_instance = nullptr;
}

void QXApplication::Awake() {
    gameObject().SetName(std::string(kObjectName));
    if (Result<void> woken = SuperOnAwake(); !woken) {
        Log::Error(woken.error());
        SetEnabled(false);
    }
}

Result<void> QXApplication::SuperOnAwake() {
    // Checked before anything else, so a refused object changes neither the frame rate nor the
    // instance, and gets no sound manager.
    if (s_instance && s_instance != this) return Error{std::string(kSecondInstanceError)};
    runtime().SetTargetFrameRate(kTargetFrameRate);
    s_instance = this;
    gameObject().AddComponent<QXSound2D>();
    tw::DontDestroyOnLoad(gameObject());
    return {};
}

void QXApplication::Start() { SuperOnStart(); }

void QXApplication::LateUpdate() {
    if (MenuKeyReleased(runtime().world())) QXUtils::CallAction_Void(QXUtils::ACTION_VOID_CONFIRM_QUIT, "");
    SuperLateUpdate();
}

void QXApplication::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void QXApplication::OnApplicationPause(bool paused) {
    if (paused) {
        ApplicationDidEnterBackground();
    } else {
        ApplicationWillEnterForeground();
    }
}

void QXApplication::ApplicationDidEnterBackground() { onApplicationDidEnterBackground.Invoke(); }

void QXApplication::ApplicationWillEnterForeground() { onApplicationWillEnterForeground.Invoke(); }

void QXApplication::Native_Callback(std::string_view param) { QXUtils::NativeCallback(param); }

}  // namespace tw::game
