#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScale.h"

namespace tw {

/// The root of a widget tree drawn over the screen (a screen-space overlay). Canvases
/// are drawn, and take the pointer, by sorting order: a higher order is on top, and
/// canvases of one order in the order of the world's roots. A canvas inside another is
/// part of its parent's drawing unless it overrides sorting, when its subtree takes its
/// own order (a popup inside a screen that must cover another canvas).
///
/// A root canvas covers the window it is given; its RectTransform's rectangle is the
/// canvas's, in canvas units scaled by a CanvasScaler on the same object (one unit per
/// window point without one).
///
///   auto& canvas = menu.AddComponent<Canvas>();
///   menu.AddComponent<CanvasScaler>();          // the 1080x1920 reference
///   menu.AddComponent<RectTransform>();
///   canvas.SetScreen({{540, 960}, {1080, 1920}});
///   Vector2 where = canvas.ScreenToCanvas(pointer);   // window points, y down
class Canvas : public Component {
    TW_COMPONENT(Canvas)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("sortingOrder", &Canvas::m_sortingOrder);
        field("overrideSorting", &Canvas::m_overrideSorting);
    }

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrides) { m_overrideSorting = overrides; }

    /// The nearest canvas above this one; nullptr for a root canvas.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    /// The order this canvas's widgets sort by: its own on a root canvas or one that
    /// overrides sorting, otherwise its parent canvas's.
    int sortingOrderInEffect() const;

    /// The window the root canvas covers; set by whoever owns the window, each frame
    /// or when it changes. A nested canvas uses its root's.
    void SetScreen(const ScreenSize& screen) { m_screen = screen; }
    const ScreenSize& screen() const { return rootCanvas().m_screen; }
    CanvasScale scale() const;
    /// The root canvas's size in canvas units.
    Vector2 size() const { return scale().canvasSize; }
    /// A window point (points, origin top left, y down) in canvas units (origin lower left, y up).
    Vector2 ScreenToCanvas(const Vector2& windowPoint) const;
    Vector2 CanvasToScreen(const Vector2& canvasPoint) const;

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    ScreenSize m_screen;
};

}  // namespace tw
