/*
 * Loads the theme catalogue and finds themes by key. Read collects the themes, refusing a repeated
 * key, and then looks up the default among them, so the default may stand anywhere in the list.
 * Instance falls back to one shared empty object when loading fails.
 */
#include "game/progress/ThemeSetting.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

const ThemeSetting& ThemeSetting::Instance() {
    const Result<const ThemeSetting*> loaded = Resources::TryLoadConfig<ThemeSetting>(kResourceName);
    if (loaded) return **loaded;
    static std::string reported;
    // Compared by text, so a repeated failure is logged once and a different one is logged again.
    if (loaded.error() != reported) {
        Log::Error(loaded.error());
        reported = loaded.error();
    }
    // Its DefaultTheme has an empty key and its theme list has no entries.
    static const ThemeSetting empty;
    return empty;
}

const ThemeConfig* ThemeSetting::FindTheme(std::string_view key) const {
    for (const ThemeConfig& theme : themes) {
        if (theme.Key == key) return &theme;
    }
    return nullptr;
}

void ThemeSetting::Read(const PropertyReader& properties) {
    std::string defaultKey;
    properties.Read("DefaultTheme", defaultKey);
    std::set<std::string, std::less<>> keys;
    for (const PropertyReader& element : properties.Elements("themes")) {
        ThemeConfig theme;
        theme.Read(element);
        if (!keys.insert(theme.Key).second) element.Fail("Key", "theme key '" + theme.Key + "' is used twice");
        themes.push_back(std::move(theme));
    }
    if (defaultKey.empty()) properties.Fail("DefaultTheme", "the catalogue needs a default theme: the key of a theme");
    // Looked up only after the loop, because growing the vector could leave a pointer into it
    // dangling.
    const ThemeConfig* found = FindTheme(defaultKey);
    if (!found) properties.Fail("DefaultTheme", "no theme has the key '" + defaultKey + "'");
    DefaultTheme = *found;
}

}  // namespace tw::game
