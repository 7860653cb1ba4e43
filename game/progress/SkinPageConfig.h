#pragma once
#include <string>
#include <vector>

#include "game/progress/SkinConfig.h"
#include "game/progress/SkinTypes.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// One page of the skin screen.
struct SkinPageConfig {
    ESkinPageType pageType = ESkinPageType::Buy;
    /// Text id of the page's title.
    std::string title;
    /// The page's skins in screen order; nine on every page.
    std::vector<SkinConfig> skins;
    /// Diamonds for one random purchase on a Buy page.
    int value = 0;

    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
