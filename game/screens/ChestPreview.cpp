/*
 * Builds the chest model from its template at a fixed stage position and links its camera to an
 * image through one render texture. A failed load gives an empty handle, while a missing image,
 * camera or RectTransform skips only the steps that need it.
 */
#include "game/screens/ChestPreview.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tw::game {
namespace {

constexpr std::string_view kChestResource = "UI/Unit/Chest";
constexpr Vector3 kChestStagePosition{0.0f, -500.0f, 0.0f};
constexpr int kChestTextureSize = 512;

}  // namespace

Handle<GameObject> CreateChestPreview(RawImage* image, std::string_view owner) {
    Result<const Template*> chest = Resources::TryLoadTemplate(std::string(kChestResource));
    if (!chest) {
        Log::Error(std::string(owner) + ": no chest model: " + chest.error());
        return {};
    }
    GameObject& model = tw::Instantiate((*chest)->root(), nullptr);
    model.transform().SetPosition(kChestStagePosition);
    // The model is already in the world, so it is returned even with no image to show it.
    if (!image) return Handle<GameObject>(model);
    if (Camera* camera = model.GetComponentInChildren<Camera>()) {
        auto texture = RenderTexture::Create(kChestTextureSize, kChestTextureSize);
        camera->SetTargetTexture(texture);
        image->SetRenderTexture(texture);
    }
    if (auto* rect = image->gameObject().GetComponent<RectTransform>()) {
        // Copies the height into the width to match the square texture: 600 by 400 becomes 400 by
        // 400.
        rect->SetSizeDelta({rect->sizeDelta().y, rect->sizeDelta().y});
    }
    return Handle<GameObject>(model);
}

}  // namespace tw::game
