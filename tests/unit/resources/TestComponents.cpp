/*
 * Supplies the field readers for the test types that need their own, and the set-up call shared by
 * the fixtures.
 */
#include "TestComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace tw::test {

// Names stand in the order of the enumerators, so 'Bounce', at index 1, gives SpinMode::Bounce; a
// new mode needs its name at the matching position.
void ReadField(const PropertyReader& properties, std::string_view key, SpinMode& mode) {
    properties.ReadEnum(key, mode, {"Steady", "Bounce", "Wobbly"});
}

void ReadField(const PropertyReader& properties, std::string_view key, Stops& stops) {
    for (const PropertyReader& stop : properties.Elements(key)) {
        // An element without 'at' adds 0, so the vector gains one entry per element.
        float at = 0.0f;
        stop.Read("at", at);
        stops.at.push_back(at);
    }
}

void ReadField(const PropertyReader& properties, std::string_view key, KeyNames& names) {
    if (properties.Has(key)) names.names = properties.Child(key).Keys();
}

void UseTestData() {
    static const bool registered = [] {
        ComponentRegistry::Register<Spinner>();
        ComponentRegistry::Register<Counter>();
        return true;
    }();
    (void)registered;
    Resources::SetRoot(TW_TEST_DATA_DIR);
}

}  // namespace tw::test
