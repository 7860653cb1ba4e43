/*
 * Keeps the player's owned themes in m_ThemeOwn and stores them through GameData as JSON text.
 * Awake publishes the instance, gives GameData the default theme's key and then loads the record;
 * GetTheme adds a key and saves. The default theme is recognised by comparing with the catalogue,
 * so it needs no entry in the list.
 */
#include "game/progress/ThemeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/progress/GameData.h"
#include "game/progress/SavedJson.h"
#include "game/progress/ThemeSetting.h"

namespace tw::game {

ThemeManager::~ThemeManager() {
    // Cleared only while it still names this object, so a replaced manager does not unset its
    // successor.
    if (Instance == this) Instance = nullptr;
}

void ThemeManager::Awake() {
    if (Instance && Instance != this) Log::Warning("ThemeManager: a second instance replaces the first");
    Instance = this;
    RegisterDefaultThemeKey();
    Load();
}

void ThemeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ThemeManager::RegisterDefaultThemeKey() {
    GameData::SetDefaultKeys({}, [] { return ThemeSetting::Instance().DefaultTheme.Key; });
}

void ThemeManager::Load() {
    const std::string text = GameData::GetThemeData();
    if (std::optional<ThemeOwn> loaded = ThemeOwn::FromJson(text)) {
        m_ThemeOwn = std::move(*loaded);
        return;
    }
    // The old text is set aside here, before a later Save can write the fresh record over it.
    saved_json::KeepUnreadableText(GameData::KEY_THEME_DATA, ThemeOwn::KEY_UNREADABLE, text);
    m_ThemeOwn = ThemeOwn();
}

void ThemeManager::Save() { GameData::SetThemeData(m_ThemeOwn.ToJson()); }

void ThemeManager::GetTheme(std::string_view key) {
    if (CheckThemeOwn(key)) return;
    m_ThemeOwn.Own.emplace_back(key);
    Save();
}

bool ThemeManager::CheckThemeOwn(std::string_view key) const {
    if (key == ThemeSetting::Instance().DefaultTheme.Key) return true;
    return std::find(m_ThemeOwn.Own.begin(), m_ThemeOwn.Own.end(), key) != m_ThemeOwn.Own.end();
}

int ThemeManager::GetOwnThemeCount() const {
    // The default is always owned and counted once, even if a saved list names it.
    const std::string& defaultKey = ThemeSetting::Instance().DefaultTheme.Key;
    const auto listed = std::count_if(m_ThemeOwn.Own.begin(), m_ThemeOwn.Own.end(),
                                      [&](const std::string& key) { return key != defaultKey; });
    // With default A and a list of A, B and C, two are counted and the default makes three.
    return static_cast<int>(listed) + 1;
}

}  // namespace tw::game
