#pragma once
#include <string_view>

#include "game/localization/SystemLanguage.h"

namespace tw::game {

/// The language of a locale name ("zh_CN.UTF-8", "zh_TW", "en_GB", "C"): Traditional
/// Chinese for Taiwan, Hong Kong and Macau, Simplified Chinese for any other Chinese,
/// English for everything else (the game has no other texts).
SystemLanguage LanguageOfLocale(std::string_view locale);

/// The player's language: `option` ("en" or "zh", from --language) when given,
/// otherwise the desktop's locale (the first entry of LANGUAGE, then LC_ALL,
/// LC_MESSAGES and LANG), English when nothing says.
SystemLanguage DeviceLanguage(std::string_view option);

/// Sets SettingAsset's Language (and the sound's language folder) from the device; run
/// by start-up before any text is shown.
void ApplyDeviceLanguage(std::string_view option);

}  // namespace tw::game
