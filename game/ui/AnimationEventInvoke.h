#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "game/core/ComponentRef.h"

namespace tw::game {

/// What a behaviour offers to be called by name from an animation clip's events.
class NamedMethods {
public:
    virtual ~NamedMethods() = default;
    /// The method called `name`, bound to this object; empty when there is none.
    virtual std::function<void()> FindMethod(std::string_view name) = 0;
};

/// Lets a clip call a method of another behaviour: an event "DoEvent" whose text is
/// the method's name reaches Target one frame later. Target offers its methods as
/// NamedMethods, or, for a window, as the operations its template may name.
///
///   "events": [ { "time": 0.3, "method": "DoEvent", "text": "ButtonEvent_OK" } ]
class AnimationEventInvoke : public tw::Behaviour, public tw::AnimationEventReceiver {
    TW_COMPONENT(AnimationEventInvoke)

public:
    ComponentRef<Behaviour> Target;
    /// When set, Target becomes the behaviour of this type on Target's object.
    std::string TargetType;

    template <class Field>
    static void ListFields(Field& field) {
        field("Target", &AnimationEventInvoke::Target);
        field("TargetType", &AnimationEventInvoke::TargetType);
    }

    void Awake() override;
    /// Calls `methodName` on Target on the next frame; an unknown name is logged then.
    void DoEvent(const std::string& methodName);
    /// Replaces Target by the component of type TargetType on its object when that is
    /// a behaviour, otherwise by none.
    void InitTarget();

    void OnAnimationEvent(std::string_view method, const AnimationArgument& argument) override;

private:
    tw::Routine CallNextFrame(std::string methodName);
    void Call(const std::string& methodName);
};

}  // namespace tw::game
