/*
 * Drives the ball from putting on its skin to the end of its shot. Init swaps the model below the
 * ball, and Shot sets the velocity and resets the bounce state. From then on FixedUpdate rolls the
 * model and watches the speed, while OnCollisionEnter counts contacts and records whether a piece
 * was hit. That record decides how the shot ends: a ball that slows down without hitting a piece
 * reports itself through ShotSpent, otherwise only the fade starts here.
 */
#include "game/play/BallUnit.h"

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/Layers.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinConfig.h"
#include "game/progress/SkinSetting.h"
#include "game/progress/TUtility.h"

namespace tw::game {

namespace {

const Vector3 kWorldUp{0.0f, 1.0f, 0.0f};

/// Skins whose model is missing have been reported once already.
bool g_reportedMissingModel = false;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

GameObject* BallUnit::Model() const { return m_Model.Get(); }

void BallUnit::Awake() { m_Rig = GetComponent<Rigidbody>(); }

void BallUnit::Start() { Init(); }

void BallUnit::Init() {
    const std::string worn = GameData::GetSkinUse();
    // The key alone is not enough: with no model shown, one is built even though the skin has not
    // changed.
    if (skinKey == worn && m_Model) return;
    skinKey = worn;
    if (GameObject* shown = m_Model.Get()) {
        // Gone from the look at once, though the object itself goes at the end of the frame.
        shown->SetActive(false);
        tw::Destroy(*shown);
    }
    GameObject* model = CreateModel(worn);
    m_Model = model;
    m_Rig = GetComponent<Rigidbody>();
    // Searched below the new model only, because the old one still exists until the end of the
    // frame and its trail must not be picked up.
    m_Trail = model ? model->GetComponentInChildren<TrailRenderer>(GameObject::Inactive::Include) : nullptr;
    m_Renderer = model ? model->GetComponentInChildren<MeshRenderer>(GameObject::Inactive::Include) : nullptr;
    // A model put on during a shot starts with its trail on; before the shot the trail stays off.
    if (TrailRenderer* trail = m_Trail.Get()) trail->SetEnabled(IsShot);
    if (m_Rig) {
        m_Rig->SetMaxDepenetrationVelocity(GameSetting::BallSpeed());
        m_Rig->SetMaxAngularVelocity(kMaxAngularSpeed);
    }
}

GameObject* BallUnit::CreateModel(const std::string& key) {
    World& world = Runtime::Current().world();
    const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
    const Template* look = nullptr;
    if (skin && !skin->Prefab.empty() && Resources::Exists(skin->Prefab, "json"))
        look = Resources::LoadTemplate(skin->Prefab);
    if (!look) {
        if (!g_reportedMissingModel) {
            g_reportedMissingModel = true;
            Log::Warning("BallUnit: no model for the skin '" + key + "'" +
                         (skin ? " at '" + skin->Prefab + "'" : std::string()) + "; the ball wears the plain look");
        }
        if (Resources::Exists(kFallbackModel, "json")) look = Resources::LoadTemplate(kFallbackModel);
    }
    GameObject* model = nullptr;
    if (look) {
        model = &world.Instantiate(look->root(), &transform());
    } else {
        // Without even the plain model asset: a bare sphere, so the ball never goes invisible.
        model = &world.CreateObject("Model", &transform());
        Material paint;
        paint.SetColor({0.12f, 0.45f, 1.0f, 1.0f});
        model->AddComponent<MeshRenderer>("Sphere", paint);
    }
    // Overrides any offset the template's root carries, so the model sits on the body's centre and
    // rolls about it.
    model->transform().SetLocalPosition(Vector3{0.0f});
    return model;
}

void BallUnit::Shot(const Vector3& force, std::optional<Vector3> firstReflect) {
    // Without a value the first bounce keeps the direction that physics gives it.
    firstReflectDir = firstReflect;
    m_FirstBounceSeen = false;
    collisionCount = 0;
    if (m_Rig) {
        m_Rig->WakeUp();
        m_Rig->SetVelocity(force);
    }
    IsShot = true;
    if (TrailRenderer* trail = m_Trail.Get()) {
        // Emptied before it is enabled, so no streak is drawn from where the trail last was.
        trail->Clear();
        trail->SetEnabled(true);
    }
}

void BallUnit::FixedUpdate() {
    if (!m_Rig) return;
    const Vector3 velocity = m_Rig->velocity();
    const float speed = glm::length(velocity);

    // The body never turns by itself (its rotation is frozen): the model rolls instead.
    if (GameObject* model = m_Model.Get()) {
        // The axis lies flat, across the travel: velocity (0, 0, 5) gives (5, 0, 0), and a
        // positive turn about it carries the top of the ball forward. Straight up or down gives a
        // zero axis, which could not be normalized.
        const Vector3 axis = glm::cross(kWorldUp, velocity);
        if (glm::length(axis) > 1e-4f) {
            // The turn is per physics step, not per second: speed 10 with a factor of 0.5 turns
            // the model 5 degrees each step.
            const float degrees = speed * GameSetting::BallRotateFactor();
            Transform& look = model->transform();
            // Multiplied from the left because the axis is in world space, however the model is
            // already turned.
            look.SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * look.rotation());
        }
    }
    // Applied before the shot check below, so a waiting or spent ball is pulled down as well.
    m_Rig->AddForce(Vector3{0.0f, -kExtraGravity, 0.0f}, ForceMode::Acceleration);

