/*
 * Helpers for building small widget trees in interface tests and comparing the results. A test
 * adds a canvas to a world, hangs widgets under it with a Placement, and may attach a Probe to see
 * which pointer events arrive and in what order.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/RectTransform.h"

namespace tw::test {

/// A widget that takes the pointer and writes down what it heard.
class Probe : public Component, public PointerReceiver {
    TW_COMPONENT(Probe)
    bool target = true;
    std::vector<std::string> heard;

    // Clearing `target` lets a test keep the probe in place without its taking the pointer.
    bool IsPointerTarget() const override { return target; }
    void OnPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { heard.push_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { heard.push_back("begin"); }
    void OnDrag(const PointerEvent&) override { heard.push_back("drag"); }
    void OnEndDrag(const PointerEvent&) override { heard.push_back("end"); }
};

/// A root canvas covering a window of `window` points, unscaled unless a scaler is added.
inline Canvas& AddCanvas(World& world, const std::string& name, const Vector2& window, int sortingOrder = 0) {
    GameObject& object = world.CreateObject(name);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    // Window and canvas get the same size, which makes one canvas unit one window point.
    canvas.SetScreen({window, window});
    object.AddComponent<RectTransform>();
    return canvas;
}

// The defaults give a 100x100 widget centred in its parent, so a test names only what differs.
struct Placement {
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 position{0.0f};
    Vector2 size{100.0f};
};

inline RectTransform& AddWidget(World& world, GameObject& parent, const std::string& name, const Placement& at) {
    GameObject& object = world.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(at.anchorMin, at.anchorMax);
    rect.SetPivot(at.pivot);
    rect.SetAnchoredPosition(at.position);
    rect.SetSizeDelta(at.size);
    return rect;
}

/// The axis-aligned bounds of a widget's corners in canvas space.
inline Rect CanvasBounds(const RectTransform& rect) {
    // Starts inside out, so the first corner replaces both ends. This holds for coordinates within
    // a billion units of the origin.
    Rect bounds{Vector2(1e9f), Vector2(-1e9f)};
    for (const Vector2& corner : rect.canvasCorners()) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

// The tolerance is absolute and applies to each axis. A miss is recorded without ending the test.
inline void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace tw::test
