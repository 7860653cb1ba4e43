#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

/// Builds components from their type names in templates. A component type that
/// templates may name registers once, usually from its module's registration
/// function, with a factory that reads its properties into its fields:
///
///   ComponentRegistry::Register<BoxCollider>();   // reads the fields BoxCollider::ListFields lists
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>(const PropertyReader&)>;

    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register() {
        Register(std::string(T::kTypeName), [](const PropertyReader& properties) {
            auto component = std::make_unique<T>();
            ReadFields(properties, *component);
            return component;
        });
    }
    static bool IsRegistered(std::string_view typeName);
    /// nullptr when the type is unknown.
    static const Factory* Find(std::string_view typeName);
    static std::vector<std::string> RegisteredTypes();
};

}  // namespace tw
