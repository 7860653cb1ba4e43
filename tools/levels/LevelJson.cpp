/*
 * Writes ordered JSON as text, either spread over indented lines or all on one. Write recurses
 * into nested values and hands those that IsFlat accepts to WriteFlat. Both append to a single
 * string passed down by reference and add no line break after a value; the caller places the
 * indent, comma and break around it.
 */
#include "tools/levels/LevelJson.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tw::levels {

namespace {

/// Arrays of plain values and small objects of plain values read best on one line.
bool IsFlat(const nlohmann::ordered_json& value) {
    if (!value.is_structured()) return true;
    const bool plain =
        std::none_of(value.begin(), value.end(), [](const auto& element) { return element.is_structured(); });
    // Arrays may be of any length, but an object with four members is spread out. Empty arrays and
    // objects count as flat, giving "[]" and "{}".
    return plain && (value.is_array() || value.size() <= 3);
}

void WriteFlat(const nlohmann::ordered_json& value, std::string& out) {
    if (value.is_object()) {
        out += "{";
        size_t i = 0;
        for (const auto& [key, member] : value.items()) {
            // The key is dumped as a JSON string so that quotes and control characters in it are
            // escaped.
            out += (i++ ? ", " : "") + nlohmann::ordered_json(key).dump() + ": " + member.dump();
        }
        out += "}";
    } else if (value.is_array()) {
        out += "[";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += "]";
    } else {
        out += value.dump();
    }
}

void Write(const nlohmann::ordered_json& value, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<size_t>(depth) * 2, ' ');
    if (IsFlat(value)) {
        WriteFlat(value, out);
    } else if (value.is_object()) {
        out += "{\n";
        size_t i = 0;
        for (const auto& [key, member] : value.items()) {
            out += indent + nlohmann::ordered_json(key).dump() + ": ";
            Write(member, depth + 1, out);
            out += ++i < value.size() ? ",\n" : "\n";
        }
        out += closing + "}";
    } else {
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out += indent;
            Write(value[i], depth + 1, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += closing + "]";
    }
}

}  // namespace

std::string FormatOneLine(const nlohmann::ordered_json& value) {
    std::string out;
    // IsFlat is not asked here, so an object with more than three members, such as a catalogue
    // entry, still stays on one line.
    WriteFlat(value, out);
    return out;
}

std::string FormatReadableJson(const nlohmann::ordered_json& value) {
    std::string out;
    Write(value, 0, out);
    return out + "\n";
}

}  // namespace tw::levels
