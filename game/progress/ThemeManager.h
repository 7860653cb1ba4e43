#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/progress/ThemeOwn.h"

namespace tw::game {

/// Keeps which background themes the player owns. One lives on the start-up object
/// for the whole process.
class ThemeManager : public tw::Behaviour {
    TW_COMPONENT(ThemeManager)

public:
    static inline ThemeManager* Instance = nullptr;

    ThemeOwn m_ThemeOwn;

    ~ThemeManager() override;

    /// Registers the instance, names the default theme to GameData and loads the record.
    void Awake() override;
    void OnDestroy() override;

    /// Makes an unwritten "ThemeUse" read as the catalogue's default theme.
    static void RegisterDefaultThemeKey();

    /// Reads "ThemeData". A text that cannot be read gives a fresh record and is
    /// kept under ThemeOwn::KEY_UNREADABLE.
    void Load();
    void Save();

    /// Takes the theme and saves at once. A theme already owned (the default
    /// included) is not listed again.
    void GetTheme(std::string_view key);
    /// Listed in Own, or the default theme.
    bool CheckThemeOwn(std::string_view key) const;
    /// The themes owned, the default included.
    int GetOwnThemeCount() const;
    int CurrentProgressIndex() const { return m_ThemeOwn.ProgressIndex + 1; }
    int CurrentProgressValue() const { return m_ThemeOwn.ProgressValue; }
};

}  // namespace tw::game
