/*
 * Builds JSON text by appending, with a stack of flags, one per open container, deciding where
 * commas go. Every value and key passes through BeforeValue before it writes, and keys and strings
 * are also escaped. Callers must pair each Begin with its End, since ending pops the stack without
 * checking it.
 */
#include "game/analytics/JsonWriter.h"

#include <cstdio>

namespace tw::game {

std::string EscapeJson(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        switch (character) {
            case '"': escaped += "\\\""; break;
            case '\\': escaped += "\\\\"; break;
            case '\b': escaped += "\\b"; break;
            case '\f': escaped += "\\f"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\t': escaped += "\\t"; break;
            // The failed-request log keeps its entries apart with "+++".
            case '+': escaped += "\\u002b"; break;
            default:
                if (static_cast<unsigned char>(character) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(character));
                    escaped += code;
                } else {
                    escaped += character;
                }
        }
    }
    return escaped;
}

// A value straight after its key takes no comma, as the key already placed it. Otherwise a comma
// goes before all but the container's first element: key a, 1, key b, null gives {"a":1,"b":null}.
// At the top level the stack is empty and nothing is added.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasElement.empty()) {
        if (m_hasElement.back()) m_text += ',';
        m_hasElement.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    // Pushed only after BeforeValue has marked this object as an element of its parent.
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    m_text += '}';
    m_hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_hasElement.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    m_text += ']';
    m_hasElement.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    m_text += '"';
    m_text += EscapeJson(name);
    m_text += "\":";
    // Set after BeforeValue, which would otherwise clear it and let the value add a comma behind
    // the colon.
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    m_text += '"';
    m_text += EscapeJson(value);
    m_text += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(std::string_view digits) {
    BeforeValue();
    m_text += digits;
    return *this;
}

JsonWriter& JsonWriter::Number(long long value) { return Number(std::to_string(value)); }

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    m_text += "null";
    return *this;
}

}  // namespace tw::game
