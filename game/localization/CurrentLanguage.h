#pragma once
#include "game/localization/SystemLanguage.h"

namespace tw::game {

/// The language texts are shown in: Chinese for any language of the Chinese family of
/// SettingAsset's Language, English for every other one.
SystemLanguage CurrentTextLanguage();

}  // namespace tw::game
