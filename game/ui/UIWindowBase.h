#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"

namespace tw {
class Canvas;
class CanvasGroup;
class Graphic;
}  // namespace tw

namespace tw::game {

/// The base of every window: its own canvas (which sorts itself apart from its
/// parent), the group that fades it, and what runs once it has closed.
class UIWindowBase : public tw::Behaviour {
    TW_COMPONENT(UIWindowBase)

public:
    /// Length of the closing flight of MoveScaleTo, seconds of fixed steps.
    static constexpr float kMoveScaleSeconds = 0.5f;

    ComponentRef<Canvas> m_Canvas;
    ComponentRef<CanvasGroup> m_CanvasGroup;
    /// Keeps the order authored on the canvas rather than taking one when opened, and
    /// is passed over when the manager looks for the current top order.
    bool m_IsStaticDepth = false;
    /// Runs once, right after the window has closed; the opener says what comes next.
    std::function<void()> OnCloseOpen;

    template <class Field>
    static void ListFields(Field& field) {
        field("m_Canvas", &UIWindowBase::m_Canvas);
        field("m_CanvasGroup", &UIWindowBase::m_CanvasGroup);
        field("m_IsStaticDepth", &UIWindowBase::m_IsStaticDepth);
    }

    bool IsStaticDepth() const { return m_IsStaticDepth; }
    /// The window canvas's sorting order; 0 without a canvas.
    int Depth() const;

    /// The creation hook: takes a drawing order above the open windows. A window that
    /// overrides it runs this first.
    void Awake() override;
    /// Leaves the window list, goes at the end of the frame and then runs OnCloseOpen.
    /// An override does its own clean-up first; one that skips this stays on screen.
    virtual void Close();
    /// Shows or hides the window through its group; input is not blocked.
    void Active(bool active);
    /// The closing flight: to `pos` (canvas units in the window's parent) while
    /// shrinking to nothing over 0.5 s of unscaled fixed steps, then Close. `mask`,
    /// when given, vanishes at once. Start it as a routine on any behaviour.
    tw::Routine MoveScaleTo(Vector2 pos, Graphic* mask);
    /// Fills the canvas and group from the window's own object.
    void BindingInit();

    /// The operation a widget's template names; empty when this class has none.
    virtual std::function<void()> FindHandler(std::string_view name);
    /// Binds every widget of the window's tree that names an operation. A name this
    /// class lacks is an error naming `templateFile` and the widget's path.
    Result<void> BindHandlers(std::string_view templateFile);
};

}  // namespace tw::game
