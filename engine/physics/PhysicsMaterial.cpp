/*
 * Reads combine rules by name and merges two materials' values into one contact value.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

#include "engine/resources/PropertyReader.h"

namespace tw {

void ReadField(const PropertyReader& properties, std::string_view key, MaterialCombine& combine) {
    properties.ReadEnum(key, combine, {"Average", "Minimum", "Multiply", "Maximum"});
}

// std::max compares the enumerators' order, so reordering MaterialCombine changes which rule wins.
// Average 0.6 with Multiply 0.5 picks Multiply and gives 0.3.
float CombineMaterialValues(float first, MaterialCombine firstRule, float second, MaterialCombine secondRule) {
    switch (std::max(firstRule, secondRule)) {
        case MaterialCombine::Average: return 0.5f * (first + second);
        case MaterialCombine::Minimum: return std::min(first, second);
        case MaterialCombine::Multiply: return first * second;
        case MaterialCombine::Maximum: return std::max(first, second);
    }
    return 0.5f * (first + second);
}

}  // namespace tw
