/*
 * Builds one page of skin tiles and answers questions about them. Init copies the hidden original
 * tile once per configured skin and keeps references in List_Item, which the lookups then walk.
 * Those references can go empty, so each lookup copes with a null tile.
 */
#include "game/screens/SkinPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/progress/SkinManager.h"
#include "game/screens/SkinItem.h"

namespace tw::game {

void SkinPage::Init(int page, const SkinPageConfig& config) {
    m_PageIndex = page;
    m_Config = config;
    gameObject().SetName(std::to_string(page));
    if (SkinItem* original = Obj_Item.Get()) {
        // The original serves only as a pattern. It is switched off before copying, and each copy
        // is switched on by itself.
        original->gameObject().SetActive(false);
        for (const SkinConfig& skin : config.skins) {
            GameObject& copy = tw::Instantiate(original->gameObject(), &transform());
            copy.SetActive(true);
            auto* item = copy.GetComponent<SkinItem>();
            if (!item) continue;
            item->Init(skin);
            List_Item.push_back(ComponentRef<SkinItem>(item));
        }
    }
    // Only Buy and Key pages stay. Others are hidden and moved out of their parent before the
    // destroy, so the parent no longer counts them among its children even if the object lingers.
    if (config.pageType != ESkinPageType::Buy && config.pageType != ESkinPageType::Key) {
        gameObject().SetActive(false);
        transform().SetParent(&transform().root());
        tw::Destroy(gameObject());
    }
}

bool SkinPage::CheckItemInPage(const SkinItem& item) const {
    for (const auto& tile : List_Item)
        if (tile.Get() == &item) return true;
    return false;
}

SkinItem* SkinPage::GetItem(std::string_view key) const {
    for (const auto& tile : List_Item)
        if (SkinItem* item = tile.Get(); item && item->m_Config.Key == key) return item;
    return nullptr;
}

std::vector<SkinItem*> SkinPage::GetNoOwnSkin() const {
    std::vector<SkinItem*> unowned;
    const SkinManager* skins = SkinManager::Instance;
    for (const auto& tile : List_Item) {
        SkinItem* item = tile.Get();
        // Without a SkinManager every live tile is reported as unowned.
        if (item && (!skins || !skins->CheckOwnSkin(item->m_Config))) unowned.push_back(item);
    }
    return unowned;
}

}  // namespace tw::game
