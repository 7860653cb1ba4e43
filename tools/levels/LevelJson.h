#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tw::levels {

/// JSON text for files people read and diff: one member per line, indented by two,
/// with arrays of plain values ([0.5, 1, 0.15]) kept on one line.
std::string FormatReadableJson(const nlohmann::ordered_json& value);

/// An object or array of plain values on one line, `{"a": 1, "b": [2, 3]}`.
std::string FormatOneLine(const nlohmann::ordered_json& value);

}  // namespace tw::levels
