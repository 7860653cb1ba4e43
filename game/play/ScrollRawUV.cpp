/*
 * Shifts a raw image's texture rectangle each frame, starting from the rectangle the widget holds,
 * so changes made elsewhere are kept.
 */
#include "game/play/ScrollRawUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tw::game {

void ScrollRawUV::Start() { m_Raw = WidgetRef<RawImageUv>::On(gameObject()); }

void ScrollRawUV::Update() {
    RawImageUv* raw = m_Raw.Get();
    if (!raw) return;
    m_Rect = raw->uvRect();
    m_Rect.x += Speed.x * Time::deltaTime();
    m_Rect.y += Speed.y * Time::deltaTime();
    raw->SetUvRect(m_Rect);
}

}  // namespace tw::game
