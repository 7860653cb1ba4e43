/*
 * Loads the skin catalogue and answers lookups by key. Read takes the pages first, then flattens
 * their skins into allSkins while checking that keys are unique, and last resolves the default key
 * through GetSkinData. That order matters: the lookup searches the flat list and finds nothing
 * before it is filled. Instance hands out the loaded catalogue or, after a failure, one shared
 * empty object.
 */
#include "game/progress/SkinSetting.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

const SkinSetting& SkinSetting::Instance() {
    // The resources keep what they loaded, so asking again costs one lookup; a
    // failure is reported once rather than on every question about a skin.
    const Result<const SkinSetting*> loaded = Resources::TryLoadConfig<SkinSetting>(kResourceName);
    if (loaded) return **loaded;
    // Holds the last message logged, so a different failure later on is still logged.
    static std::string reported;
    if (loaded.error() != reported) {
        Log::Error(loaded.error());
        reported = loaded.error();
    }
    static const SkinSetting empty;
    return empty;
}

// The pointer leads into allSkins, so it holds only while that vector is unchanged.
const SkinConfig* SkinSetting::GetSkinData(std::string_view key) const {
    for (const SkinConfig& skin : allSkins) {
        if (skin.Key == key) return &skin;
    }
    return nullptr;
}

void SkinSetting::Read(const PropertyReader& properties) {
    std::string defaultKey;
    properties.Read("DefaultSkin", defaultKey);
    for (const PropertyReader& element : properties.Elements("pages")) {
        SkinPageConfig page;
        page.Read(element);
        pages.push_back(std::move(page));
    }

    allSkins.clear();
    std::set<std::string, std::less<>> keys;
    for (size_t pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        for (const SkinConfig& skin : pages[pageIndex].skins) {
            // A second skin with the same key could never be found, bought or worn.
            if (!keys.insert(skin.Key).second) {
                properties.Fail("pages", "skin key '" + skin.Key + "' is used twice (again on page " +
                                             std::to_string(pageIndex) + ")");
            }
            allSkins.push_back(skin);
        }
    }

    if (defaultKey.empty())
        properties.Fail("DefaultSkin", "the catalogue needs a default skin: the key of a Free skin");
    const SkinConfig* found = GetSkinData(defaultKey);
    // The lines below dereference found, so they count on Fail not returning.
    if (!found) properties.Fail("DefaultSkin", "no skin of the pages has the key '" + defaultKey + "'");
    if (found->ShopType != ESkinType::Free) {
        properties.Fail("DefaultSkin", "the default skin '" + defaultKey + "' must be Free: everyone wears it");
    }
    // A copy, so DefaultSkin does not depend on the entry staying in allSkins.
    DefaultSkin = *found;
}

}  // namespace tw::game
