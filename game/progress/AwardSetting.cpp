#include "game/progress/AwardSetting.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

namespace {

std::vector<AwardConfig> ReadAwards(const PropertyReader& properties, std::string_view key) {
    std::vector<AwardConfig> awards;
    for (const PropertyReader& element : properties.Elements(key)) {
        AwardConfig award;
        award.Read(element);
        awards.push_back(std::move(award));
    }
    return awards;
}

void RequireType(const PropertyReader& properties, std::string_view key, const std::vector<AwardConfig>& awards,
                 EAwarType type) {
    for (size_t index = 0; index < awards.size(); ++index) {
        if (awards[index].AwardType != type) {
            properties.Fail(key, "award " + std::to_string(index) + " must be a " +
                                     std::string(AwarTypeNames()[static_cast<size_t>(type)]) + " award");
        }
    }
}

}  // namespace

const AwardSetting& AwardSetting::Instance() {
    // The resources keep what they loaded; a failure is reported once, not on every
    // look at the lists.
    const Result<const AwardSetting*> loaded = Resources::TryLoadConfig<AwardSetting>(kResourceName);
    if (loaded) return **loaded;
    static std::string reported;
    if (loaded.error() != reported) {
        Log::Error(loaded.error());
        reported = loaded.error();
    }
    static const AwardSetting empty;
    return empty;
}

void AwardSetting::Read(const PropertyReader& properties) {
    Turntable_Coin = ReadAwards(properties, "Turntable_Coin");
    Turntable_Skin = ReadAwards(properties, "Turntable_Skin");
    LoginAward = ReadAwards(properties, "LoginAward");
    if (properties.Has("LoginSkinReplace")) LoginSkinReplace.Read(properties.Child("LoginSkinReplace"));
    Key_Coin = ReadAwards(properties, "Key_Coin");
    Key_Skin = ReadAwards(properties, "Key_Skin");

    // The screens take diamonds from the Coin lists and skins from the Skin lists
    // without looking at the type again.
    RequireType(properties, "Turntable_Coin", Turntable_Coin, EAwarType::Coin);
    RequireType(properties, "Turntable_Skin", Turntable_Skin, EAwarType::Skin);
    RequireType(properties, "Key_Coin", Key_Coin, EAwarType::Coin);
    RequireType(properties, "Key_Skin", Key_Skin, EAwarType::Skin);
    // A replacement must be something the player can always receive again.
    if (properties.Has("LoginSkinReplace") && LoginSkinReplace.AwardType != EAwarType::Coin) {
        properties.Fail("LoginSkinReplace", "the replacement of an owned login skin must be a Coin award");
    }
}

}  // namespace tw::game
