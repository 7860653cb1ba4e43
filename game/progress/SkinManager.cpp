/*
 * Tracks owned and trial skins and grants, sells and expires them against the catalogue in
 * SkinSetting. Both purchases make their checks first, then take the diamonds, then call AddSkin,
 * which updates the record, puts the skin on, raises the events and saves. The worn skin and the
 * coins are kept through GameData, the ownership records in m_SkinOwn. CheckLimitSkin changes the
 * records in memory, so a later Save has to carry that to the store.
 */
#include "game/progress/SkinManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/progress/GameData.h"
#include "game/progress/SavedJson.h"
#include "game/progress/SkinConfig.h"
#include "game/progress/SkinPageConfig.h"
#include "game/progress/SkinSetting.h"

namespace tw::game {

SkinManager::~SkinManager() {
    if (Instance == this) Instance = nullptr;
}

void SkinManager::Awake() {
    if (Instance && Instance != this) Log::Warning("SkinManager: a second instance replaces the first");
    Instance = this;
    RegisterDefaultSkinKey();
    Load();
}

void SkinManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SkinManager::RegisterDefaultSkinKey() {
    // Hands over a function instead of a key, so the catalogue is read when GameData calls it.
    GameData::SetDefaultKeys([] { return SkinSetting::Instance().DefaultSkin.Key; }, {});
}

void SkinManager::Load() {
    const std::string text = GameData::GetSkinOwn();
    if (std::optional<SkinOwn> loaded = SkinOwn::FromJson(text)) {
        m_SkinOwn = std::move(*loaded);
        return;
    }
    // Sets the text aside before a Save can write the empty records over it.
    saved_json::KeepUnreadableText(GameData::KEY_SKIN_OWNED, SkinOwn::KEY_UNREADABLE, text);
    m_SkinOwn = SkinOwn();
}

void SkinManager::Save() { GameData::SetSkinOwn(m_SkinOwn.ToJson()); }

bool SkinManager::CheckOwnSkin(const SkinConfig& skin) const {
    // A trial counts as owned until CheckLimitSkin drops its record, so GetNoOwnSkins leaves it
    // out of the random purchase, while BuySkin looks at the record type and still sells it.
    return skin.ShopType == ESkinType::Free || m_SkinOwn.Find(skin.Key) != nullptr;
}

const SkinData* SkinManager::GetSkinData(std::string_view key) const { return m_SkinOwn.Find(key); }

void SkinManager::AddSkin(ESkinLimitType type, std::string_view key, int addValue, ESkinUnlockTypeBM unlock,
                          int useCoin) {
    const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
    if (!skin) {
        Log::Warning("SkinManager: no skin '" + std::string(key) + "' in the catalogue; nothing granted");
        return;
    }
    // A record for a Free skin would make GetOwnSkinNum count it twice. Leaving here also means
    // that the skin is not put on and no event is raised.
    if (skin->ShopType == ESkinType::Free) return;

    const std::int64_t now = WallClock::UnixSeconds();
    if (SkinData* record = m_SkinOwn.Find(key)) {
        // A permanent grant turns a trial into ownership and clears the expiry. A trial extends a
        // trial: at second 1000, 600 more seconds move an expiry of 1500 to 2100, and one of 900
        // to 1600. A trial of a skin owned for good matches neither branch and leaves the record
        // alone, but the skin is still put on and the events still follow.
        if (type == ESkinLimitType::Own) {
            record->LimitType = ESkinLimitType::Own;
            record->Value = 0;
        } else if (record->LimitType == ESkinLimitType::Time) {
            // A trial that ran out but was not dropped yet starts again from now, so
            // the time granted is never lost to the past.
            record->Value = std::max(record->Value, now) + addValue;
        }
    } else if (type == ESkinLimitType::Own) {
        m_SkinOwn.Set({ESkinLimitType::Own, skin->Key, 0});
    } else {
        m_SkinOwn.Set({ESkinLimitType::Time, skin->Key, now + addValue});
    }

    // The record and the worn skin change before the events, so listeners find the grant already
    // in effect. The ownership text is written after they have run.
    GameData::SetSkinUse(skin->Key);
    OnSkinAdded.Invoke(skin->Key);
    if (unlock != ESkinUnlockTypeBM::None) {
        // Built after the record is in place, so the count includes this skin. The purchases take
        // their price before calling AddSkin, so the coin figure is read after the payment.
        OnGetSkinTracked.Invoke({unlock, skin->Key, GetOwnSkinNum(), GameData::GetCoin(), useCoin});
    }
    Save();
}

void SkinManager::CheckLimitSkin() {
    const std::int64_t now = WallClock::UnixSeconds();
    // Remove erases from the records the first loop walks, so the ended trials are collected
    // before any is dropped. Copied keys stay valid while records are erased.
    std::vector<std::string> expired;
    for (const SkinData& record : m_SkinOwn.Dic_Skin()) {
        // An expiry of 1000 is kept at second 999 and dropped at 1000.
        if (record.LimitType == ESkinLimitType::Time && record.Value - now <= 0) expired.push_back(record.Key);
    }
    for (const std::string& key : expired) {
        if (GameData::GetSkinUse() == key) SetToDefaultSkinUse();
        m_SkinOwn.Remove(key);
        Log::Debug("SkinManager: the trial of " + key + " has ended");
    }
}

void SkinManager::SetToDefaultSkinUse() {
    const std::string& key = SkinSetting::Instance().DefaultSkin.Key;
    if (GameData::GetSkinUse() != key) GameData::SetSkinUse(key);
}

// An ended trial still counts until CheckLimitSkin has dropped it.
int SkinManager::GetOwnSkinNum() const { return m_SkinOwn.Count() + GetSkinFreeNum(); }

int SkinManager::GetSkinFreeNum() {
    const std::vector<SkinConfig>& skins = SkinSetting::Instance().Skins();
    return static_cast<int>(
        std::count_if(skins.begin(), skins.end(), [](const SkinConfig& s) { return s.ShopType == ESkinType::Free; }));
}

bool SkinManager::CheckUseSkinIsLimited() const {
    const std::string key = GameData::GetSkinUse();
    const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
    if (skin && skin->ShopType == ESkinType::Free) return false;
    const SkinData* record = m_SkinOwn.Find(key);
    return !record || record->LimitType == ESkinLimitType::Time;
}

ESkinBuyResult SkinManager::BuySkin(std::string_view key) {
    const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
    if (!skin || skin->ShopType != ESkinType::Coin) return ESkinBuyResult::NotForSale;
    const SkinData* record = m_SkinOwn.Find(key);
    if (record && record->LimitType == ESkinLimitType::Own) return ESkinBuyResult::AlreadyOwned;
    if (GameData::GetCoin() < skin->Price) return ESkinBuyResult::NotEnoughCoin;
    // Every refusal stands above this line. The key comes from the catalogue and the skin is not
    // Free, so AddSkin cannot turn back after the price is taken.
    GameData::SetCoin(-skin->Price, std::nullopt, true);
    AddSkin(ESkinLimitType::Own, skin->Key, 0, ESkinUnlockTypeBM::CoinBuy, skin->Price);
    return ESkinBuyResult::Bought;
}

SkinRandomPurchase SkinManager::BuyRandomSkin(const SkinPageConfig& page) {
    if (page.pageType != ESkinPageType::Buy) return {ESkinBuyResult::NotForSale, nullptr};
    if (GameData::GetCoin() < page.value) return {ESkinBuyResult::NotEnoughCoin, nullptr};
    // Only skins the catalogue knows can be granted; the diamonds must buy something.
    std::vector<const SkinConfig*> candidates;
    for (const SkinConfig* skin : GetNoOwnSkins(page)) {
        if (SkinSetting::Instance().GetSkinData(skin->Key)) candidates.push_back(skin);
    }
    // Has to precede both the draw and the payment: with no candidates there is nothing to index
    // and nothing to grant.
    if (candidates.empty()) return {ESkinBuyResult::AlreadyOwned, nullptr};
    const SkinConfig* won = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    GameData::SetCoin(-page.value, std::nullopt, true);
    AddSkin(ESkinLimitType::Own, won->Key, 0, ESkinUnlockTypeBM::CoinBuy, page.value);
    return {ESkinBuyResult::Bought, won};
}

// The pointers lead into page.skins, and so does the skin BuyRandomSkin returns. They hold only
// while the page lives and its list is not changed.
std::vector<const SkinConfig*> SkinManager::GetNoOwnSkins(const SkinPageConfig& page) const {
    std::vector<const SkinConfig*> unowned;
    for (const SkinConfig& skin : page.skins) {
        if (!CheckOwnSkin(skin)) unowned.push_back(&skin);
    }
    return unowned;
}

}  // namespace tw::game
