/*
 * Reduces the configured language to one of two text languages, reading the setting on every call
 * so a change counts from the next one.
 */
#include "game/localization/CurrentLanguage.h"

#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"

namespace tw::game {

SystemLanguage CurrentTextLanguage() {
    return IsChineseFamily(SettingReader<SettingAsset>::Asset().Language) ? SystemLanguage::Chinese
                                                                          : SystemLanguage::English;
}

}  // namespace tw::game
