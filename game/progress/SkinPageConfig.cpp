/*
 * Fills one page of the skin catalogue from its asset properties, letting each element of "skins"
 * read itself in listed order, and reports a negative price while accepting 0.
 */
#include "game/progress/SkinPageConfig.h"

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void SkinPageConfig::Read(const PropertyReader& properties) {
    properties.ReadEnum("pageType", pageType, SkinPageTypeNames());
    properties.Read("title", title);
    properties.Read("value", value);
    for (const PropertyReader& element : properties.Elements("skins")) {
        SkinConfig skin;
        skin.Read(element);
        skins.push_back(std::move(skin));
    }
    if (value < 0) properties.Fail("value", "a page price cannot be negative");
}

}  // namespace tw::game
