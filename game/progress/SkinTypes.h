#pragma once
#include <string_view>
#include <vector>

namespace tw::game {

/// How a skin is obtained.
enum class ESkinType { None = 0, Free = 1, Coin = 2, Key = 3 };

/// How long a skin is owned.
enum class ESkinLimitType { Own = 0, Time = 1 };

/// How a skin was obtained, as the tracking service numbers it; None reports nothing.
enum class ESkinUnlockTypeBM { None = -1, CoinBuy = 0, Turntable = 1, KeyChest = 3, Login = 4 };

/// The kind of a page of the skin screen.
enum class ESkinPageType { Buy = 0, Key = 1 };

/// Why a purchase did or did not happen.
enum class ESkinBuyResult {
    Bought,
    NotEnoughCoin,
    /// The skin is owned for good, or the page has no unowned skin left.
    AlreadyOwned,
    /// Not a diamond skin of the catalogue, or not a page of diamond skins.
    NotForSale,
};

/// Names of the values as configuration assets write them, indexed by value.
inline const std::vector<std::string_view>& SkinTypeNames() {
    static const std::vector<std::string_view> names = {"None", "Free", "Coin", "Key"};
    return names;
}
inline const std::vector<std::string_view>& SkinPageTypeNames() {
    static const std::vector<std::string_view> names = {"Buy", "Key"};
    return names;
}

}  // namespace tw::game
