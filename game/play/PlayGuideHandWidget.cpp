/*
 * Moves, scales and tints the interface hand, remembering each value even when the object has no
 * RectTransform or Image to apply it to.
 */
#include "game/play/PlayGuideHandWidget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw::game {

Vector2 GuideHandWidget::ScreenToHandSpace(const Vector2& screen) const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return screen;
    // At least 1 pixel each way, so a window of no size cannot divide by zero. At 1080 pixels wide
    // on a canvas 720 units wide, screen x 540 becomes 360.
    const Vector2 pixels{static_cast<float>(std::max(Screen::width(), 1)),
                         static_cast<float>(std::max(Screen::height(), 1))};
    return screen / pixels * canvas->rootCanvas().size();
}

void GuideHandWidget::SetHandPosition(const Vector2& position) {
    m_Position = position;
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition(position);
}

void GuideHandWidget::SetHandScale(float scale) {
    m_Scale = scale;
    transform().SetLocalScale(Vector3{scale, scale, 1.0f});
}

void GuideHandWidget::SetHandColor(const Color& color) {
    m_Color = color;
    if (Image* image = gameObject().GetComponent<Image>()) image->SetColor(color);
}

}  // namespace tw::game
