#include "TestComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace tw::test {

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
