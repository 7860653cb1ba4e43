#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class GameObject;
class ResourceContext;

/// Reads the properties of one JSON object (a component's, or a configuration
/// asset's) into typed fields. Every Read leaves the field as it was when the key is
/// absent, so a field's initialiser is its default. A value of the wrong kind throws
/// ResourceError naming the file and the place in it; loading turns that into one
/// clear message.
///
/// Vectors are arrays of numbers; rotations are Euler angles in degrees [x, y, z];
/// colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
class PropertyReader {
public:
    /// Made by the loaders: `json` is a node of a document this module parsed (nullptr
    /// reads as an empty object), `place` its JSON pointer in the file.
    PropertyReader(const void* json, std::shared_ptr<ResourceContext> context, std::string place);

    bool Has(std::string_view key) const;
    void Read(std::string_view key, bool& value) const;
    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, float& value) const;
    void Read(std::string_view key, double& value) const;
    void Read(std::string_view key, std::string& value) const;
    void Read(std::string_view key, Vector2& value) const;
    void Read(std::string_view key, Vector3& value) const;
    void Read(std::string_view key, Vector4& value) const;
    void Read(std::string_view key, Quaternion& value) const;
    void Read(std::string_view key, Color& value) const;
    void Read(std::string_view key, std::vector<int>& value) const;
    void Read(std::string_view key, std::vector<float>& value) const;
    void Read(std::string_view key, std::vector<std::string>& value) const;
    void Read(std::string_view key, std::vector<Vector2>& value) const;
    void Read(std::string_view key, std::vector<Vector3>& value) const;
    void Read(std::string_view key, std::vector<Color>& value) const;
    /// An enumeration written as its name; `names[i]` is the name of value i.
    template <class E>
    void ReadEnum(std::string_view key, E& value, const std::vector<std::string_view>& names) const {
        int index = static_cast<int>(value);
        ReadEnumIndex(key, index, names);
        value = static_cast<E>(index);
    }
    /// A reference to another object of the same template, written as its path from
    /// the template's root ("Level/BallPos"; "" is the root). Resolved once the whole
    /// tree is built, and remapped to the copy when the template is instantiated.
    void ReadObject(std::string_view key, Handle<GameObject>& value) const;

    /// A nested object.
    PropertyReader Child(std::string_view key) const;
    /// The elements of an array of objects.
    std::vector<PropertyReader> Elements(std::string_view key) const;
    /// Every key of this object, in file order.
    std::vector<std::string> Keys() const;

    /// "assets/Player/PlayerBall.json:12:5: /children/0/components/1", the key's
    /// place when given.
    std::string Where(std::string_view key = {}) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view message) const;

private:
    void ReadEnumIndex(std::string_view key, int& index, const std::vector<std::string_view>& names) const;
    /// The value of `key` (an nlohmann::ordered_json), marked as read; nullptr when absent.
    const void* Lookup(std::string_view key) const;
    std::string PointerOf(std::string_view key) const;
    [[noreturn]] void FailAt(const std::string& pointer, std::string_view message) const;
    /// Looks `key` up and, when present, hands its value (an nlohmann::ordered_json) to
    /// `convert`, turning a conversion fault into a ResourceError at the right place.
    void Convert(std::string_view key, const std::function<void(const void* json)>& convert) const;

    const void* m_json;  ///< an nlohmann::ordered_json, kept out of this header
    std::shared_ptr<ResourceContext> m_context;
    std::string m_place;
};

}  // namespace tw
