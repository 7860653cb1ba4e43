#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/play/SceneryWidgets.h"

namespace tw::game {

/// Scrolls a raw image's texture steadily.
class ScrollRawUV : public tw::Behaviour {
    TW_COMPONENT(ScrollRawUV)

public:
    /// Texture units per second.
    Vector2 Speed{0.0f};
    /// The raw image of this object, taken when it first runs.
    WidgetRef<RawImageUv> m_Raw;
    /// Its texture rectangle.
    UvRect m_Rect;

    template <class Field>
    static void ListFields(Field& field) {
        field("Speed", &ScrollRawUV::Speed);
    }

    void Start() override;
    void Update() override;
};

}  // namespace tw::game
