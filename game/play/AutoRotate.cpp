/*
 * Turns its object each frame by speed times the elapsed time.
 */
#include "game/play/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tw::game {

void AutoRotate::Update() { transform().Rotate(speed * Time::deltaTime()); }

}  // namespace tw::game
