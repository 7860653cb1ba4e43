/*
 * Hands a plane's property reading to ReadCommon and adds nothing.
 */
#include "engine/physics/PlaneCollider.h"

namespace tw {

void PlaneCollider::Read(const PropertyReader& properties) { ReadCommon(properties); }

}  // namespace tw
