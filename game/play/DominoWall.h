#pragma once
#include "game/play/DominoStructure.h"

namespace tw::game {

/// Level authoring: a structure whose dominoes stand in a wall. Keeps its properties
/// and does nothing at run time.
class DominoWall : public DominoStructure {
    TW_COMPONENT(DominoWall)
};

}  // namespace tw::game
