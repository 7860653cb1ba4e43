/*
 * Fills the message box and runs its two forms. Open only sets the texts and leaves closing to the
 * button, while OpenFloat strips the box down to its text and starts FloatClose, which ends in
 * Close. CreatFloat is the static way in, and Co_FloatClose ties a repeated message to the fade
 * already running.
 */
#include "game/ui/UIMessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSetting.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {
void Hide(Component* component) {
    if (component) component->gameObject().SetActive(false);
}
}  // namespace

void UIMessageBox::Open(const std::string& infoTxt, const std::string& btnTxt) {
    const std::string caption = btnTxt.empty() ? LocalizationSetting::Instance().GetString(kDefaultCaptionId) : btnTxt;
    if (Text* info = Text_Info.Get()) info->SetText(infoTxt);
    if (Text* button = Text_Btn.Get()) button->SetText(caption);
}

void UIMessageBox::OpenFloat(const std::string& infoTxt) {
    if (Text* info = Text_Info.Get()) {
        info->SetText(infoTxt);
        if (auto* rect = info->gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2{0.0f});
    }
    Hide(Im_mask.component());
    Hide(Btn_Sure.component());
    // A repeated message must end the earlier fade first, or that one would close the box on its
    // own clock. A text arriving 0.8 s into the hold gets a full second again.
    if (Co_FloatClose) StopRoutine(Co_FloatClose);
    Co_FloatClose = StartRoutine(FloatClose());
}

void UIMessageBox::CreatFloat(const std::string& infoTxt) {
    UIManager* manager = UIManager::Instance;
    if (!manager) {
        Log::Warning("UIMessageBox: no window manager to show '" + infoTxt + "'");
        return;
    }
    if (auto* open = manager->GetOpenWindow<UIMessageBox>(EUIName::MessageBox)) {
        open->OpenFloat(infoTxt);
        return;
    }
    manager->OpenWindow<UIMessageBox>(EUIName::MessageBox, [infoTxt](UIMessageBox& box) { box.OpenFloat(infoTxt); });
}

void UIMessageBox::ButtonEvent_OK() { Close(); }

// The returned function holds this box by reference, so it must not run once the box is destroyed.
std::function<void()> UIMessageBox::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIMessageBox> kHandlers[] = {{"ButtonEvent_OK", &UIMessageBox::ButtonEvent_OK}};
    return FindWindowHandler(*this, kHandlers, name);
}

tw::Routine UIMessageBox::FloatClose() {
    // Game time throughout: the message waits while the game is stopped. The opacity
    // is left as it was until the fade begins, so a new text keeps a half-faded box.
    co_await WaitForSeconds{kFloatHoldSeconds};
    float remaining = kFloatFadeSeconds;
    while (remaining > 0.0f) {
        // Opacity falls from 1 with the time left: at frames of 0.2 s it is set to 1, 0.6 and 0.2,
        // and then the loop ends.
        if (CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(remaining / kFloatFadeSeconds);
        remaining -= Time::deltaTime();
        co_await NextFrame{};
    }
    // Cleared before Close, so that code run by OnCloseOpen finds no fade recorded for this box.
    Co_FloatClose = {};
    Close();
}

}  // namespace tw::game
