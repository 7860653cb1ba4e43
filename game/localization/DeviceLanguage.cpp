/*
 * Chooses the player's language from the command-line option or the desktop's environment and
 * hands it to both the text setting and the sound code. ApplyDeviceLanguage drives the rest:
 * DeviceLanguage decides, and LanguageOfLocale narrows a locale to the languages the game has.
 */
#include "game/localization/DeviceLanguage.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/SystemLanguage.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/sound/Common.h"

namespace tw::game {

SystemLanguage LanguageOfLocale(std::string_view locale) {
    switch (tw::LanguageFromLocale(locale)) {
        case tw::SystemLanguage::ChineseTraditional: return SystemLanguage::ChineseTraditional;
        case tw::SystemLanguage::Chinese:
        case tw::SystemLanguage::ChineseSimplified: return SystemLanguage::ChineseSimplified;
        default: return SystemLanguage::English;
    }
}

namespace {

/// The first locale the environment names, in the order gettext reads them.
std::string_view DesktopLocale() {
    // For "zh_TW:en" this yields "zh_TW"; without a colon, find returns npos and substr keeps the
    // whole value.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        const std::string_view first(list);
        return first.substr(0, first.find(':'));
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

}  // namespace

// An option other than "zh" or "en", such as "fr", is not an error: the locale decides, as with no
// option.
SystemLanguage DeviceLanguage(std::string_view option) {
    if (option == "zh") return SystemLanguage::ChineseSimplified;
    if (option == "en") return SystemLanguage::English;
    return LanguageOfLocale(DesktopLocale());
}

void ApplyDeviceLanguage(std::string_view option) {
    const SystemLanguage language = DeviceLanguage(option);
    SettingReader<SettingAsset>::Asset().Language = language;
    Common::SetLanguage(LanguageName(language));
    Log::Debug("Language: " + std::string(LanguageName(language)));
}

}  // namespace tw::game
