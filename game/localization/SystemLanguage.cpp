/*
 * Links language values and their names through one table in enum order, which LanguageName
 * indexes and ReadField hands to the property reader as the list of names.
 */
#include "game/localization/SystemLanguage.h"

#include <array>
#include <vector>

#include "engine/resources/PropertyReader.h"

namespace tw::game {

namespace {

// Indexed by value: the enumeration has no gaps.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};
// Unknown is the last value, 42, so the table needs 43 entries; a language inserted before it
// without growing the table stops the build.
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1);

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    const auto index = static_cast<size_t>(language);
    // A value outside the table, including a negative one made huge by the cast, yields "Unknown".
    return index < kNames.size() ? kNames[index] : kNames.back();
}

void ReadField(const PropertyReader& properties, std::string_view key, SystemLanguage& language) {
    properties.ReadEnum(key, language, std::vector<std::string_view>(kNames.begin(), kNames.end()));
}

}  // namespace tw::game
