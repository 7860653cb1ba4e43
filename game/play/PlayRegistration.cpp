/*
 * Registers the component types of level play in one pass, handing pieces and scenery to their own
 * registration functions.
 */
#include "game/play/PlayRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/play/BallController.h"
#include "game/play/BallUnit.h"
#include "game/play/GameManager.h"
#include "game/play/PieceRegistration.h"
#include "game/play/PlayAreaInput.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/CenterOnChild.h"

namespace tw::game {

void RegisterPlayComponents() {
    // The initialiser of a function-local static runs once, on the first call, which is what makes
    // later calls harmless; the value itself is unused.
    static const bool registered = [] {
        ComponentRegistry::Register<GameManager>();
        ComponentRegistry::Register<BallController>();
        ComponentRegistry::Register<PlayAreaInput>();
        ComponentRegistry::Register<BallUnit>();
        ComponentRegistry::Register<CenterOnChild>();
        RegisterPieceComponents();
        RegisterSceneryComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace tw::game
