#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

class DominoAuthoringProperties;

/// One property value as written: nothing (null, or a mixed list), a flag, a number,
/// a text, a list of numbers, of vectors or of texts, an object or a list of objects.
using DominoAuthoringValue =
    std::variant<std::monostate, bool, double, std::string, std::vector<float>, std::vector<Vector3>,
                 std::vector<std::string>, std::shared_ptr<const DominoAuthoringProperties>,
                 std::vector<std::shared_ptr<const DominoAuthoringProperties>>>;

/// The properties of a level-authoring component, accepted whatever they are and kept
/// in file order, so that level templates written for the authoring tools load and
/// copy unchanged before the tools give these components any meaning.
class DominoAuthoringProperties {
public:
    using Entries = std::vector<std::pair<std::string, DominoAuthoringValue>>;

    DominoAuthoringProperties() = default;
    explicit DominoAuthoringProperties(Entries entries) : m_entries(std::move(entries)) {}

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    /// nullptr when absent.
    const DominoAuthoringValue* Find(std::string_view key) const;
    /// The value of `key` when it was written as a T; nullptr otherwise.
    template <class T>
    const T* Get(std::string_view key) const {
        const DominoAuthoringValue* value = Find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }
    const Entries& entries() const { return m_entries; }

private:
    Entries m_entries;
};

/// The key an authoring component lists its properties under: it takes every key it
/// is given, whatever the key.
inline constexpr std::string_view kEveryProperty = "*";
/// Takes every key of `properties` but the component entry's own "type" and
/// "enabled"; `key` names none of them.
void ReadField(const PropertyReader& properties, std::string_view key, DominoAuthoringProperties& kept);

}  // namespace tw::game
