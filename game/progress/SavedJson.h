#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Helpers for the small JSON records the game saves in the preference store. Only
// source files include this header.
namespace tw::game::saved_json {

/// Appends `text` to `out` as a JSON string. Quotes, backslashes and control
/// characters are escaped; every other byte is copied as it is.
void AppendString(std::string& out, std::string_view text);

/// True for a text of nothing but whitespace: a record that was never written.
bool IsBlank(std::string_view text);

/// The document in `text`, or a discarded value when it is not JSON. A member
/// named twice in one object keeps its last value.
nlohmann::json Parse(std::string_view text);

/// Reads an optional member of an object: absent or null leaves `value` unchanged
/// and succeeds; any value that is not a whole number in range fails.
bool ReadInteger(const nlohmann::json& object, std::string_view name, std::int64_t& value);
bool ReadInteger(const nlohmann::json& object, std::string_view name, int& value);
/// Absent or null leaves `value` unchanged; a value that is not a string fails.
bool ReadString(const nlohmann::json& object, std::string_view name, std::string& value);

/// A saved record that cannot be read must not be lost when the game writes its
/// defaults over it: the text is copied to `sideKey` (once; an older unreadable text
/// already kept there stays) and a warning names both keys.
void KeepUnreadableText(std::string_view key, std::string_view sideKey, std::string_view text);

}  // namespace tw::game::saved_json
