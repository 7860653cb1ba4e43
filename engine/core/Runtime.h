#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace tw {

class Runtime;

/// An engine service that takes part in the frame (input, physics, drawing, audio).
/// Systems run in the order they were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    /// First in the frame, before any hook: gather input.
    virtual void BeginFrame(Runtime&) {}
    /// Once per fixed step, after the FixedUpdate hooks: step physics, then report contacts.
    virtual void FixedStep(Runtime&) {}
    /// After LateUpdate: draw.
    virtual void Render(Runtime&) {}
    /// Last in the frame, after destroyed objects are gone and a requested scene has loaded.
    virtual void EndFrame(Runtime&) {}
};

/// The game's runtime: the world of objects, the clocks, the scheduler, routines,
/// scenes and the services that join the frame. One is current at a time; the
/// static helpers (Time, Destroy, Instantiate) act on it.
///
/// Frame order: systems' BeginFrame → Start hooks → fixed steps (FixedUpdate, then
/// each system's FixedStep) → Start hooks of objects made in the steps → Update →
/// routines → delayed calls → LateUpdate → systems' Render → end-of-frame routines →
/// destroy queue → scene load → systems' EndFrame.
class Runtime final : private WorldListener {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime() override;

    static Runtime& Current();
    static bool HasCurrent();

    World& world() { return m_world; }
    FrameClock& clock() { return m_clock; }
    const FrameClock& clock() const { return m_clock; }
    Scheduler& scheduler() { return m_scheduler; }
    RoutineRunner& routines() { return m_routines; }
    SceneManager& scenes() { return m_scenes; }

    /// Joins a system to the frame; the runtime does not own it.
    void AddSystem(RuntimeSystem& system);
    void RemoveSystem(RuntimeSystem& system);

    /// Runs one frame that took `realSeconds` (measured, or the fixed frame time).
    void Frame(double realSeconds);

    /// Frames per second the loop driver aims for.
    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }

    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);

    /// Asks the loop driver to end the program after this frame.
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return m_quitRequested; }
    int exitCode() const { return m_exitCode; }

    /// Destroys after `delay` seconds of game time (at the end of that frame).
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

private:
    void OnComponentDeactivated(Component& component) override;
    void OnComponentDestroyed(Component& component) override;

    World m_world;
    FrameClock m_clock;
    Scheduler m_scheduler{m_clock};
    RoutineRunner m_routines{m_clock};
    SceneManager m_scenes{m_world};
    std::vector<RuntimeSystem*> m_systems;
    int m_targetFrameRate = 60;
    bool m_quitRequested = false;
    int m_exitCode = 0;
};

/// Destroys at the end of the frame, or `delay` seconds of game time later.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
/// Copies a template or a live object into the current runtime's world.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace tw
