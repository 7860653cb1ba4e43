#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace tw::game {

/// A box with an information text and one confirmation button (Open), or the same
/// box as a message that fades away by itself, without backdrop or button (OpenFloat).
/// At most one fading message exists: CreatFloat reuses an open box.
class UIMessageBox : public UIWindowBase {
    TW_COMPONENT(UIMessageBox)

public:
    /// The text id of the button's caption when the opener gives none.
    static constexpr std::string_view kDefaultCaptionId = "1016";
    /// Game-time seconds a fading message stays fully shown, then takes to fade.
    static constexpr float kFloatHoldSeconds = 1.0f;
    static constexpr float kFloatFadeSeconds = 0.5f;

    /// The dimmed backdrop behind the box.
    ComponentRef<Image> Im_mask;
    ComponentRef<Button> Btn_Sure;
    ComponentRef<Text> Text_Info;
    ComponentRef<Text> Text_Btn;
    /// The running fade of the self-fading form, or none.
    RoutineId Co_FloatClose;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Im_mask", &UIMessageBox::Im_mask);
        field("Btn_Sure", &UIMessageBox::Btn_Sure);
        field("Text_Info", &UIMessageBox::Text_Info);
        field("Text_Btn", &UIMessageBox::Text_Btn);
    }

    /// The modal form: stays until the button is pressed. An empty `btnTxt` shows the
    /// localized text of id "1016".
    void Open(const std::string& infoTxt, const std::string& btnTxt);
    /// The self-fading form: centres the text, hides backdrop and button and starts
    /// the fade again (1 s shown, then 0.5 s fading, in game time).
    void OpenFloat(const std::string& infoTxt);
    /// A fading message: the oldest open box takes the text, or a new box opens.
    static void CreatFloat(const std::string& infoTxt);

    void ButtonEvent_OK();

    std::function<void()> FindHandler(std::string_view name) override;

private:
    tw::Routine FloatClose();
};

}  // namespace tw::game
