#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace tw::test {

/// A press and release where a player would touch the middle of `object`'s widget
/// on the window manager's canvas.
inline void TapMiddleOf(World& world, const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << object.name();
    const Canvas* canvas = game::UIManager::Instance->m_Canvas.Get();
    ASSERT_NE(canvas, nullptr);
    const Vector2 point = canvas->CanvasToScreen(rect->localToCanvas().Apply(Vector2{0.0f}));
    PointerRouter router;
    router.Press(world, point);
    router.Release(world, point);
}

}  // namespace tw::test
