/*
 * Defined here so that the template's header needs only a forward declaration of PropertyReader.
 */
#include "game/core/ComponentRef.h"

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void ReadObjectPath(const PropertyReader& properties, std::string_view key, Handle<GameObject>& object) {
    properties.ReadObject(key, object);
}

}  // namespace tw::game
