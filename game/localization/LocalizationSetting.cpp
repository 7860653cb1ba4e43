/*
 * Loads the text catalogue and answers lookups by id or by wording. Instance loads the resource,
 * Read fills the ordered list of assets, and BuildDictionary derives the name index from that
 * list. The list is the source and the index follows it, so code that changes m_Configs must
 * rebuild the index afterwards.
 */
#include "game/localization/LocalizationSetting.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

// The entries must not be null, since BuildDictionary dereferences each of them.
LocalizationSetting::LocalizationSetting(ConfigList configs, std::string sensitiveWords)
    : m_Configs(std::move(configs)), m_sensitiveWords(std::move(sensitiveWords)) {
    BuildDictionary();
}

LocalizationSetting& LocalizationSetting::Instance() {
    static LocalizationSetting instance = [] {
        Result<const LocalizationSetting*> loaded = Resources::TryLoadConfig<LocalizationSetting>(kResourceName);
        if (!loaded) {
            Log::Error(loaded.error());
            return LocalizationSetting{};
        }
        // Copies the loaded catalogue into the static; the text assets themselves are shared
        // through their pointers, not duplicated.
        return **loaded;
    }();
    return instance;
}

void LocalizationSetting::Read(const PropertyReader& properties) {
    std::vector<std::string> names;
    properties.Read("m_Configs", names);
    properties.Read("SENSITIVE", m_sensitiveWords);
    // Cleared first so that reading again replaces the earlier list and does not append to it.
    m_Configs.clear();
    for (const std::string& name : names) {
        // One lost text shows its id; the rest of the catalogue still loads.
        Result<std::shared_ptr<const LocalizatoinConfig>> config = LocalizatoinConfig::Load(name);
        if (config) {
            m_Configs.push_back(std::move(*config));
        } else {
            Log::Error(properties.Where("m_Configs") + ": " + config.error());
        }
    }
    BuildDictionary();
}

void LocalizationSetting::BuildDictionary() {
    m_dictionary.clear();
    for (const std::shared_ptr<const LocalizatoinConfig>& config : m_Configs) {
        m_dictionary.insert_or_assign(config->name(), config);
    }
}

// An asset whose translation is empty still counts as found, so the result is then an empty string
// and not the id.
std::string LocalizationSetting::GetString(std::string_view key) const {
    if (auto found = m_dictionary.find(std::string(key)); found != m_dictionary.end()) {
        return found->second->GetTranslation();
    }
    Log::Error(std::string(LOCALIZATION_LOST) + ": " + std::string(key));
    return std::string(key);
}

// Searches the list and not the index, so an asset whose name a later one took over can still be
// found here. The match is exact, and the earliest in list order wins.
const LocalizatoinConfig* LocalizationSetting::GetConfig(std::string_view txt) const {
    for (const std::shared_ptr<const LocalizatoinConfig>& config : m_Configs) {
        if (config->Chinese == txt || config->English == txt) return config.get();
    }
    return nullptr;
}

void LocalizationSetting::AddConfig(const LocalizatoinConfig&) {}

void LocalizationSetting::RemoveConfig(const LocalizatoinConfig&) {}

void LocalizationSetting::CheckNullValue() {}

void LocalizationSetting::SortByID() {}

void LocalizationSetting::LoadAll() {}

}  // namespace tw::game
