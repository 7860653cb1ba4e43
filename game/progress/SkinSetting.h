#pragma once
#include <string_view>
#include <vector>

#include "game/progress/SkinConfig.h"
#include "game/progress/SkinPageConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

/// The skin catalogue, the configuration asset "Skin Setting".
///
/// In the asset, "DefaultSkin" is the key of one skin of the pages, which must be
/// Free: the default is worn by players who own nothing, and the skin screen finds
/// its tile on a page. Keys are unique across the catalogue.
class SkinSetting {
public:
    static constexpr std::string_view kResourceName = "Skin Setting";

    /// The skin used when none is chosen or a trial ends.
    SkinConfig DefaultSkin;
    /// The pages in screen order.
    std::vector<SkinPageConfig> pages;

    /// The catalogue, loaded on first use and kept for the process. When it cannot
    /// be loaded the error is logged and an empty catalogue stands in.
    static const SkinSetting& Instance();

    /// Every skin of the pages, in page order.
    const std::vector<SkinConfig>& Skins() const { return allSkins; }
    /// The first skin with this key, or nullptr.
    const SkinConfig* GetSkinData(std::string_view key) const;

    void Read(const tw::PropertyReader& properties);

private:
    std::vector<SkinConfig> allSkins;
};

}  // namespace tw::game
