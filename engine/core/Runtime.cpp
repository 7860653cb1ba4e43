/*
 * Drives the game one frame at a time: Frame advances the clock and calls the world, routines,
 * scheduler, scenes and added systems in a fixed order. The constructor makes the object current
 * and registers it as its world's listener, so the free functions at the end need a live Runtime.
 * Through that listener the world reports deactivated and destroyed components, whose pending work
 * is then dropped here.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

namespace tw {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() {
    assert(!g_current && "only one runtime at a time");
    g_current = this;
    m_world.SetListener(this);
}

Runtime::~Runtime() {
    // The world is the first member and so is destroyed last, when the routines and scheduler are
    // already gone; without this it could still call back into them.
    m_world.SetListener(nullptr);
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::AddSystem(RuntimeSystem& system) { m_systems.push_back(&system); }

// Erases each matching pointer, so a system that was added twice leaves completely.
void Runtime::RemoveSystem(RuntimeSystem& system) { std::erase(m_systems, &system); }

void Runtime::Frame(double realSeconds) {
    // Walk a copy: a system may add or remove systems.
    const std::vector<RuntimeSystem*> systems = m_systems;
    m_clock.BeginFrame(realSeconds);
    // These loops use the copy, so a system added during the frame joins at the next one, and a
    // removed system still gets its remaining calls and must stay alive until Frame returns.
    for (RuntimeSystem* system : systems) system->BeginFrame(*this);

    m_world.RunStarts();
    const int steps = m_clock.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        m_clock.BeginFixedStep();
        m_world.RunFixedUpdate();
        for (RuntimeSystem* system : systems) system->FixedStep(*this);
        m_clock.EndFixedStep();
    }
    m_world.RunStarts();

    m_world.RunUpdate();
    m_routines.ResumeAfterUpdate();
    m_scheduler.RunDue();
    m_world.RunLateUpdate();

    for (RuntimeSystem* system : systems) system->Render(*this);

    m_routines.ResumeEndOfFrame();
    m_world.FlushDestroyQueue();
    m_scenes.ApplyPendingLoad();
    for (RuntimeSystem* system : systems) system->EndFrame(*this);
}

void Runtime::SetApplicationFocus(bool focused) { m_world.BroadcastApplicationFocus(focused); }

void Runtime::SetApplicationPause(bool paused) { m_world.BroadcastApplicationPause(paused); }

void Runtime::RequestQuit(int exitCode) {
    m_quitRequested = true;
    m_exitCode = exitCode;
}

void Runtime::Destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) {
        m_world.Destroy(object);
        return;
    }
    Handle<GameObject> target(object);
    // The object owns this call, so cancelling all of its calls, or the name "Destroy", also calls
    // off the destruction. RunDue comes before FlushDestroyQueue in Frame, so the object goes in
    // the frame the delay ends.
    m_scheduler.Invoke(object, "Destroy", delay, [this, target] {
        if (target) m_world.Destroy(*target);
    });
}

void Runtime::Destroy(Component& component, float delay) {
    if (delay <= 0.0f) {
        m_world.Destroy(component);
        return;
    }
    Handle<Component> target(component);
    m_scheduler.Invoke(component, "Destroy", delay, [this, target] {
        if (target) m_world.Destroy(*target);
    });
}

// Delayed calls survive deactivation; only destruction cancels them too.
void Runtime::OnComponentDeactivated(Component& component) { m_routines.StopAll(component); }

void Runtime::OnComponentDestroyed(Component& component) {
    m_routines.StopAll(component);
    m_scheduler.CancelAll(component);
}

void Destroy(GameObject& object, float delay) { Runtime::Current().Destroy(object, delay); }
void Destroy(Component& component, float delay) { Runtime::Current().Destroy(component, delay); }

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Runtime::Current().world().Instantiate(original, parent);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Runtime::Current().world().Instantiate(original, position, rotation, parent);
}

void DontDestroyOnLoad(GameObject& object) { Runtime::Current().world().DontDestroyOnLoad(object); }

}  // namespace tw
