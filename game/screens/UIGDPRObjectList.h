#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace tw {
class GameObject;
class PropertyReader;
}  // namespace tw

namespace tw::game {

/// Several objects of a window's own tree, in the order the template lists them:
/// `"Root_Page": [{"object": "Pages/Page_0"}, {"object": "Pages/Page_1"}]`. Copied and
/// pointed into the copied tree with the window like any other object field.
struct ObjectList {
    std::vector<Handle<GameObject>> objects;

    /// The object at `index`; nullptr past the end or once it is gone.
    GameObject* At(std::size_t index) const { return index < objects.size() ? objects[index].Get() : nullptr; }
    std::size_t size() const { return objects.size(); }

    template <class Field>
    static void ListFields(Field& field) {
        field("objects", &ObjectList::objects);
    }
};

void ReadField(const PropertyReader& properties, std::string_view key, ObjectList& list);

/// Shows or hides every object of the list.
void SetAllShown(const ObjectList& list, bool shown);

}  // namespace tw::game
