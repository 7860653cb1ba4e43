#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace tw {

class Component;
class Selectable;
class World;

/// Keyboard and gamepad focus: which usable Selectable of the top-most canvas that
/// has any the keys act on. Tab and Shift+Tab go through them in drawing order
/// (wrapping round); an arrow goes to the nearest one that way, by the centres of
/// their rectangles; Enter activates the focused one. The focused widget shows its
/// highlighted look until the pointer is used. Focus drops when its widget goes away
/// or can no longer be used.
///
///   navigator.Step(world, FocusNavigator::Order::Next);     // Tab
///   navigator.Move(world, FocusNavigator::Direction::Down);  // the d-pad
///   navigator.Submit();                                      // gamepad A
class FocusNavigator {
public:
    enum class Order { Next, Previous };
    enum class Direction { Left, Right, Up, Down };

    void Step(const World& world, Order order);
    void Move(const World& world, Direction direction);
    /// Activates the focused widget, as a click would.
    void Submit();
    /// The pointer was used: the focused widget keeps focus but looks normal.
    void HideLook();
    /// Drops the focus of a widget that went away or became unusable; once a frame.
    void Refresh();

    Selectable* focused() const;
    void Focus(Selectable* selectable);
    /// The widgets keys can reach now, in drawing order.
    static std::vector<Selectable*> Reachable(const World& world);

private:
    Handle<Component> m_focused;
};

}  // namespace tw
