/*
 * Registers the level piece components with the component registry, once per process.
 */
#include "game/play/PieceRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/play/BombUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/DominoChain.h"
#include "game/play/DominoCurve.h"
#include "game/play/DominoGradient.h"
#include "game/play/DominoStructure.h"
#include "game/play/DominoUnit.h"
#include "game/play/DominoWall.h"
#include "game/play/KeyUnit.h"

namespace tw::game {

void RegisterPieceComponents() {
    // The initialiser of a local static runs once, on the first call, so later calls register
    // nothing again. A new piece component belongs in this list, or templates cannot name it.
    static const bool registered = [] {
        ComponentRegistry::Register<DominoUnit>();
        ComponentRegistry::Register<DominoGradient>();
        ComponentRegistry::Register<DominoChain>();
        ComponentRegistry::Register<DominoCurve>();
        ComponentRegistry::Register<DominoStructure>();
        ComponentRegistry::Register<DominoWall>();
        ComponentRegistry::Register<BombUnit>();
        ComponentRegistry::Register<DiamondUnit>();
        ComponentRegistry::Register<KeyUnit>();
        return true;
    }();
    (void)registered;
}

}  // namespace tw::game
