/*
 * Parses JSON text into a document and maps between places in that document and offsets in the
 * text. nlohmann does the real parsing; StructureCheck then walks the same text again for
 * duplicate keys and excessive nesting. Scanner is the small tokenizer shared by that walk and by
 * OffsetOfPointer, which finds where a JSON pointer leads. Pointers are built by AppendPointer and
 * taken apart by SplitPointer, so the two must agree on escaping. Offsets become line and column
 * only when an error message is made.
 */
#include "engine/resources/internal/JsonDocument.h"

#include <set>
#include <vector>

#include "engine/resources/ResourceError.h"

namespace tw {

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    TextPosition position{1, 1};
    for (size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            // UTF-8 continuation bytes belong to the character before them.
            ++position.column;
        }
    }
    return position;
}

}  // namespace tw

namespace tw::resources_internal {

namespace {

// Deeper than any hand-written asset; keeps the recursive walks below off the end of the stack.
constexpr int kMaxDepth = 200;

/// Walks JSON text that nlohmann has already accepted. Every read is bounds-checked
/// all the same, so a surprise in the text ends the walk rather than the process.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {
        // Steps over a UTF-8 byte order mark. Positions still count from the start of the whole
        // text, so they can be given to PositionOfOffset unchanged.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_position = 3;
    }

    size_t position() const { return m_position; }
    // Gives '\0' at the end, which matches no JSON punctuation, so loops that look for a quote or
    // comma stop by themselves.
    char Peek() const { return m_position < m_text.size() ? m_text[m_position] : '\0'; }
    bool AtEnd() const { return m_position >= m_text.size(); }
    // May move past the end; AtEnd and Peek compare with the size and cope with that.
    void Advance() { ++m_position; }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            Advance();
        }
    }

    /// At a '"': the decoded string, leaving the scanner after the closing quote.
    std::string ReadString() {
        std::string decoded;
        Advance();
        while (!AtEnd() && Peek() != '"') {
            char c = Peek();
            Advance();
            if (c != '\\') {
                decoded += c;
                continue;
            }
            c = Peek();
            Advance();
            switch (c) {
                case 'b': decoded += '\b'; break;
                case 'f': decoded += '\f'; break;
                case 'n': decoded += '\n'; break;
                case 'r': decoded += '\r'; break;
                case 't': decoded += '\t'; break;
                case 'u': AppendCodePoint(decoded, ReadEscapedCodePoint()); break;
                default: decoded += c; break;  // '"', '\\' and '/'
            }
        }
        Advance();
        return decoded;
    }

    /// Skips one value of any kind, leaving the scanner after it.
    void SkipValue() {
        // Iterative, so depth costs nothing here.
        int depth = 0;
        // Depth counts open brackets, and the loop ends when it is back at 0. For [1,{"a":2}] it
        // goes 1, 2, 1, 0. A plain value leaves it at 0 and ends after one round.
        do {
            SkipSpace();
            const char c = Peek();
            if (c == '"') {
                // Read as a whole so that brackets and commas inside the string are not counted.
                ReadString();
            } else if (c == '{' || c == '[') {
                ++depth;
                Advance();
            } else if (c == '}' || c == ']') {
                --depth;
                Advance();
            } else if (c == ',' || c == ':') {
                Advance();
                // In a do-while loop this jumps to the condition, so separators inside a container
                // are passed over, and one met at depth 0 ends the loop.
                continue;
            } else if (AtEnd()) {
                return;
            } else {
                while (!AtEnd() && std::string_view(",]} \t\r\n").find(Peek()) == std::string_view::npos) Advance();
            }
        } while (depth > 0 && !AtEnd());
    }

private:
    // Each digit shifts the value by four bits, so "00e9" gives 0xE9. Stops early if the text
    // ends.
    unsigned ReadHex4() {
        unsigned value = 0;
        for (int i = 0; i < 4 && !AtEnd(); ++i) {
            const char c = Peek();
            Advance();
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
        }
        return value;
    }

    unsigned ReadEscapedCodePoint() {
        const unsigned first = ReadHex4();
        if (first >= 0xD800 && first < 0xDC00 && m_text.substr(m_position, 2) == "\\u") {
            m_position += 2;
            const unsigned second = ReadHex4();
            return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        }
        return first;
    }

    // Encodes as UTF-8 in one to four bytes, the first marking the length and the rest carrying
    // six bits each. 0xE9 takes the two-byte branch and becomes C3 A9.
    static void AppendCodePoint(std::string& out, unsigned codePoint) {
        auto put = [&](unsigned byte) { out += static_cast<char>(byte); };
        if (codePoint < 0x80) {
            put(codePoint);
        } else if (codePoint < 0x800) {
            put(0xC0 | (codePoint >> 6));
            put(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            put(0xE0 | (codePoint >> 12));
            put(0x80 | ((codePoint >> 6) & 0x3F));
            put(0x80 | (codePoint & 0x3F));
        } else {
            put(0xF0 | (codePoint >> 18));
            put(0x80 | ((codePoint >> 12) & 0x3F));
            put(0x80 | ((codePoint >> 6) & 0x3F));
            put(0x80 | (codePoint & 0x3F));
        }
    }

    std::string_view m_text;
    size_t m_position = 0;
};

