#pragma once
#include <string>

#include "engine/core/Math.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// One background theme of the catalogue.
struct ThemeConfig {
    /// Resource name of the picture on the theme screen.
    std::string Icon;
    /// The identifier used in saved data and events.
    std::string Key;
    /// The background colour the theme stands for; its icon is drawn in it.
    tw::Color BackgroundColor{1.0f, 79.0f / 255.0f, 155.0f / 255.0f, 1.0f};

    /// Every theme needs a key.
    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
