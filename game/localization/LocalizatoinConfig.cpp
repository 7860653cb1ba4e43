/*
 * Loads a single text asset and gives it its id. Load copies the entry that Resources returns,
 * names the copy and hands it out read-only, while the class's field map, built during static
 * initialisation, links languages to members.
 */
#include "game/localization/LocalizatoinConfig.h"

#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"
#include "game/localization/LocalizationSetting.h"

namespace tw::game {

const LocalizatoinConfig::TranslationMap LocalizatoinConfig::FieldMap =
    LocalizationObject::CreateTranslationFieldMap<LocalizatoinConfig>();

Result<std::shared_ptr<const LocalizatoinConfig>> LocalizatoinConfig::Load(std::string_view resourceName) {
    Result<const LocalizatoinConfig*> loaded = Resources::TryLoadConfig<LocalizatoinConfig>(resourceName);
    if (!loaded) return Error{loaded.error()};
    // A copy of its own, so the text outlives a reset of the resources.
    auto config = std::make_shared<LocalizatoinConfig>(**loaded);
    // "Localization/2001" has its last slash at index 12, so the name starts at 13 and is "2001";
    // without a slash the whole string is the name.
    const size_t slash = resourceName.rfind('/');
    config->SetName(std::string(slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1)));
    return std::shared_ptr<const LocalizatoinConfig>(std::move(config));
}

void LocalizatoinConfig::AddToSetting() const { LocalizationSetting::Instance().AddConfig(*this); }

void LocalizatoinConfig::Read(const PropertyReader& properties) { ReadFields(properties, *this); }

}  // namespace tw::game
