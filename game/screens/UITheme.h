#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Image;
}  // namespace tw

namespace tw::game {

class ThemeItem;

/// The theme screen: a tile for every theme of the catalogue, the one in use shown
/// large. Owned themes are put on with a tap; reached ones are taken for a video.
class UITheme : public UIWindowBase {
    TW_COMPONENT(UITheme)

public:
    /// The open theme screen, set when it first runs.
    static inline UITheme* Instance = nullptr;

    /// The template of one tile.
    std::string Obj_Item;
    Handle<GameObject> Root_Grid;
    ComponentRef<Image> Im_BG;
    ComponentRef<Image> Im_CurrentTheme;
    Handle<ThemeItem> m_CurrentItem;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Obj_Item", &UITheme::Obj_Item);
        field("Root_Grid", &UITheme::Root_Grid);
        field("Im_BG", &UITheme::Im_BG);
        field("Im_CurrentTheme", &UITheme::Im_CurrentTheme);
    }

    ~UITheme() override;
    void Start() override;

    void SelectThemeItem(ThemeItem& item);
    void ButtonEvent_Close();

    std::function<void()> FindHandler(std::string_view name) override;
};

}  // namespace tw::game
