#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/resources/PropertyReader.h"

namespace tw {

namespace {
const std::vector<std::string_view> kCombineNames{"Average", "Minimum", "Multiply", "Maximum"};
}

void PhysicsMaterial::Read(const PropertyReader& properties) {
    properties.Read("dynamicFriction", friction);
    properties.Read("friction", friction);
    properties.Read("bounciness", bounciness);
    properties.ReadEnum("frictionCombine", frictionCombine, kCombineNames);
    properties.ReadEnum("bounceCombine", bounceCombine, kCombineNames);
}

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