    if (!IsShot || IsOver) return;
    // Drag starts with a hit piece or with the third contact of any kind, floor pieces included.
    // Each step closes a share of the gap to kSlowDrag: with a step of 0.02 s the share is 0.2, so
    // drag goes from 0 to 0.6 to 1.08. The clamp stops a long step from overshooting.
    if (b_IsCollision || collisionCount > 2) {
        const float drag = m_Rig->drag();
        m_Rig->SetDrag(drag + (kSlowDrag - drag) * Clamp01(Time::fixedDeltaTime() * kSlowDragRate));
    }
    if (speed < kSpentSpeed) {
        // After a hit IsOver may stay false and this branch runs again on later steps, so the flag
        // keeps the fade from starting twice.
        if (!IsFade) {
            IsFade = true;
            StartRoutine(FadeRenderer());
        }
        // After a hit the falling dominoes ask for the check themselves.
        if (!b_IsCollision) ShotSpent();
    }
}

void BallUnit::ShotSpent() {
    // Set before the call, so whatever the check reaches already sees the ball as over.
    IsOver = true;
    if (GameManager::Instance) GameManager::Instance->CheckDominoAllDown();
}

void BallUnit::OnCollisionEnter(const Collision& collision) {
    if (!m_Rig || !collision.gameObject) return;
    ++collisionCount;
    Vector3 velocity = m_Rig->velocity();
    const float speed = glm::length(velocity);
    // How hard the ball came in: after a head-on hit the resolved speed is small.
    if (glm::length(collision.relativeVelocity) > kSpentSpeed) {
        TUtility::Vibrate(2);
        GameManager::PlaySound("Common:bounce");
    }

    const int layer = collision.gameObject->layer();
    // With no contact points the normal is zero, which is not ground, so such a hit still counts
    // as the first bounce.
    const Vector3 normal = collision.contacts.empty() ? Vector3{0.0f} : collision.contacts.front().normal;
    // Rolling from one floor piece onto the next is no bounce: only the first real
    // contact (a wall, a piece) decides whether the aimed reflection applies.
    const bool ground = layer == kDefaultLayer && normal.y > kGroundNormalY;
    if (IsShot && !m_FirstBounceSeen && !ground) {
        m_FirstBounceSeen = true;
        if (layer == kDefaultLayer && firstReflectDir) {
            // Only the direction is replaced; the speed is the one left after the impact, provided
            // the aimed direction has unit length.
            velocity = *firstReflectDir * speed;
            m_Rig->SetVelocity(velocity);
        }
    }

    if (layer != kPiecesLayer) return;
    // Halved for each piece touched: 8 becomes 4, then 2.
    m_Rig->SetVelocity(velocity * 0.5f);
    if (Rigidbody* other = collision.rigidbody; other && !collision.contacts.empty()) {
        const Vector3 p = collision.contacts.front().point - transform().position();
        // The height is dropped so the push neither lifts the piece nor presses it down. A contact
        // straight above or below the centre leaves no direction, and the piece gets no push.
        const Vector3 along = Horizontal(p);
        if (glm::length(along) > 1e-5f) {
            const Vector3 away = glm::normalize(along);
            other->AddForce(away * GameSetting::PushForce(), ForceMode::VelocityChange);
            // Spin about the horizontal axis across the push, so the top of the piece
            // tips away from the ball.
            const Vector3 tipAxis = glm::cross(kWorldUp, away);
            other->AddTorque(glm::normalize(tipAxis) * GameSetting::PushTorque(), ForceMode::VelocityChange);
        }
    }
    b_IsCollision = true;
}

void BallUnit::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(kFinishTag)) return;
    ShotSpent();
}

Routine BallUnit::FadeRenderer() {
    struct Fading {
        Handle<MeshRenderer> renderer;
        Color from;
        Color to;
    };
    std::vector<Fading> fading;
    // Handles are kept across the waits because Init can destroy the model while the fade is
    // running.
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(GameObject::Inactive::Include)) {
        Material& material = renderer->material();
        material.SetShader(GameSetting::TransparentShader());
        Color from = material.GetColor("_Color");
        Color to = from;
        to.a = 0.0f;
        fading.push_back({renderer, from, to});
    }
    if (TrailRenderer* trail = m_Trail.Get()) trail->SetEnabled(false);

    // Runs for one second of game time. The loop ends before t reaches 1, with steps of 0.3 at
    // 0.9, so the pass after it sets the alpha to exactly zero.
    for (float t = 0.0f; t < 1.0f; t += Time::deltaTime()) {
        for (const Fading& each : fading) {
            if (MeshRenderer* renderer = each.renderer.Get())
                renderer->material().SetColor("_Color", Lerp(each.from, each.to, t));
        }
        co_await NextFrame{};
    }
    for (const Fading& each : fading) {
        if (MeshRenderer* renderer = each.renderer.Get()) renderer->material().SetColor("_Color", each.to);
    }
}

}  // namespace tw::game
