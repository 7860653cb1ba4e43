#pragma once
#include <string>

#include "game/progress/SkinTypes.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// One ball skin of the catalogue.
struct SkinConfig {
    ESkinType ShopType = ESkinType::None;
    /// Resource name of the ball model template worn with this skin.
    std::string Prefab;
    /// Resource name of the picture on the skin screen, the award show and the turntable.
    std::string Icon;
    /// Diamonds for a direct purchase.
    int Price = 0;
    /// The identifier used everywhere: saved data and events.
    std::string Key;

    /// Every skin needs a key; prices are never negative.
    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
