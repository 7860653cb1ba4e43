#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tw {

// One stored preference value; the alternative held is the value's type.
using PrefValue = std::variant<std::int32_t, float, std::string>;

enum class PrefType { Int, Float, String };

struct PrefEntry {
    std::string key;
    PrefValue value;
};

constexpr PrefType TypeOf(const PrefValue& value) {
    switch (value.index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}

// Stable names, used both in the database file and in automation dumps.
constexpr std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "string";
}

}  // namespace tw