// Splits a JSON pointer into unescaped tokens: "/a~1b/0" gives "a/b" and "0". The empty pointer
// means the root and gives no tokens, while "/" gives one empty token, a key that is "".
std::vector<std::string> SplitPointer(std::string_view pointer) {
    std::vector<std::string> tokens;
    if (pointer.empty()) return tokens;
    size_t start = pointer.front() == '/' ? 1 : 0;
    while (true) {
        const size_t slash = pointer.find('/', start);
        std::string token(
            pointer.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        std::string unescaped;
        for (size_t i = 0; i < token.size(); ++i) {
            if (token[i] == '~' && i + 1 < token.size()) {
                // Both escapes are undone in a single pass, so "~01" becomes "~1" and not "/".
                unescaped += token[i + 1] == '1' ? '/' : '~';
                ++i;
            } else {
                unescaped += token[i];
            }
        }
        tokens.push_back(std::move(unescaped));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return tokens;
}

std::string ErrorAt(std::string_view text, const std::string& fileName, size_t offset, std::string_view message) {
    const TextPosition position = PositionOfOffset(text, offset);
    return fileName + ":" + std::to_string(position.line) + ":" + std::to_string(position.column) + ": " +
           std::string(message);
}

/// Finds what nlohmann lets through but an asset must not have: a key given twice
/// in one object (the first would be dropped silently) and nesting past kMaxDepth.
class StructureCheck {
public:
    // Keeps a view of the text and a reference to the file name, so both must outlive the check.
    StructureCheck(std::string_view text, const std::string& fileName)
        : m_scanner(text), m_text(text), m_fileName(fileName) {}

    void Run() { Walk("", 0); }

private:
    // Recurses once per nesting level, building the pointer on the way down so that a duplicate
    // can be reported with its full path.
    void Walk(const std::string& pointer, int depth) {
        m_scanner.SkipSpace();
        const size_t start = m_scanner.position();
        const char c = m_scanner.Peek();
        // The root is at depth 0, so 200 containers inside one another pass and the 201st is
        // refused. Testing before descending is what bounds the recursion.
        if ((c == '{' || c == '[') && depth >= kMaxDepth) {
            throw ResourceError(
                ErrorAt(m_text, m_fileName, start, "nesting deeper than " + std::to_string(kMaxDepth) + " levels"));
        }
        if (c == '{') {
            m_scanner.Advance();
            std::set<std::string, std::less<>> keys;
            while (true) {
                m_scanner.SkipSpace();
                if (m_scanner.Peek() != '"') break;
                // Saved before the key is read, so the error points at its opening quote.
                const size_t keyOffset = m_scanner.position();
                std::string key = m_scanner.ReadString();
                const std::string member = AppendPointer(pointer, key);
                // The set belongs to this one object; the same key in a nested or sibling object
                // is no duplicate.
                if (!keys.insert(key).second) {
                    throw ResourceError(ErrorAt(m_text, m_fileName, keyOffset,
                                                member + ": key '" + key + "' given twice in the same object"));
                }
                m_scanner.SkipSpace();
                m_scanner.Advance();  // ':'
                Walk(member, depth + 1);
                m_scanner.SkipSpace();
                if (m_scanner.Peek() != ',') break;
                m_scanner.Advance();
            }
            m_scanner.SkipSpace();
            m_scanner.Advance();  // '}'
        } else if (c == '[') {
            m_scanner.Advance();
            for (size_t index = 0;; ++index) {
                m_scanner.SkipSpace();
                // Catches the empty array, which has no element to walk.
                if (m_scanner.Peek() == ']' || m_scanner.AtEnd()) break;
                Walk(AppendPointer(pointer, index), depth + 1);
                m_scanner.SkipSpace();
                if (m_scanner.Peek() != ',') break;
                m_scanner.Advance();
            }
            m_scanner.SkipSpace();
            m_scanner.Advance();  // ']'
        } else {
            // Containers were handled above, so this passes over a single string, number or
            // literal.
            m_scanner.SkipValue();
        }
    }

    Scanner m_scanner;
    std::string_view m_text;
    const std::string& m_fileName;
};

/// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: " prefix.
std::string ParseErrorMessage(const std::string& what) {
    // The search for ": " starts at "parse error", so a colon before it is not mistaken for the
    // end of the prefix.
    const size_t at = what.find("parse error");
    if (at == std::string::npos) return what;
    const size_t colon = what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

/// Where the token that ends at `offset` begins. nlohmann reports the end of an
/// unexpected string; people look for its start.
size_t TokenStart(std::string_view text, size_t offset) {
    // Only a closing quote needs moving. In {"a" "b"} the reported offset is 7, the quote after b,
    // and the result is 5, the quote before it.
    if (offset >= text.size() || text[offset] != '"') return offset;
    for (size_t i = offset; i-- > 0;) {
        if (text[i] != '"') continue;
        // A quote after an odd number of backslashes is escaped and belongs to the string, so the
        // search goes on. After an even number the backslashes escape each other and the quote is
        // a real one.
        size_t backslashes = 0;
        while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return i;
    }
    return offset;
}

}  // namespace

std::shared_ptr<const Json> ParseJson(const std::string& text, const std::string& fileName) {
    auto document = std::make_shared<Json>();
    try {
        *document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // `byte` counts the characters read, so the offending one is the last of them.
        const size_t offset = TokenStart(text, error.byte > 0 ? error.byte - 1 : 0);
        throw ResourceError(ErrorAt(text, fileName, offset, ParseErrorMessage(error.what())));
    }
    // Has to follow the parse, because the scanner relies on the text being well-formed JSON.
    StructureCheck(text, fileName).Run();
    return document;
}

// Follows the pointer token by token and returns the offset of the deepest part that exists, so an
// error about an absent key still points at its parent. In {"a":[10,20]} "/a/1" gives 9, the start
// of 20, and "/a/5" gives 1, the key "a".
size_t OffsetOfPointer(std::string_view text, std::string_view pointer) {
    Scanner scanner(text);
    scanner.SkipSpace();
    size_t found = scanner.position();
    for (const std::string& token : SplitPointer(pointer)) {
        scanner.SkipSpace();
        if (scanner.Peek() == '{') {
            scanner.Advance();
            bool matched = false;
            while (true) {
                scanner.SkipSpace();
                if (scanner.Peek() != '"') break;
                const size_t keyOffset = scanner.position();
                const std::string key = scanner.ReadString();
                scanner.SkipSpace();
                scanner.Advance();  // ':'
                if (key == token) {
                    // For a member the place is its key, not its value. The scanner is already
                    // past the colon, so the next token is looked up inside the value.
                    found = keyOffset;
                    matched = true;
                    break;
                }
                scanner.SkipValue();
                scanner.SkipSpace();
                if (scanner.Peek() != ',') break;
                scanner.Advance();
            }
            if (!matched) return found;
        } else if (scanner.Peek() == '[') {
            // A token that is not a plain number cannot index an array, and stoul below would
            // throw for a token without digits.
            if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) return found;
            const size_t wanted = std::stoul(token);
            scanner.Advance();
            bool matched = false;
            for (size_t index = 0;; ++index) {
                scanner.SkipSpace();
                if (scanner.Peek() == ']' || scanner.AtEnd()) break;
                if (index == wanted) {
                    found = scanner.position();
                    matched = true;
                    break;
                }
                // Earlier elements are skipped whole, nested contents included, so index counts
                // only this array's own elements.
                scanner.SkipValue();
                scanner.SkipSpace();
                if (scanner.Peek() != ',') break;
                scanner.Advance();
            }
            if (!matched) return found;
        } else {
            return found;
        }
    }
    return found;
}

// Escapes '~' as "~0" and '/' as "~1", so a key holding a slash stays one token: "a/b" under "/x"
// gives "/x/a~1b".
std::string AppendPointer(std::string_view pointer, std::string_view key) {
    std::string extended(pointer);
    extended += '/';
    for (const char c : key) {
        if (c == '~') {
            extended += "~0";
        } else if (c == '/') {
            extended += "~1";
        } else {
            extended += c;
        }
    }
    return extended;
}

// Digits need no escaping, so the index is appended as it is.
std::string AppendPointer(std::string_view pointer, size_t index) {
    return std::string(pointer) + "/" + std::to_string(index);
}

std::string Describe(const Json& value) {
    constexpr size_t kLongest = 40;
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            // dump() writes the string as JSON, with quotes and escapes, so a line break in it
            // cannot split the one-line message.
            std::string text = value.dump();
            // The limit includes the opening quote. A string of 50 plain letters dumps to 52
            // characters and is cut to the quote and 39 letters, followed by dots and a new
            // closing quote.
            if (text.size() > kLongest) text = text.substr(0, kLongest) + "...\"";
            return "a string " + text;
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        // Containers are described only by size or kind, which keeps the message short however
        // much they hold.
        case Json::value_t::array: return "an array of " + std::to_string(value.size());
        case Json::value_t::object: return "an object";
        default: return "a value of an unusual kind";
    }
}

}  // namespace tw::resources_internal
