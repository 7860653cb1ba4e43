/*
 * Turns properties of unknown shape into a tree of typed values. ReadField collects the entries,
 * ReadValue finds each one's kind by trial, and objects lead back through ReadNested to
 * ReadEntries, so nesting can go to any depth.
 */
#include "game/play/DominoAuthoringProperties.h"

#include <algorithm>

#include "engine/resources/PropertyReader.h"
#include "engine/resources/ResourceError.h"

namespace tw::game {

namespace {

/// Reads `key` as a T; false when it is written as something else. The reader offers
/// typed reads only, so each kind is tried in turn.
template <class T>
bool TryRead(const PropertyReader& properties, const std::string& key, DominoAuthoringValue& value) {
    // Read into a local first, so a failed attempt leaves the caller's value untouched.
    T read{};
    try {
        properties.Read(key, read);
    } catch (const ResourceError&) {
        return false;
    }
    value = std::move(read);
    return true;
}

std::shared_ptr<const DominoAuthoringProperties> ReadNested(const PropertyReader& properties);

DominoAuthoringValue ReadValue(const PropertyReader& properties, const std::string& key) {
    DominoAuthoringValue value;
    // The first kind that reads without an error wins, so this order decides for a value that more
    // than one kind would accept.
    if (TryRead<bool>(properties, key, value) || TryRead<double>(properties, key, value) ||
        TryRead<std::string>(properties, key, value) || TryRead<std::vector<float>>(properties, key, value) ||
        TryRead<std::vector<Vector3>>(properties, key, value) ||
        TryRead<std::vector<std::string>>(properties, key, value)) {
        return value;
    }
    try {
        return ReadNested(properties.Child(key));
    } catch (const ResourceError&) {
    }
    try {
        // One element that fails drops the whole list, including the objects already read, and the
        // value ends up as monostate.
        std::vector<std::shared_ptr<const DominoAuthoringProperties>> objects;
        for (const PropertyReader& element : properties.Elements(key)) objects.push_back(ReadNested(element));
        return objects;
    } catch (const ResourceError&) {
    }
    return std::monostate{};
}

DominoAuthoringProperties::Entries ReadEntries(const PropertyReader& properties) {
    DominoAuthoringProperties::Entries entries;
    for (const std::string& key : properties.Keys()) {
        // "type" and "enabled" belong to the component entry itself.
        if (key == "type" || key == "enabled") continue;
        entries.emplace_back(key, ReadValue(properties, key));
    }
    return entries;
}

std::shared_ptr<const DominoAuthoringProperties> ReadNested(const PropertyReader& properties) {
    return std::make_shared<const DominoAuthoringProperties>(ReadEntries(properties));
}

}  // namespace

// Replaces everything kept before instead of merging into it.
void ReadField(const PropertyReader& properties, std::string_view, DominoAuthoringProperties& kept) {
    kept = DominoAuthoringProperties(ReadEntries(properties));
}

// A key written as null is still found: the result then points to a monostate, and Has is true.
// The pointer refers into m_entries and must not outlive it.
const DominoAuthoringValue* DominoAuthoringProperties::Find(std::string_view key) const {
    auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry.first == key; });
    return found == m_entries.end() ? nullptr : &found->second;
}

}  // namespace tw::game
