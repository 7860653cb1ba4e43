/*
 * Splits a settings text into trimmed, classified lines without copying characters. Non-empty
 * views in the result point into the caller's buffer, which must outlive them.
 */
#include "engine/core/KeyValueText.h"

namespace tw {

std::string_view TrimmedText(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r";
    const size_t first = text.find_first_not_of(kSpace);
    // An all-blank text has to leave here, as substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<KeyValueLine> ReadKeyValueText(std::string_view text, std::string_view commentMarks) {
    std::vector<KeyValueLine> lines;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimmedText(text.substr(0, end));
        // On a last line without a newline, end is npos and npos + 1 wraps to 0, so the text must
        // be emptied explicitly or the loop would not end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.empty() || commentMarks.find(line.front()) != std::string_view::npos) continue;

        KeyValueLine entry;
        entry.number = number;
        entry.text = line;
        if (line.front() == '[') {
            entry.kind = KeyValueLineKind::Section;
            // "[ audio ]" gives "audio"; a lone "[" fails this test, so size() - 2 cannot wrap.
            if (line.back() == ']') entry.key = TrimmedText(line.substr(1, line.size() - 2));
        } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
            entry.kind = KeyValueLineKind::Pair;
            entry.key = TrimmedText(line.substr(0, equals));
            entry.value = TrimmedText(line.substr(equals + 1));
        }
        lines.push_back(entry);
    }
    return lines;
}

}  // namespace tw
