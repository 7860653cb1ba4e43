#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/ComponentRef.h"

namespace tw {
class Animation;
class Button;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// A two-state switch: a tap flips it, its clips move the knob and swap the labels, and
/// the owner hears about every tap through OnChangeState.
class ButtonOnOff : public Behaviour {
    TW_COMPONENT(ButtonOnOff)

public:
    static constexpr std::string_view KEY_ON = "UIButton_OnOff_On";
    static constexpr std::string_view KEY_OFF = "UIButton_OnOff_Off";

    ComponentRef<Animation> m_Animation;
    ComponentRef<Text> Label_On;
    ComponentRef<Text> Label_Off;
    ComponentRef<Image> Im_On;
    /// The button whose taps flip the switch; the one on this object when unset.
    ComponentRef<Button> m_Button;
    bool IsOn = false;
    /// Told the new state after each tap, never after SetDefaultState.
    std::function<void(bool)> OnChangeState;

    template <class Field>
    static void ListFields(Field& field) {
        field("m_Animation", &ButtonOnOff::m_Animation);
        field("Label_On", &ButtonOnOff::Label_On);
        field("Label_Off", &ButtonOnOff::Label_Off);
        field("Im_On", &ButtonOnOff::Im_On);
        field("m_Button", &ButtonOnOff::m_Button);
    }

    void Awake() override;

    /// Shows `on` without telling the owner.
    void SetDefaultState(bool on);
    void ButtonEvent_Click();

private:
    void PlayStateClip();

    Subscription m_Clicked;
};

}  // namespace tw::game
