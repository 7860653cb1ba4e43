/*
 * Turns an animation event into a call, by name, of a method on another behaviour.
 * OnAnimationEvent hands the event's text to DoEvent, whose routine waits one frame and then lets
 * Call look the name up. Target is read only at that point, so a change made during the wait
 * counts.
 */
#include "game/ui/AnimationEventInvoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/UIWindowBase.h"

namespace tw::game {

void AnimationEventInvoke::Awake() {
    if (!TargetType.empty()) InitTarget();
}

void AnimationEventInvoke::DoEvent(const std::string& methodName) { StartRoutine(CallNextFrame(methodName)); }

void AnimationEventInvoke::InitTarget() {
    const Component* target = Target.component();
    Behaviour* found = nullptr;
    if (target) {
        for (const auto& component : target->gameObject().components()) {
            if (component->TypeName() != TargetType) continue;
            // The search ends at the first component with that type name, even if it is not a
            // behaviour.
            found = dynamic_cast<Behaviour*>(component.get());
            break;
        }
    }
    Target = found;
}

void AnimationEventInvoke::OnAnimationEvent(std::string_view method, const AnimationArgument& argument) {
    // Events with other names are ignored without a log entry.
    if (method == "DoEvent") DoEvent(argument.text);
}

// The name is taken by value because the routine outlives the caller's string; a reference could
// dangle after the wait.
tw::Routine AnimationEventInvoke::CallNextFrame(std::string methodName) {
    // Counted in frames, whatever the time scale: the clip's pose of this frame is
    // drawn before the call changes anything.
    co_await NextFrame{};
    Call(methodName);
}

void AnimationEventInvoke::Call(const std::string& methodName) {
    Behaviour* target = Target.Get();
    if (!target) {
        Log::Warning("AnimationEventInvoke: no target for '" + methodName + "'");
        return;
    }
    std::function<void()> method;
    // NamedMethods is asked first, so a window's handler is used only when that gives nothing.
    if (auto* named = dynamic_cast<NamedMethods*>(target)) method = named->FindMethod(methodName);
    if (!method) {
        if (auto* window = dynamic_cast<UIWindowBase*>(target)) method = window->FindHandler(methodName);
    }
    if (!method) {
        Log::Warning("AnimationEventInvoke: " + std::string(target->TypeName()) + " has no method '" + methodName +
                     "'");
        return;
    }
    method();
}

}  // namespace tw::game
