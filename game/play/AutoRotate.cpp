#include "game/play/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/PropertyReader.h"

namespace tw::game {

void AutoRotate::Update() { transform().Rotate(speed * Time::deltaTime()); }

void AutoRotate::Read(const PropertyReader& properties) { properties.Read("speed", speed); }

}  // namespace tw::game
