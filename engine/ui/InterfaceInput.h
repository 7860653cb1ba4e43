#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/Runtime.h"
#include "engine/ui/FocusNavigator.h"

namespace tw {

class InputSystem;
class World;

/// Joins the input system to the interface: presses and the wheel go through the
/// widgets first (PointerRouter) and only those no widget takes reach the play area;
/// the keys and a gamepad move focus (FocusNavigator: Tab, Shift+Tab, the arrows,
/// Enter or Space to activate); Escape, which is also a gamepad's B and a phone's back key, raises
/// `OnBackPressed` for the windows. Add it to the runtime after the input system.
///
///   InterfaceInput interface(runtime.world(), input);
///   runtime.AddSystem(input);
///   runtime.AddSystem(interface);
///   Result<void> tapped = interface.Tap("UIRoot/Root/MainMenu/Btn_Setting");
class InterfaceInput final : public RuntimeSystem {
public:
    /// Above every receiver of the play area.
    static constexpr int kPriority = 1000;

    InterfaceInput(World& world, InputSystem& input);
    InterfaceInput(const InterfaceInput&) = delete;
    InterfaceInput& operator=(const InterfaceInput&) = delete;
    ~InterfaceInput() override;

    /// The running game's, or nullptr.
    static InterfaceInput* Current();

    /// The back key went down.
    Event<> OnBackPressed;

    FocusNavigator& focus() { return m_focus; }

    /// Queues a press and a release at the centre of the widget at `path` (see
    /// FindTapPoint), handled by the input system like the player's own.
    Result<void> Tap(std::string_view path);

    void BeginFrame(Runtime& runtime) override;

private:
    class PointerBridge;

    /// Gives the root canvases the screen's size where nothing drew them yet
    /// (a headless run), so the pointer meets the widgets where they would be drawn.
    void MatchCanvasesToScreen();
    Vector2 ToWindowPoint(const Vector2& screenPixel) const;
    Vector2 ToScreenPixel(const Vector2& windowPoint) const;

    World& m_world;
    InputSystem& m_input;
    FocusNavigator m_focus;
    std::unique_ptr<PointerBridge> m_bridge;
};

}  // namespace tw
