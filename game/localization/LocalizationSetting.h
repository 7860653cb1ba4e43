#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/localization/LocalizatoinConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The catalogue of the game's texts (the resource "Localization Setting"): every text
/// asset by resource name, and the word list of SensitiveWord.
///
///   {"m_Configs": ["Localization/1005", "Localization/2001"], "SENSITIVE": "word@other"}
///
///   std::string caption = LocalizationSetting::Instance().GetString("2001");   // "Level" or "关卡"
///
/// A later asset of the same name replaces an earlier one.
class LocalizationSetting {
public:
    static constexpr std::string_view kResourceName = "Localization Setting";
    static constexpr std::string_view LOCALIZATION_LOST = "Error-Localization Lost: ";

    using ConfigList = std::vector<std::shared_ptr<const LocalizatoinConfig>>;

    LocalizationSetting() = default;
    /// A catalogue of these assets in this order (what loading the resource makes).
    explicit LocalizationSetting(ConfigList configs, std::string sensitiveWords = {});

    /// The catalogue, loaded on first use and kept for the process; empty (every id
    /// shows itself) when the resource cannot be read, which is logged.
    static LocalizationSetting& Instance();

    /// The text of id `key` in the current language; the id itself, with an error
    /// line, when no asset has that name.
    std::string GetString(std::string_view key) const;
    /// The first asset whose Chinese or English text is `txt`; nullptr when none is.
    const LocalizatoinConfig* GetConfig(std::string_view txt) const;

    const ConfigList& Configs() const { return m_Configs; }
    /// Every asset by name, the last of each name.
    const std::unordered_map<std::string, std::shared_ptr<const LocalizatoinConfig>>& Dic_Config() const {
        return m_dictionary;
    }
    /// The word list of SensitiveWord, words separated by '@'.
    const std::string& SENSITIVE() const { return m_sensitiveWords; }

    // Maintaining the catalogue is the authoring tools' job: while the game runs these
    // leave it as it was loaded.
    void AddConfig(const LocalizatoinConfig& config);
    void RemoveConfig(const LocalizatoinConfig& config);
    void CheckNullValue();
    void SortByID();
    void LoadAll();

    void Read(const PropertyReader& properties);

private:
    void BuildDictionary();

    ConfigList m_Configs;
    std::unordered_map<std::string, std::shared_ptr<const LocalizatoinConfig>> m_dictionary;
    std::string m_sensitiveWords;
};

}  // namespace tw::game
