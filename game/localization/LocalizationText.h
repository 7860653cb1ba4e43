#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/core/ComponentRef.h"
#include "game/localization/LocalizatoinConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// Puts a text of the catalogue on the Text widget beside it once, when it is created:
///
///   { "type": "Text", "fontSize": 60 },
///   { "type": "LocalizationText", "m_Localization": "2001" }
///
/// `m_Localization` names a text asset by id ("Localization/2001"); `m_Text` may name
/// the widget's object by path, and is otherwise the Text on the same object.
class LocalizationText : public Component {
    TW_COMPONENT(LocalizationText)
public:
    template <class Field>
    static void ListFields(Field& field) {
        field("m_Text", &LocalizationText::m_Text);
        field("m_Localization", &LocalizationText::m_Localization);
    }

    void SetText(Text* text) { m_Text = ComponentRef<Text>(text); }
    void SetLocalization(std::shared_ptr<const LocalizatoinConfig> config) { m_Localization = std::move(config); }

    /// The widget shows the asset's text, when both are there.
    void RefreshText();
    /// The same, for a widget known to be there.
    void SetConfigToText();

    void Awake() override;

private:
    Text* Widget() const;

    ComponentRef<Text> m_Text;
    std::shared_ptr<const LocalizatoinConfig> m_Localization;
};

/// A text asset named by its id ("2001" is "Localization/2001"); an id without an
/// asset fails the template where it is named.
void ReadField(const PropertyReader& properties, std::string_view key,
               std::shared_ptr<const LocalizatoinConfig>& config);

}  // namespace tw::game
