#pragma once
#include <string_view>

#include "engine/core/Object.h"

namespace tw {
class GameObject;
class RawImage;
}  // namespace tw

namespace tw::game {

/// The chest model of "UI/Unit/Chest", built far below every level where only its
/// own camera sees it, drawing into a render texture that `image` shows (made square
/// by its height). `owner` names the screen in the error when the model is missing;
/// the handle is then empty. The caller destroys the model with its window.
tw::Handle<tw::GameObject> CreateChestPreview(tw::RawImage* image, std::string_view owner);

}  // namespace tw::game
