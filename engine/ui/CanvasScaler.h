#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CanvasScale.h"

namespace tw {

/// Scales a root Canvas so that a layout made for the reference resolution (the
/// game's 1080x1920 portrait) fits any window.
///
/// The rule: the scale matches the smaller of the two ratios window / reference, so
/// the canvas is never smaller than the reference on either axis ("expand"). Every
/// widget of a reference-sized layout therefore stays on screen, from a 9:21 portrait
/// phone to a 16:9 landscape monitor. On a taller window the extra canvas is height;
/// in landscape it is width: a portrait layout anchored to the centre stays centred,
/// with the level visible on both sides of it.
///
///   CanvasScale scale = CanvasScaler::Expand({1080, 1920}, {{1920, 1080}, {3840, 2160}});
///   // scale.pointsPerUnit == 0.5625, scale.canvasSize == {3413.3, 1920}, scale.pixelsPerUnit == 1.125
class CanvasScaler : public Component {
    TW_COMPONENT(CanvasScaler)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("referenceResolution", &CanvasScaler::m_referenceResolution);
    }

    const Vector2& referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { m_referenceResolution = resolution; }

    CanvasScale Compute(const ScreenSize& screen) const { return Expand(m_referenceResolution, screen); }
    /// The rule above; a window or reference of no size gives a scale of 1.
    static CanvasScale Expand(const Vector2& reference, const ScreenSize& screen);
    /// No scaling: one canvas unit per window point.
    static CanvasScale Unscaled(const ScreenSize& screen);

private:
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
};

}  // namespace tw
