#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw::game {

/// A diamond of a level: picked up once by the first piece that passes through its
/// trigger, which adds one to the level's diamonds. While it waits it turns and
/// bobs, each diamond starting at its own moment so that a row does not move in step.
class DiamondUnit : public Behaviour {
    TW_COMPONENT(DiamondUnit)

    /// The idle animation: the model (a child, so the trigger stays still) spins
    /// about its parent's up axis and bobs up and down.
    struct IdleAnimation {
        Handle<GameObject> model;  ///< a path from the template's root
        float spinSpeed = 90.0f;   ///< degrees per second
        float bobHeight = 0.08f;   ///< world units either side of the rest position
        float bobPeriod = 1.6f;    ///< seconds

        template <class Field>
        static void ListFields(Field& field) {
            field("Model", &IdleAnimation::model);
            field("SpinSpeed", &IdleAnimation::spinSpeed);
            field("BobHeight", &IdleAnimation::bobHeight);
            field("BobPeriod", &IdleAnimation::bobPeriod);
        }
    };

    IdleAnimation m_Animation;

    /// A picked-up or playing state is never copied.
    template <class Field>
    static void ListFields(Field& field) {
        field("Animation", &DiamondUnit::m_Animation);
    }

    /// Plays the idle animation from its start.
    void PlayMotion();
    bool IsPlayingMotion() const { return m_Playing; }
    bool IsGet() const { return b_IsGet; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool b_IsGet = false;
    bool m_Playing = false;
    float m_MotionTime = 0.0f;
    Vector3 m_RestPosition{0.0f};
    Quaternion m_RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tw::game
