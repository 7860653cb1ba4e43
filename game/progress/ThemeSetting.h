#pragma once
#include <string_view>
#include <vector>

#include "game/progress/ThemeConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The theme catalogue, the configuration asset "Theme Setting".
///
/// In the asset, "DefaultTheme" is the key of one of the themes; keys are unique.
class ThemeSetting {
public:
    static constexpr std::string_view kResourceName = "Theme Setting";

    /// Owned by everyone; the theme in use until another is chosen.
    ThemeConfig DefaultTheme;
    /// In screen order; a theme's position here is its index.
    std::vector<ThemeConfig> themes;

    /// The catalogue, loaded on first use and kept for the process. When it cannot
    /// be loaded the error is logged and an empty catalogue stands in.
    static const ThemeSetting& Instance();

    /// The theme with this key, or nullptr.
    const ThemeConfig* FindTheme(std::string_view key) const;

    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
