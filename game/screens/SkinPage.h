#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/ComponentRef.h"
#include "game/progress/SkinPageConfig.h"

namespace tw::game {

class SkinItem;

/// One page of the skin screen: a tile for each skin of its catalogue page.
class SkinPage : public tw::Behaviour {
    TW_COMPONENT(SkinPage)

public:
    ComponentRef<SkinItem> Obj_Item;
    std::vector<ComponentRef<SkinItem>> List_Item;
    int m_PageIndex = 0;
    SkinPageConfig m_Config;

    template <class Field>
    static void ListFields(Field& field) {
        field("Obj_Item", &SkinPage::Obj_Item);
    }

    /// Creates the tiles. A page of a kind the screen has no bar for removes itself.
    void Init(int page, const SkinPageConfig& config);
    bool CheckItemInPage(const SkinItem& item) const;
    SkinItem* GetItem(std::string_view key) const;
    std::vector<SkinItem*> GetNoOwnSkin() const;
};

}  // namespace tw::game
