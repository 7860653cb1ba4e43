#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/progress/AwardConfig.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
}  // namespace tw

namespace tw::game {

class KeyItem;
class PlayerInfoItem;

/// The key chest: nine closed chests, one opened per key, and one skin held apart as
/// the best award. Each award is drawn and saved the moment its key is spent; the
/// opening only presents it, so a game killed meanwhile keeps both.
class UIKey : public UIWindowBase {
    TW_COMPONENT(UIKey)

public:
    /// Seconds between the chests as they are dealt.
    static constexpr float kDealSeconds = 0.1f;
    /// Keys a watched video gives.
    static constexpr int kVideoKeys = 3;
    /// Saved once the player has opened a chest in any window.
    static constexpr std::string_view KEY_PLAYED_KEY_CHEST = "_PlayedKeyChest_";
    /// The source number "getDiamond" carries for the key chest.
    static constexpr int kKeyDiamondSource = 8;

    static inline UIKey* Instance = nullptr;

    /// The key slots, one image child each.
    Handle<GameObject> Root_Key;
    ComponentRef<RectTransform> Root_PlayerInfo;
    ComponentRef<Image> Im_BG;
    ComponentRef<Image> Im_BestAward;
    ComponentRef<Image> Im_GetBestTick;
    std::vector<ComponentRef<Image>> Im_NowKey;
    /// The chests, one KeyItem child each.
    Handle<GameObject> Root_Chests;
    std::vector<ComponentRef<KeyItem>> m_Items;
    ComponentRef<Button> Btn_VideoKey;
    ComponentRef<Button> Btn_NoThanks;
    ComponentRef<Button> Btn_OK;
    ComponentRef<RawImage> RI_Chest;
    int NowKeyCount = 0;
    std::vector<AwardConfig> List_Award;
    Handle<GameObject> m_Chest;
    ComponentRef<PlayerInfoItem> m_Info;
    std::optional<AwardConfig> m_BestAward;
    int m_OpenCount = 0;
    std::optional<int> m_GetBestIndex;
    int m_GetTotalDiamond = 0;
    std::string m_GetSkin;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Root_Key", &UIKey::Root_Key);
        field("Root_PlayerInfo", &UIKey::Root_PlayerInfo);
        field("Im_BG", &UIKey::Im_BG);
        field("Im_BestAward", &UIKey::Im_BestAward);
        field("Im_GetBestTick", &UIKey::Im_GetBestTick);
        field("Root_Chests", &UIKey::Root_Chests);
        field("Btn_VideoKey", &UIKey::Btn_VideoKey);
        field("Btn_NoThanks", &UIKey::Btn_NoThanks);
        field("Btn_OK", &UIKey::Btn_OK);
        field("RI_Chest", &UIKey::RI_Chest);
    }

    void Start() override;
    void OnDestroy() override;
    /// Saves and shows `ownKey` keys when given; with `updateBtn` the buttons follow
    /// the keys and awards left.
    void UpdateKey(std::optional<int> ownKey, bool updateBtn);
    /// Spends a key on `item`, draws and saves its award, then presents it.
    tw::Routine OpenChest(KeyItem& item);
    void Close() override;

    void ButtonEvent_VideoKey();
    void ButtonEvent_NoThanks();
    void ButtonEvent_OK();

    std::function<void()> FindHandler(std::string_view name) override;

private:
    AwardConfig DrawAward();
    /// Saves the award durably; the counter and the event follow once it is shown.
    void GrantAward(const AwardConfig& award);
    void TrackKeyBox(int action) const;
    void Leave(int action);

    /// Diamonds saved but not yet counted by the counters.
    int m_PendingDiamonds = 0;
};

}  // namespace tw::game
