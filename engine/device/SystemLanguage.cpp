/*
 * Turns the environment's locale settings into one of the languages the game knows. Detection
 * picks the first variable that has a value and passes it to the locale parser, which compares
 * lowercased language and region codes.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tw {

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Cuts the encoding and modifier, then splits at the first separator: "zh_TW.UTF-8" becomes
    // "zh_tw", giving language "zh" and region "tw". Without a separator the region is empty.
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    const std::string language = name.substr(0, name.find_first_of("_-"));
    const std::string region = name.size() > language.size() ? name.substr(language.size() + 1) : std::string{};
    // Chinese alone needs the region, which decides the script. A bare "zh" or a region not listed
    // gives plain Chinese.
    if (language == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    struct Pair {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Pair kLanguages[] = {
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"it", SystemLanguage::Italian},
    };
    for (const Pair& pair : kLanguages) {
        if (language == pair.code) return pair.language;
    }
    // "C" and "POSIX" are what an unconfigured system says: the game's own default.
    if (language == "c" || language == "posix") return SystemLanguage::English;
    // A locale that is set but not recognised gives Unknown, whereas an environment with nothing
    // set gives English in DetectSystemLanguage.
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so the search goes on to the next.
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageFromLocale(value);
    }
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        const std::string_view first(list);
        // The variable holds a colon-separated list in order of preference: "de:fr" gives "de".
        return LanguageFromLocale(first.substr(0, first.find(':')));
    }
    return SystemLanguage::English;
}

// The returned views point to string literals, so they stay valid for the whole run.
std::string_view LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

}  // namespace tw
