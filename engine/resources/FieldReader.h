#pragma once
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/resources/PropertyReader.h"

namespace tw {

class GameObject;

/// Reads a template's properties into the fields a type lists (engine/core/Fields.h),
/// each field from the key it is listed under. An absent key leaves the field at its
/// initialiser; a key of the wrong kind, or one the list lacks, fails the load with
/// the file and the place in it.
///
/// How a field is read, by its type:
/// - `ReadField(properties, key, field)`, found by argument-dependent lookup, for a
///   module's own types (an enumeration by name, a gradient, a material):
///     void ReadField(const PropertyReader& properties, std::string_view key, ForceMode& mode);
/// - a struct with a ListFields of its own: a nested JSON object, field by field;
/// - `Handle<GameObject>`: a path from the template's root ("Level/BallPos");
/// - anything else: PropertyReader::Read.
template <class T>
void ReadFields(const PropertyReader& properties, T& target);

namespace detail {

template <class T>
class FieldReader {
public:
    FieldReader(const PropertyReader& properties, T& target) : m_properties(properties), m_target(target) {}
    template <class Owner, class Value>
    void operator()(std::string_view key, Value Owner::*member) {
        Value& value = m_target.*member;
        if constexpr (requires { ReadField(m_properties, key, value); }) {
            ReadField(m_properties, key, value);
        } else if constexpr (kListsFieldsFor<Value, FieldReader<Value>>) {
            if (m_properties.Has(key)) ReadFields(m_properties.Child(key), value);
        } else if constexpr (std::is_same_v<Value, Handle<GameObject>>) {
            m_properties.ReadObject(key, value);
        } else {
            m_properties.Read(key, value);
        }
    }

private:
    const PropertyReader& m_properties;
    T& m_target;
};

}  // namespace detail

template <class T>
void ReadFields(const PropertyReader& properties, T& target) {
    if constexpr (kListsFieldsFor<T, detail::FieldReader<T>>) {
        detail::FieldReader<T> reader(properties, target);
        FieldAccess::List<T>(reader);
    }
}

}  // namespace tw
