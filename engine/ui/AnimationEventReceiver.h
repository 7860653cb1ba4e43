#pragma once
#include <string_view>

#include "engine/ui/AnimationClip.h"

namespace tw {

/// A component that hears the events of the Animation on its own object. Each event
/// reaches every receiver there, in component order, once per pass of the clip.
///
///   class WindowEvents : public Component, public AnimationEventReceiver {
///       void OnAnimationEvent(std::string_view method, const AnimationArgument& argument) override {
///           if (method == "OnShown") m_window->Shown(argument.text);
///       }
///   };
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view method, const AnimationArgument& argument) = 0;
};

}  // namespace tw
