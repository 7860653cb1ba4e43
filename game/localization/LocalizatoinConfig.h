#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/localization/LocalizationObject.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// One text of the game in both languages, an asset below "Localization/" whose name
/// is the text's id ("Localization/2001.json" is the text "2001"):
///
///   {"English": "Level", "Chinese": "关卡"}
///
/// A language without a field reads English.
class LocalizatoinConfig : public LocalizationObject<std::string> {
public:
    static constexpr std::string_view kFolder = "Localization/";

    /// Built once for the class from LocalizationFields.
    static const TranslationMap FieldMap;

    std::string English;
    std::string Chinese;

    /// The text asset `resourceName` ("Localization/2001"), named after its file.
    static Result<std::shared_ptr<const LocalizatoinConfig>> Load(std::string_view resourceName);

    /// The asset's name: the text's id.
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    SystemLanguage DefaultLanguage() const override { return SystemLanguage::English; }
    const TranslationMap& TranslationFieldMap() const override { return FieldMap; }

    /// Adding a text to the catalogue is the authoring tools' job; the running game
    /// keeps the catalogue as it was loaded.
    void AddToSetting() const;

    static constexpr auto LocalizationFields() {
        using Field = MarkedField<LocalizatoinConfig, std::string>;
        return std::array{Field{{SystemLanguage::English}, &LocalizatoinConfig::English},
                          Field{{SystemLanguage::Chinese}, &LocalizatoinConfig::Chinese}};
    }

    template <class Field>
    static void ListFields(Field& field) {
        field("English", &LocalizatoinConfig::English);
        field("Chinese", &LocalizatoinConfig::Chinese);
    }
    void Read(const PropertyReader& properties);

private:
    std::string m_name;
};

}  // namespace tw::game
