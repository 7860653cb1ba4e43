#pragma once
#include <functional>
#include <string_view>

#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class Text;
}  // namespace tw

namespace tw::game {

class ButtonOnOff;

/// The settings window: the saved sound, music and vibration switches, the privacy
/// button for players in the consent region, links to the game's web pages, and
/// developer tools the tuning settings may show.
class UISetting : public UIWindowBase {
    TW_COMPONENT(UISetting)

public:
    /// The consent window's page that lets the player change an earlier answer.
    static constexpr int kConsentPage = 2;

    ComponentRef<Button> Btn_Privacy;
    ComponentRef<Button> Btn_GM_Level;
    ComponentRef<Button> Btn_GM_ABTest;
    ComponentRef<ButtonOnOff> Btn_Sound;
    ComponentRef<ButtonOnOff> Btn_BGM;
    ComponentRef<ButtonOnOff> Btn_Shake;
    ComponentRef<Text> Label_GM_ABTest;
    ComponentRef<Text> Label_GM_Level;
    /// The developer level field; this build has no text entry, so OnEndInputLevel is its seam.
    Handle<GameObject> Input_GM_Level;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Btn_Privacy", &UISetting::Btn_Privacy);
        field("Btn_GM_Level", &UISetting::Btn_GM_Level);
        field("Btn_GM_ABTest", &UISetting::Btn_GM_ABTest);
        field("Btn_Sound", &UISetting::Btn_Sound);
        field("Btn_BGM", &UISetting::Btn_BGM);
        field("Btn_Shake", &UISetting::Btn_Shake);
        field("Label_GM_ABTest", &UISetting::Label_GM_ABTest);
        field("Label_GM_Level", &UISetting::Label_GM_Level);
        field("Input_GM_Level", &UISetting::Input_GM_Level);
    }

    void Start() override;

    void OnChangeSound(bool on);
    void OnChangeBGM(bool on);
    void OnChangeShake(bool on);

    void ButtonEvent_Close();
    void ButtonEvent_Privacy();
    /// Opens `url` in the system browser; the template gives each link button its address.
    void ButtonEvent_URL(std::string_view url);
    void ButtonEvent_GM_ABTest();
    void ButtonEvent_GM_Level();
    /// Starts the level numbered `text` (from 1); anything else is ignored.
    void OnEndInputLevel(std::string_view text);

    std::function<void()> FindHandler(std::string_view name) override;

private:
    void RefreshDeveloperLabels();
};

}  // namespace tw::game
