#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// `text` as a JSON string body (no quotes): quotes, backslashes, control
/// characters and "+" (so no text holds the queue's "+++") escaped, everything
/// else, UTF-8 included, as it stands.
std::string EscapeJson(std::string_view text);

/// Writes compact JSON member by member, in the order it is told, with the commas.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    /// The next member's name; its value follows.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view value);
    /// A bare number, written as given.
    JsonWriter& Number(std::string_view digits);
    JsonWriter& Number(long long value);
    JsonWriter& Null();

    const std::string& text() const { return m_text; }

private:
    void BeforeValue();

    std::string m_text;
    /// Per open object or array: whether it has an element yet.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
};

}  // namespace tw::game
