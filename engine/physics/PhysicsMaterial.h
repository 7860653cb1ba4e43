#pragma once
#include <string_view>

namespace tw {

class PropertyReader;

/// How the values of two touching materials make the value of their contact.
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };
/// Read by name ("Average", "Minimum", "Multiply", "Maximum").
void ReadField(const PropertyReader& properties, std::string_view key, MaterialCombine& combine);

/// Surface properties of a collider. Bullet itself multiplies frictions; we combine
/// them as game code expects instead: the average by default, or the rule a material asks
/// for. When the two materials ask for different rules, the later rule in the
/// enumeration wins (Maximum over Multiply over Minimum over Average).
struct PhysicsMaterial {
    float friction = 0.6f;
    /// 0 absorbs every impact, 1 keeps all the speed.
    float bounciness = 0.0f;
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;

    /// "dynamicFriction" is an older name for "friction".
    template <class Field>
    static void ListFields(Field& field) {
        field("dynamicFriction", &PhysicsMaterial::friction);
        field("friction", &PhysicsMaterial::friction);
        field("bounciness", &PhysicsMaterial::bounciness);
        field("frictionCombine", &PhysicsMaterial::frictionCombine);
        field("bounceCombine", &PhysicsMaterial::bounceCombine);
    }

    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

/// The contact value of two materials' values under their rules.
float CombineMaterialValues(float first, MaterialCombine firstRule, float second, MaterialCombine secondRule);

}  // namespace tw
