#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace tw {
class World;
}

namespace tw::game {

/// What the cross-promotion view reports about itself.
enum class MoreGameEvent { Show = 0, Close = 1, Selected = 2 };

/// The framework base of the one application object: it names the object, refuses a
/// second one, keeps it across scene loads with the sound manager on it, and hands
/// the back key and the native side's reports to the platform and the game.
class QXApplication : public Behaviour {
public:
    static constexpr std::string_view kObjectName = "_KTLibraryEngine_";
    static constexpr std::string_view kSecondInstanceError =
        "KTLibrary: There can be only one instance for QXApplication.";
    static constexpr int kTargetFrameRate = 60;

    /// The native side says the application went to the background or came back.
    static inline tw::Event<> onApplicationDidEnterBackground;
    static inline tw::Event<> onApplicationWillEnterForeground;

    ~QXApplication() override;

    /// The application object that took over, or nullptr.
    static QXApplication* AppInstance() { return s_instance; }

    /// Names the object and runs SuperOnAwake; a refused object logs why and stays
    /// disabled, so it never takes over.
    void Awake() final;
    void Start() final;
    /// After every per-frame update: the menu key asks the platform whether to quit.
    void LateUpdate() final;
    void OnDestroy() override;
    /// On the desktop the window reports going to the background as a pause (it was
    /// minimised) and coming back as the end of one.
    void OnApplicationPause(bool paused) override;

    /// A message from the native plug-in, handed to the bridge as it came.
    void Native_Callback(std::string_view param);

    // The overridable operations, in their order.
protected:
    /// Refuses a second application object; otherwise sets the frame rate, takes the
    /// instance, adds the sound manager and keeps the object across scene loads.
    virtual Result<void> SuperOnAwake();
    virtual void SuperOnStart() { OnApplicationStart(); }
    virtual void SuperLateUpdate() {}

public:
    /// Raises onApplicationDidEnterBackground.
    virtual void ApplicationDidEnterBackground();
    /// Raises onApplicationWillEnterForeground.
    virtual void ApplicationWillEnterForeground();
    virtual void OnApplicationStart() {}
    virtual void OnMoreGameEvent(MoreGameEvent) {}

private:
    static inline QXApplication* s_instance = nullptr;
};

/// The menu key, as the desktop has it: the keyboard's Menu key or a gamepad's Start
/// always, and Escape (a phone's back key, a gamepad's B) when nothing else takes the
/// back key: no window listens to it and no level controller is live (the level asks
/// the platform itself).
bool MenuKeyReleased(const World& world);

}  // namespace tw::game
