/*
 * Shows one skin model at a time on a stage copied from a hidden template. ShowSkin sends the old
 * stage out with a clip and a delayed destroy, then brings in a new one with the model under its
 * "rotate" node. m_root names the current stage, and both Update and Model work through it.
 */
#include "game/screens/ShowSkinControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiAnimation.h"

namespace tw::game {

namespace {
constexpr std::string_view kRotateNode = "rotate";
constexpr std::string_view kInClip = "UIShop_SkinShow_In";
constexpr std::string_view kOutClip = "UIShop_SkinShow_Out";
constexpr float kOutSeconds = 0.5f;

GameObject& NewStage(GameObject& original, Transform& parent) {
    GameObject& stage = tw::Instantiate(original, &parent);
    stage.SetActive(true);
    return stage;
}

void PlayClip(GameObject& stage, std::string_view clip) {
    if (Animation* animation = stage.GetComponent<Animation>()) animation->Play(clip);
}
}  // namespace

void ShowSkinControl::ShowSkin(std::string_view prefab) {
    GameObject* original = RootBall.Get();
    if (!original) {
        Log::Error("ShowSkinControl: no stage template");
        return;
    }
    original->SetActive(false);
    // The first call has no old stage, so one is made and retired at once; the steps below then
    // need no special case.
    if (!m_root) m_root = Handle<GameObject>(NewStage(*original, transform()));
    GameObject* old = m_root.Get();
    // A stage without any mesh has nothing to animate out, so it disappears immediately.
    if (!old->GetComponentInChildren<MeshRenderer>()) old->SetActive(false);
    PlayClip(*old, kOutClip);
    // The delay keeps the old stage alive for half a second while its out clip plays, so two
    // stages exist side by side for that time.
    tw::Destroy(*old, kOutSeconds);

    GameObject& stage = NewStage(*original, transform());
    m_root = Handle<GameObject>(stage);
    Transform* rotate = stage.transform().Find(kRotateNode);
    Result<const Template*> model = Resources::TryLoadTemplate(std::string(prefab));
    // On a failed load the new stage still becomes current and plays its in clip, only without a
    // model.
    if (!model) {
        Log::Error("ShowSkinControl: no model: " + model.error());
    } else if (rotate) {
        GameObject& ball = tw::Instantiate((*model)->root(), rotate);
        ball.transform().SetLocalPosition(Vector3{0.0f});
        if (TrailRenderer* trail = ball.GetComponentInChildren<TrailRenderer>()) trail->gameObject().SetActive(false);
    }
    PlayClip(stage, kInClip);
}

GameObject* ShowSkinControl::Model() const {
    GameObject* stage = m_root.Get();
    if (!stage) return nullptr;
    Transform* rotate = stage->transform().Find(kRotateNode);
    if (!rotate || rotate->childCount() == 0) return nullptr;
    return &rotate->GetChild(0)->gameObject();
}

void ShowSkinControl::Update() {
    GameObject* stage = m_root.Get();
    if (!stage) return;
    if (Transform* rotate = stage->transform().Find(kRotateNode)) {
        Vector3 angles = rotate->localEulerAngles();
        // Unscaled time keeps the model turning while game time is paused. At 40 degrees a second,
        // a frame of 0.02 seconds adds 0.8 degrees.
        angles.y += kTurnSpeed * Time::unscaledDeltaTime();
        rotate->SetLocalEulerAngles(angles);
    }
}

}  // namespace tw::game
