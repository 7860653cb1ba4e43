/*
 * Writes and reads the pieces of the small JSON texts that hold saved progress, and reports
 * malformed input by return value instead of by exception. A loader tests IsBlank, then calls
 * Parse, then reads members one by one, and can reject the whole text at the first false. The
 * manager that asked for the load then passes the rejected text to KeepUnreadableText before
 * defaults are saved over it.
 */
#include "game/progress/SavedJson.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tw::game::saved_json {

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and
                // would pass the test below 0x20. The cast sends them to the plain copy instead.
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    out += "\\u00";
                    // High half first, then low half: byte 0x1F gives the digits 1 and f.
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += c;
                }
            }
        }
    }
    out += '"';
}

// An empty text counts as blank too. Loaders ask this before parsing, because an empty text is not
// valid JSON and would be rejected as unreadable.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

nlohmann::json Parse(std::string_view text) {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

namespace {

/// The member, or nullptr when it is absent or null.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(std::string(name));
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

}  // namespace

bool ReadInteger(const nlohmann::json& object, std::string_view name, std::int64_t& value) {
    const nlohmann::json* member = Member(object, name);
    if (!member) return true;
    // Tested first because is_number_integer is also true for unsigned numbers, and reading one
    // above the signed maximum as int64 would give a wrong value.
    if (member->is_number_unsigned()) {
        const auto number = member->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        value = static_cast<std::int64_t>(number);
        return true;
    }
    // A number written with a fraction, such as 3.0, parses as floating point and fails here.
    if (!member->is_number_integer()) return false;
    value = member->get<std::int64_t>();
    return true;
}

bool ReadInteger(const nlohmann::json& object, std::string_view name, int& value) {
    // Starts from the caller's value, so an absent member hands the same value back. 3000000000
    // fits the wide type but fails the range test, and `value` stays untouched.
    std::int64_t wide = value;
    if (!ReadInteger(object, name, wide)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

bool ReadString(const nlohmann::json& object, std::string_view name, std::string& value) {
    const nlohmann::json* member = Member(object, name);
    if (!member) return true;
    if (!member->is_string()) return false;
    value = member->get<std::string>();
    return true;
}

void KeepUnreadableText(std::string_view key, std::string_view sideKey, std::string_view text) {
    std::string message = "\"";
    message.append(key).append("\" cannot be read and is replaced by defaults; ");
    const bool kept = PlayerPrefs::HasKey(sideKey);
    // The same text met again on a later load counts as kept. A different one is not stored,
    // because that would destroy the earlier copy.
    if (kept && PlayerPrefs::GetString(sideKey) != text) {
        message.append("an earlier unreadable text is already kept under \"")
            .append(sideKey)
            .append("\", so this one is lost");
    } else {
        if (!kept) {
            PlayerPrefs::SetString(sideKey, text);
            PlayerPrefs::Save();
        }
        message.append("the text is kept under \"").append(sideKey).append("\"");
    }
    Log::Warning(message);
}

}  // namespace tw::game::saved_json
