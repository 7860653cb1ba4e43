/*
 * Registers the scenery components, the guide and its world hand with the component registry, once
 * per run; RegisterPlayComponents calls this as part of its own pass.
 */
#include "game/play/SceneryRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/play/AutoRotate.h"
#include "game/play/BackgroundManager.h"
#include "game/play/CameraShake.h"
#include "game/play/FPSCounter.h"
#include "game/play/ForceUpDirect.h"
#include "game/play/GridRotateAround.h"
#include "game/play/IgnoreXAdaptive.h"
#include "game/play/PlayGuide.h"
#include "game/play/PlayGuideHand.h"
#include "game/play/RotateUV.h"
#include "game/play/ScrollRawUV.h"

namespace tw::game {

void RegisterSceneryComponents() {
    // This guard is separate from the one in RegisterPlayComponents, so calling this function
    // directly as well, before or after that one, still registers each type once. A further type
    // belongs inside the lambda, before the return.
    static const bool registered = [] {
        ComponentRegistry::Register<CameraShake>();
        ComponentRegistry::Register<BackgroundManager>();
        ComponentRegistry::Register<RotateUV>();
        ComponentRegistry::Register<ScrollRawUV>();
        ComponentRegistry::Register<AutoRotate>();
        ComponentRegistry::Register<ForceUpDirect>();
        ComponentRegistry::Register<GridRotateAround>();
        ComponentRegistry::Register<IgnoreXAdaptive>();
        ComponentRegistry::Register<FPSCounter>();
        ComponentRegistry::Register<PlayGuide>();
        ComponentRegistry::Register<GuideHandMesh>();
        return true;
    }();
    (void)registered;
}

}  // namespace tw::game
