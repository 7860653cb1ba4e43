#include "game/screens/UIGDPRObjectList.h"

#include "engine/core/GameObject.h"
#include "engine/resources/PropertyReader.h"

namespace tw::game {

void ReadField(const PropertyReader& properties, std::string_view key, ObjectList& list) {
    if (!properties.Has(key)) return;
    const std::vector<PropertyReader> elements = properties.Elements(key);
    // Sized before any path is read: each reference is resolved into its handle once
    // the whole tree is built, so the handles must not move after this.
    list.objects.assign(elements.size(), Handle<GameObject>{});
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i].ReadObject("object", list.objects[i]);
}

void SetAllShown(const ObjectList& list, bool shown) {
    for (const Handle<GameObject>& object : list.objects)
        if (GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace tw::game
