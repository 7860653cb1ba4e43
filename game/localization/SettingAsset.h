#pragma once
#include <string_view>

#include "game/localization/SystemLanguage.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The application's own settings (the resource "SettingAsset"), read through
/// SettingReader. Start-up sets Language from the device before any text is shown.
struct SettingAsset {
    static constexpr std::string_view kResourceName = "SettingAsset";

    SystemLanguage Language = SystemLanguage::English;

    void Read(const PropertyReader& properties);
};

}  // namespace tw::game
