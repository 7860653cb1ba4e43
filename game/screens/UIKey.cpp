/*
 * Runs a screen where keys are traded for random coins or a skin. Start builds the pool of awards,
 * gathers the key slots and chests from the layout and deals them out. OpenChest then counts the
 * opening, draws from the pool, saves key and award, waits for the animation and lastly brings
 * counters and buttons up to date. UpdateKey picks the visible buttons from the keys and awards
 * left. m_PendingDiamonds is shared by OpenChest and Close, so coins already saved are announced
 * to the counters once, whichever of the two comes first.
 */
#include "game/screens/UIKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/play/GameManager.h"
#include "game/progress/AwardSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"
#include "game/progress/SkinManager.h"
#include "game/progress/TUtility.h"
#include "game/screens/GameOverTracking.h"
#include "game/screens/KeyChestTracking.h"
#include "game/screens/KeyItem.h"
#include "game/screens/ScreenHandOver.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {
constexpr int kChestCount = 9;
/// Openings after which a held-apart best award joins the weighted draw.
constexpr int kBestHeldOpenings = 3;

// These numbers are sent as they stand in the tracking record, so reordering them would change
// what is reported.
enum KeyBoxAction { Shown = 0, VideoAsked = 1, VideoGranted = 2, LeftWithoutVideo = 3, LeftAfterAll = 4 };

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// Maps the component's own local origin to canvas space. Without a RectTransform there is no point
// to give, and the coin event is then raised without a position.
std::optional<Vector3> CanvasPointOf(const Component& component) {
    const auto* rect = component.gameObject().GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const Vector2 point = rect->localToCanvas().Apply(Vector2{0.0f});
    return Vector3{point.x, point.y, 0.0f};
}
}  // namespace

void UIKey::Start() {
    Instance = this;
    if (GameManager* game = GameManager::Instance) {
        if (Image* background = Im_BG.Get(); background && !game->m_CurrentLevel.m_ThemeBG.empty())
            background->SetPicture(game->m_CurrentLevel.m_ThemeBG);
    }
    if (RectTransform* root = Root_PlayerInfo.Get()) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(root->transform())) {
            counter->Init();
            m_Info = counter;
        }
    }

    const AwardSetting& awards = AwardSetting::Instance();
    // Pointers into the award settings, used only to pick one; the chosen award is copied into
    // m_BestAward, which later changes hands on its own.
    std::vector<const AwardConfig*> unowned;
    if (const SkinManager* skins = SkinManager::Instance) {
        for (const AwardConfig& candidate : awards.Key_Skin)
            if (!skins->CheckOwnSkin(candidate.Skin)) unowned.push_back(&candidate);
    }
    // Also the case without a skin manager, since nothing was collected then. The parent is hidden
    // rather than the picture, so whatever surrounds the picture goes with it.
    if (unowned.empty()) {
        if (Image* best = Im_BestAward.Get(); best && best->transform().parent())
            best->transform().parent()->gameObject().SetActive(false);
    } else {
        // The upper bound of Range is exclusive for integers, so the result is a valid index:
        // three candidates give 0, 1 or 2.
        m_BestAward = *unowned[static_cast<size_t>(Random::Range(0, static_cast<int>(unowned.size())))];
        if (Image* best = Im_BestAward.Get()) best->SetPicture(m_BestAward->Skin.Icon);
    }
    SetShown(Im_GetBestTick.Get(), false);

    // The held-apart skin takes the place of one coin award, so the pool and the skin together
    // fill nine chests: 8 + 1 with a skin, 9 + 0 without. A shorter coin list is taken whole.
    const size_t coins = m_BestAward ? kChestCount - 1 : kChestCount;
    List_Award.assign(awards.Key_Coin.begin(),
                      awards.Key_Coin.begin() + static_cast<std::ptrdiff_t>(std::min(coins, awards.Key_Coin.size())));

    Im_NowKey.clear();
    if (GameObject* row = Root_Key.Get()) {
        for (Transform* slot : row->transform().children())
            Im_NowKey.emplace_back(slot->gameObject().GetComponent<Image>());
    }
    m_Items.clear();
    if (GameObject* chests = Root_Chests.Get()) {
        for (Transform* chest : chests->transform().children())
            if (KeyItem* item = chest->gameObject().GetComponent<KeyItem>()) m_Items.emplace_back(item);
    }
    // The position in the row sets the delay: the first chest starts at 0 s, the fourth at 0.3 s.
    for (size_t index = 0; index < m_Items.size(); ++index)
        if (KeyItem* item = m_Items[index].Get()) item->Init(static_cast<float>(index) * kDealSeconds);

    UpdateKey(GameData::GetOwnKey(), true);
    // Until a chest has ever been opened, the best award is promised for opening 1, 2 or 3. Later
    // windows leave the index empty, and DrawAward follows its other rule.
    if (PlayerPrefs::GetInt(KEY_PLAYED_KEY_CHEST, 0) == 0) m_GetBestIndex = Random::Range(1, kBestHeldOpenings + 1);
    TrackKeyBox(Shown);
}

