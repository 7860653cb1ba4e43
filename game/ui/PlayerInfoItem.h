#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// The diamond counter at the top of the screens (the resource "UI/Unit/PlayerInfo"):
/// shows the player's total and, when it changes, counts to the new total over a
/// second while diamonds fly in from where the reward came from. Every counter
/// follows GameData::OnCoinUpdate from Init until it is destroyed.
class PlayerInfoItem : public tw::Behaviour {
    TW_COMPONENT(PlayerInfoItem)

public:
    static constexpr const char* kResourceName = "UI/Unit/PlayerInfo";

    /// The flying diamond's template, by resource name; its root holds a CoinAnimation.
    std::string Obj_CoinAnime;
    ComponentRef<Button> Btn_Coin;
    /// Always a plain decimal integer.
    ComponentRef<Text> Label_Coin;
    /// The flying diamonds end on this icon.
    ComponentRef<Image> Im_Coin;
    ComponentRef<Image> Im_Add;
    /// The parent of the flying diamonds.
    Handle<GameObject> Root_CoinAnime;
    /// Length of a count, seconds of fixed steps.
    float Duratoin_AddCoin = 1.0f;
    RoutineId Co_AddCoin;

    template <class Field>
    static void ListFields(Field& field) {
        field("Obj_CoinAnime", &PlayerInfoItem::Obj_CoinAnime);
        field("Btn_Coin", &PlayerInfoItem::Btn_Coin);
        field("Label_Coin", &PlayerInfoItem::Label_Coin);
        field("Im_Coin", &PlayerInfoItem::Im_Coin);
        field("Im_Add", &PlayerInfoItem::Im_Add);
        field("Root_CoinAnime", &PlayerInfoItem::Root_CoinAnime);
        field("Duratoin_AddCoin", &PlayerInfoItem::Duratoin_AddCoin);
    }

    /// Follows the total from now on; the button cannot be used and the plus sign is
    /// hidden. Screens call it right after creating the counter.
    void Init();
    /// Shows the current total at once.
    void InitInfo();
    /// The new total `num`; `startPos`, when given, is where the diamonds fly from, in
    /// canvas units of the counter's root canvas (origin at its lower left).
    void UpdateCoin(int num, std::optional<Vector3> startPos);

    /// The number the label shows now; 0 for a label that holds no number.
    int ShownNumber() const;

private:
    tw::Routine AddCoin(int newNum, std::optional<Vector3> startPos);
    void Show(int number);
    /// Sends one diamond from `startPos` to the icon.
    void SendDiamond(const Vector3& startPos);
    /// The template's flight time; 0 without a template.
    float DiamondFlightSeconds() const;

    Subscription m_CoinChanged;
};

}  // namespace tw::game
