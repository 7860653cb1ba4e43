/*
 * Puts one catalogue entry's translation on a Text widget, and lets a template field name that
 * entry by id. Awake goes through RefreshText, so the widget is left as it was when either the
 * widget or the entry is missing.
 */
#include "game/localization/LocalizationText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"

namespace tw::game {

Text* LocalizationText::Widget() const {
    if (Text* named = m_Text.Get()) return named;
    return GetComponent<Text>();
}

void LocalizationText::RefreshText() {
    if (Text* text = Widget(); text && m_Localization) text->SetText(m_Localization->GetTranslation());
}

// A missing widget is logged here, while RefreshText passes over it silently.
void LocalizationText::SetConfigToText() {
    if (!m_Localization) return;
    if (Text* text = Widget()) {
        text->SetText(m_Localization->GetTranslation());
    } else {
        Log::Error("LocalizationText on '" + gameObject().name() + "' has no Text to show '" + m_Localization->name() +
                   "' on");
    }
}

void LocalizationText::Awake() { RefreshText(); }

void ReadField(const PropertyReader& properties, std::string_view key,
               std::shared_ptr<const LocalizatoinConfig>& config) {
    // Starting from the current name means an id that Read leaves untouched matches below, and the
    // entry is not loaded again.
    std::string id = config ? config->name() : std::string{};
    properties.Read(key, id);
    if (id.empty()) {
        config.reset();
        return;
    }
    if (config && id == config->name()) return;
    Result<std::shared_ptr<const LocalizatoinConfig>> loaded =
        LocalizatoinConfig::Load(std::string(LocalizatoinConfig::kFolder) + id);
    if (!loaded) properties.Fail(key, loaded.error());
    config = std::move(*loaded);
}

}  // namespace tw::game
