/*
 * Masks listed words with stars. CheckSensitive splits the list from LocalizationSetting into a
 * static vector on first use and passes it to Mask, so a list changed later has no effect.
 */
#include "game/localization/SensitiveWord.h"

#include "engine/text/Utf8.h"
#include "game/localization/LocalizationSetting.h"

namespace tw::game {

const std::string& SensitiveWord::SENSITIVE() { return LocalizationSetting::Instance().SENSITIVE(); }

const std::vector<std::string>& SensitiveWord::m_sensitiveSpilt() {
    static const std::vector<std::string> words = Split(SENSITIVE());
    return words;
}

std::string SensitiveWord::CheckSensitive(std::string str) { return Mask(std::move(str), m_sensitiveSpilt()); }

std::vector<std::string> SensitiveWord::Split(std::string_view list) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t end = list.find(kSeparator, start);
        // "a@@b" gives "a", "" and "b". For the last word end is npos, and substr cuts the
        // oversized count down to what is left.
        words.emplace_back(list.substr(start, end - start));
        if (end == std::string_view::npos) return words;
        start = end + 1;
    }
}

std::string SensitiveWord::Mask(std::string str, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        // An empty word matches at any position and yields no stars, so the search below would
        // never advance.
        if (word.empty()) continue;
        // Characters, not bytes: a Chinese word of two characters becomes "**".
        const std::string stars(text::DecodeUtf8(word).size(), '*');
        for (size_t at = str.find(word); at != std::string::npos; at = str.find(word, at + stars.size())) {
            str.replace(at, word.size(), stars);
        }
    }
    return str;
}

}  // namespace tw::game