void UIKey::OnDestroy() {
    // Another window may have taken over Instance by now, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

// Without `ownKey` nothing is written and the slots stay as they are; OpenChest uses that to
// refresh the buttons after the animation. With 2 keys, slots 0 and 1 show and the rest are
// hidden.
void UIKey::UpdateKey(std::optional<int> ownKey, bool updateBtn) {
    if (ownKey) {
        GameData::SetOwnKey(*ownKey);
        NowKeyCount = GameData::GetOwnKey();
        for (size_t slot = 0; slot < Im_NowKey.size(); ++slot)
            SetShown(Im_NowKey[slot].Get(), static_cast<int>(slot) < *ownKey);
    }
    if (!updateBtn) return;
    // The held-apart award counts as left too, even when the pool is empty. This yields three
    // states: no awards shows OK, awards with keys shows the key row, and awards without keys
    // shows the video offer beside the refusal.
    const bool awardsLeft = !List_Award.empty() || m_BestAward.has_value();
    const bool keysLeft = NowKeyCount > 0;
    if (GameObject* keys = Root_Key.Get()) keys->SetActive(awardsLeft && keysLeft);
    SetShown(Btn_OK.Get(), !awardsLeft);
    SetShown(Btn_NoThanks.Get(), awardsLeft && !keysLeft);
    SetShown(Btn_VideoKey.Get(), awardsLeft && !keysLeft);
}

// Expects m_OpenCount to include the current opening already. An award leaves the pool or
// m_BestAward as it is drawn, so none comes up twice.
AwardConfig UIKey::DrawAward() {
    if (m_GetBestIndex && *m_GetBestIndex == m_OpenCount && m_BestAward) {
        AwardConfig best = *m_BestAward;
        m_BestAward.reset();
        return best;
    }
    // Without a promised index the skin stays out of the first three openings. On the fourth, 4 >
    // 3 holds and it joins the pool, to be drawn by weight like the coins.
    if (!m_GetBestIndex && m_OpenCount > kBestHeldOpenings && m_BestAward) {
        List_Award.push_back(*m_BestAward);
        m_BestAward.reset();
    }
    const int drawn = TUtility::GetRandomAwardByWeight(List_Award);
    // A negative index means nothing could be drawn; it must not reach the indexing and erase
    // below.
    if (drawn < 0) return {};
    AwardConfig award = List_Award[static_cast<size_t>(drawn)];
    List_Award.erase(List_Award.begin() + drawn);
    return award;
}

void UIKey::GrantAward(const AwardConfig& award) {
    if (award.AwardType == EAwarType::Skin) {
        if (SkinManager* skins = SkinManager::Instance)
            skins->AddSkin(ESkinLimitType::Own, award.Skin.Key, 0, ESkinUnlockTypeBM::KeyChest, 0);
        // Leaves before the coin code, so a skin adds nothing to the diamond totals.
        m_GetSkin = award.Skin.Key;
        return;
    }
    saved::WriteInt(GameData::KEY_COIN, saved::ClampedSum(GameData::GetCoin(), award.Value));
    // Two sums with different lives: the pending one falls again once the counters have caught up,
    // while the total keeps growing for the tracking record.
    m_PendingDiamonds += award.Value;
    m_GetTotalDiamond += award.Value;
}

// The caller must make sure that a key is left and the chest is still closed, as neither is
// checked here.
tw::Routine UIKey::OpenChest(KeyItem& item) {
    Handle<KeyItem> chest(&item);
    item.b_IsOpen = true;
    // Start has already fixed this window's promised opening, so setting the flag now affects only
    // windows started later.
    if (PlayerPrefs::GetInt(KEY_PLAYED_KEY_CHEST, 0) == 0) saved::WriteInt(KEY_PLAYED_KEY_CHEST, 1);
    ++m_OpenCount;
    const AwardConfig award = DrawAward();
    // The spent key waits for the award's save, so both reach the disk in one
    // transaction: a crash between two saves would keep the key spent and lose the
    // award. The opening below only shows what the player already holds.
    PlayerPrefs::SetInt(GameData::KEY_OWN_KEY, NowKeyCount - 1);
    GrantAward(award);
    // NowKeyCount has not changed since the key was staged, so both places use the same number: 3
    // keys give 2 in each. The buttons keep their state until the opening has been shown.
    UpdateKey(NowKeyCount - 1, false);

    co_await WaitForRoutine{item.StartRoutine(item.Open(award))};
    if (award.AwardType == EAwarType::Skin) SetShown(Im_GetBestTick.Get(), true);
    // Close sets the pending sum to zero after announcing it. For an award of 50 the test then
    // reads 0 >= 50 and fails, so the counters are not told twice.
    if (award.AwardType == EAwarType::Coin && m_PendingDiamonds >= award.Value) {
        m_PendingDiamonds -= award.Value;
        const int total = GameData::GetCoin();
        KeyItem* shown = chest.Get();
        GameData::OnCoinUpdate.Invoke(total, shown ? CanvasPointOf(*shown) : std::nullopt);
        GameOverTracking::TrackGetDiamond(award.Value, kKeyDiamondSource, total);
    }
    UpdateKey(std::nullopt, true);
}

void UIKey::Close() {
    // Closed during an opening: the diamonds are saved already, the counters only catch up.
    if (m_PendingDiamonds > 0) {
        // Cleared before the event goes out, so an opening that resumes later finds nothing left
        // to announce.
        m_PendingDiamonds = 0;
        GameData::OnCoinUpdate.Invoke(GameData::GetCoin(), std::nullopt);
    }
    if (GameObject* chest = m_Chest.Get()) tw::Destroy(*chest);
    UIWindowBase::Close();
}

void UIKey::TrackKeyBox(int action) const {
    KeyChestTracking::TrackKeyBox({action, m_OpenCount, m_GetTotalDiamond, m_GetSkin});
}

void UIKey::ButtonEvent_VideoKey() {
    TrackKeyBox(VideoAsked);
    AdsManager::ShowRewardAds(ERewardVideoType::KeyGet, {}, [handle = Handle<UIKey>(this)](bool success) {
        // The video can outlast the window, so the window is looked up again through its handle
        // before use.
        UIKey* window = handle.Get();
        if (!success || !window) return;
        // Sets the count to 3 rather than adding 3. The button is offered when no keys are left,
        // so the outcome is the same.
        window->UpdateKey(kVideoKeys, true);
        window->TrackKeyBox(VideoGranted);
    });
    PlayButtonFeedback();
}

void UIKey::Leave(int action) {
    Close();
    PlayButtonFeedback();
    TrackKeyBox(action);
}

void UIKey::ButtonEvent_NoThanks() { Leave(LeftWithoutVideo); }
void UIKey::ButtonEvent_OK() { Leave(LeftAfterAll); }

// Handlers are looked up by these strings, so a new button method needs an entry here as well.
std::function<void()> UIKey::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIKey> kHandlers[] = {{"ButtonEvent_VideoKey", &UIKey::ButtonEvent_VideoKey},
                                                         {"ButtonEvent_NoThanks", &UIKey::ButtonEvent_NoThanks},
                                                         {"ButtonEvent_OK", &UIKey::ButtonEvent_OK}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
