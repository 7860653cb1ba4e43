#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tw::game {

/// The 3D preview stage of the skin screen: its own camera and light look at one
/// ball model that turns slowly. It lives apart from the window, far from the level.
class ShowSkinControl : public tw::Behaviour {
    TW_COMPONENT(ShowSkinControl)

public:
    /// Degrees a second the model turns.
    static constexpr float kTurnSpeed = 40.0f;

    Handle<GameObject> RootBall;
    Handle<GameObject> m_root;

    template <class Field>
    static void ListFields(Field& field) {
        field("RootBall", &ShowSkinControl::RootBall);
    }

    /// Puts the model template `prefab` on a fresh stage in place of the old one.
    void ShowSkin(std::string_view prefab);
    /// The model shown now, or nullptr.
    GameObject* Model() const;

    void Update() override;
};

}  // namespace tw::game
