#pragma once
#include <string>
#include <string_view>

namespace tw {

/// The languages the game can tell apart, by their usual engine names.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Portuguese,
    Russian,
    Italian,
};

/// The user's language from the environment (LC_ALL, then LC_MESSAGES, then LANG,
/// then LANGUAGE's first entry), the way a desktop program reads it.
SystemLanguage DetectSystemLanguage();
/// Maps a locale name such as "zh_CN.UTF-8", "zh_TW", "en_GB" or "C" to a language.
SystemLanguage LanguageFromLocale(std::string_view locale);
std::string_view LanguageName(SystemLanguage language);

}  // namespace tw
