#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw::game {

/// Stretches an interface panel up into the notch area on notched phones.
class IgnoreXAdaptive : public tw::Behaviour {
    TW_COMPONENT(IgnoreXAdaptive)

public:
    /// How far above its anchors the panel then reaches.
    static constexpr Vector2 kNotchOffsetMax{0.0f, 107.0f};

    void Start() override;

    /// Whether a window manager exists. The window manager installs this when it is
    /// written; until then no window manager is assumed (an empty function restores that).
    static void SetWindowManagerProbe(std::function<bool()> probe);
};

}  // namespace tw::game
