#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/progress/SkinData.h"
#include "game/progress/SkinOwn.h"
#include "game/progress/SkinTypes.h"

namespace tw::game {

struct SkinConfig;
struct SkinPageConfig;

/// What the tracking event "getSkin" reports about a grant.
struct GetSkinReport {
    ESkinUnlockTypeBM unlock = ESkinUnlockTypeBM::None;
    std::string key;
    int ownSkinNum = 0;
    int coin = 0;
    int useCoin = 0;

    friend bool operator==(const GetSkinReport&, const GetSkinReport&) = default;
};

/// The outcome of a random purchase; `skin` is the one won, only when bought.
struct SkinRandomPurchase {
    ESkinBuyResult result = ESkinBuyResult::NotForSale;
    const SkinConfig* skin = nullptr;
};

/// Keeps which skins the player owns, grants them, and puts the default back on when
/// a trial ends. One lives on the start-up object for the whole process.
class SkinManager : public tw::Behaviour {
    TW_COMPONENT(SkinManager)

public:
    static inline SkinManager* Instance = nullptr;

    /// A grant has put the skin with this key on. The level controller listens while
    /// it exists and changes the ball's look (GameManager::UpdateBallSkin).
    static inline tw::Event<const std::string&> OnSkinAdded;
    /// A grant with an unlock way other than None; the tracking client sends it as
    /// "getSkin".
    static inline tw::Event<const GetSkinReport&> OnGetSkinTracked;

    SkinOwn m_SkinOwn;

    ~SkinManager() override;

    /// Registers the instance, names the default skin to GameData and loads the records.
    void Awake() override;
    void OnDestroy() override;

    /// Makes an unwritten "SkinUse" read as the catalogue's default skin.
    static void RegisterDefaultSkinKey();

    /// Reads "SkinOwn". A text that cannot be read gives no records and is kept
    /// under SkinOwn::KEY_UNREADABLE.
    void Load();
    /// Writes "SkinOwn", which also counts one more data version.
    void Save();

    /// Free skins are owned by everyone; any other needs a record, expired or not.
    bool CheckOwnSkin(const SkinConfig& skin) const;
    const SkinData* GetSkinData(std::string_view key) const;
    /// Grants the catalogue skin `key` for good (Own) or for `addValue` more seconds
    /// (Time), puts it on, reports it unless `unlock` is None, and saves.
    void AddSkin(ESkinLimitType type, std::string_view key, int addValue, ESkinUnlockTypeBM unlock, int useCoin);
    /// Drops every trial whose expiry has come (the current second included), putting
    /// the default skin on when the one worn is among them. Not saved by itself.
    void CheckLimitSkin();
    static void SetToDefaultSkinUse();
    /// Records plus the catalogue's Free skins.
    int GetOwnSkinNum() const;
    static int GetSkinFreeNum();
    /// The worn skin is not Free and is held on trial or not at all.
    bool CheckUseSkinIsLimited() const;

    /// The direct purchase of a diamond skin: takes its price and grants it for good.
    /// A skin on trial can be bought; one owned for good cannot.
    ESkinBuyResult BuySkin(std::string_view key);
    /// The random purchase on a Buy page: takes the page's price and grants one of its
    /// unowned skins, chosen uniformly.
    SkinRandomPurchase BuyRandomSkin(const SkinPageConfig& page);
    /// The page's skins that CheckOwnSkin reports unowned, in page order.
    std::vector<const SkinConfig*> GetNoOwnSkins(const SkinPageConfig& page) const;
};

}  // namespace tw::game
