#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/ComponentRef.h"
#include "game/progress/AwardConfig.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// One day's tile of the daily login window (the resource "UI/Unit/LoginItem").
class LoginItem : public tw::Behaviour {
    TW_COMPONENT(LoginItem)

public:
    static constexpr const char* kResourceName = "UI/Unit/LoginItem";

    ComponentRef<Text> Label_Day;
    ComponentRef<Text> Label_Value;
    ComponentRef<Image> Im_Icon;
    /// The overlay of a collected day.
    ComponentRef<Image> Im_Mask;
    /// The highlight of the day on offer.
    ComponentRef<Image> Im_Current;
    /// The content, hidden until the tile's turn to appear.
    Handle<GameObject> Root;
    /// The day, from 0.
    int Index = 0;
    /// The award, the replacement already put in for a skin the player owns.
    AwardConfig m_Config;

    template <class Field>
    static void ListFields(Field& field) {
        field("Label_Day", &LoginItem::Label_Day);
        field("Label_Value", &LoginItem::Label_Value);
        field("Im_Icon", &LoginItem::Im_Icon);
        field("Im_Mask", &LoginItem::Im_Mask);
        field("Im_Current", &LoginItem::Im_Current);
        field("Root", &LoginItem::Root);
    }

    /// Fills the tile for day `index` (from 0); with a positive `showDelay` in seconds
    /// its content appears only then.
    void Init(int index, const AwardConfig& config, float showDelay);
    void SetCollected(bool collected);
    void SetCurrent(bool current);
};

}  // namespace tw::game
