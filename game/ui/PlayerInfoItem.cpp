#include "game/ui/PlayerInfoItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/sound/Common.h"
#include "game/ui/CoinAnimation.h"

namespace tw::game {

namespace {
constexpr const char* kCoinsSound = "Common:coins";
/// Seconds of fixed steps between two diamonds.
constexpr double kDiamondInterval = 0.1;
/// Sums of 1/60 s steps miss whole tenths by a hair; this much counts as reached.
constexpr double kStepTolerance = 1e-6;

/// `point` (canvas units) in the local space of `object`'s widget, whose pivot is the origin.
Vector2 LocalPointOf(const GameObject& object, Vector2 point) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return point;
    return rect->localToCanvas().Unapply(point).value_or(Vector2{0.0f});
}
}  // namespace

void PlayerInfoItem::Init() {
    m_CoinChanged = GameData::OnCoinUpdate.Subscribe(
        [this](int num, std::optional<Vector3> startPos) { UpdateCoin(num, startPos); });
    if (Button* button = Btn_Coin.Get()) button->SetInteractable(false);
    if (Component* plus = Im_Add.component()) plus->gameObject().SetActive(false);
    InitInfo();
}

void PlayerInfoItem::InitInfo() { Show(GameData::GetCoin()); }

void PlayerInfoItem::UpdateCoin(int num, std::optional<Vector3> startPos) {
    if (!gameObject().activeInHierarchy()) {
        // A hidden screen runs no routines: the number is simply up to date when it shows.
        Show(num);
        return;
    }
    if (Co_AddCoin) StopRoutine(Co_AddCoin);
    Co_AddCoin = StartRoutine(AddCoin(num, startPos));
}

int PlayerInfoItem::ShownNumber() const {
    const Text* label = Label_Coin.Get();
    if (!label) return 0;
    const std::string& text = label->text();
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

tw::Routine PlayerInfoItem::AddCoin(int newNum, std::optional<Vector3> startPos) {
    Common::PlaySoundEffect(kCoinsSound);
    // From what is on screen, so a count that was cut short goes on from there.
    const int from = ShownNumber();
    const double length = Duratoin_AddCoin;
    const double flight = DiamondFlightSeconds();
    double remaining = length;
    double interval = 0.0;
    // Counted on the fixed step each frame, as the diamonds' flights are, so every
    // diamond has landed by the time the count ends.
    while (remaining > kStepTolerance) {
        const double along = std::clamp(1.0 - remaining / length, 0.0, 1.0);
        Show(static_cast<int>(from + (newNum - from) * along));
        if (startPos && newNum > from && interval <= kStepTolerance && remaining > flight + kStepTolerance) {
            SendDiamond(*startPos);
            interval = kDiamondInterval;
        }
        remaining -= Time::fixedDeltaTime();
        interval -= Time::fixedDeltaTime();
        co_await NextFrame{};
    }
    Show(newNum);
    Co_AddCoin = {};
}

void PlayerInfoItem::Show(int number) {
    if (Text* label = Label_Coin.Get()) label->SetText(std::to_string(number));
}

void PlayerInfoItem::SendDiamond(const Vector3& startPos) {
    GameObject* root = Root_CoinAnime.Get();
    const Image* icon = Im_Coin.Get();
    if (!root || !icon) return;
    Result<const Template*> diamond = Resources::TryLoadTemplate(Obj_CoinAnime);
    if (!diamond) {
        Log::Error("PlayerInfoItem: no flying diamond: " + diamond.error());
        return;
    }
    GameObject& made = tw::Instantiate((*diamond)->root(), &root->transform());
    auto* flight = made.GetComponent<CoinAnimation>();
    if (!flight) {
        Log::Error("PlayerInfoItem: '" + Obj_CoinAnime + "' has no CoinAnimation on its root");
        tw::Destroy(made);
        return;
    }
    const RectTransform* iconRect = icon->gameObject().GetComponent<RectTransform>();
    const Vector2 iconPoint = iconRect ? iconRect->localToCanvas().Apply(Vector2{0.0f}) : Vector2{0.0f};
    flight->Play(LocalPointOf(*root, Vector2{startPos}), LocalPointOf(*root, iconPoint));
}

float PlayerInfoItem::DiamondFlightSeconds() const {
    if (Obj_CoinAnime.empty() || !Resources::Exists(Obj_CoinAnime, "json")) return 0.0f;
    const Template* diamond = Resources::LoadTemplate(Obj_CoinAnime);
    const CoinAnimation* flight = diamond ? diamond->root().GetComponent<CoinAnimation>() : nullptr;
    return flight ? flight->Duration : 0.0f;
}

}  // namespace tw::game
