#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

struct AwardConfig;

/// One chest of the key chest window: closed until the player spends a key on it,
/// then it plays its opening and shows what it held.
class KeyItem : public tw::Behaviour {
    TW_COMPONENT(KeyItem)

public:
    /// The clip on Root that pops a dealt chest in.
    static constexpr const char* kDealClip = "UI_PopIn";
    /// The opening clip on Icon_Chest.
    static constexpr const char* kOpenClip = "KeyChest_Open";
    /// The burst that plays once the lid is up.
    static constexpr const char* kOpenEffect = "baoxiang";
    /// Game-time seconds the burst plays before the award shows.
    static constexpr float kEffectSeconds = 2.0f;
    /// Game-time seconds the award shows before the chest counts as opened.
    static constexpr float kRevealSeconds = 1.5f;

    /// The chest's visual root.
    Handle<GameObject> Root;
    /// The closed chest; carries the opening animation.
    ComponentRef<Image> Icon_Chest;
    ComponentRef<Image> Icon_Skin;
    ComponentRef<Text> Label_Diamond;
    ComponentRef<Button> Btn_Chest;
    bool b_IsOpen = false;

    template <class Field>
    static void ListFields(Field& field) {
        field("Root", &KeyItem::Root);
        field("Icon_Chest", &KeyItem::Icon_Chest);
        field("Icon_Skin", &KeyItem::Icon_Skin);
        field("Label_Diamond", &KeyItem::Label_Diamond);
        field("Btn_Chest", &KeyItem::Btn_Chest);
    }

    void Awake() override;
    /// Closed again, shown after `delay` game-time seconds (at once when not positive).
    void Init(float delay);
    /// Shows the chest with its pop.
    void Show();
    /// The opening, ending with the award on show; the award was granted before.
    tw::Routine Open(AwardConfig award);
    void ButtonEvent_Click();

private:
    Subscription m_Clicked;
};

}  // namespace tw::game
