#include "game/app/CrossPromoObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/UIManagerSeams.h"

namespace tw::game {

void CrossPromoObject::Init(World& world) {
    if (world.Find(kObjectName)) return;
    GameObject& object = world.CreateObject(std::string(kObjectName));
    world.DontDestroyOnLoad(object);
    object.AddComponent<CrossPromoObject>();
}

void CrossPromoObject::Start() {
    // The desktop has no native cross-promotion class: the seam keeps its desktop
    // view, which answers IsReady with false and ignores Show and Hide.
    if (const CrossPromoView* view = UIManagerSeams::CrossPromo(); !view || !view->IsReady()) {
        Log::Debug("CrossPromoView: no " + std::string(kNativeClass) + " here; the view stays hidden");
    }
}

}  // namespace tw::game
