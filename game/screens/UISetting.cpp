/*
 * Shows the saved switches and writes each change straight back, so there is no separate step to
 * apply them. Start loads the switches, hides the rows this player should not see and closes the
 * gaps they leave in the panel. The developer controls change the test group or jump to a level,
 * then refresh their labels from GameData. Level numbers count from 1 on screen and from 0 in the
 * code.
 */
#include "game/screens/UISetting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bridge/QXUtils.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/ButtonOnOff.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/WebLink.h"
#include "game/sound/QXSound2D.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"
#include "game/ui/WindowSeams.h"

namespace tw::game {

namespace {

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

const char* GroupName(GameData::GameModeType type) {
    return type == GameData::GameModeType::Mode_OldUser ? "Mode_OldUser" : "Mode_Default";
}

// With both anchors at the centre, anchoredPosition is measured from the same point for each
// widget, so heights can be compared and shifted alike. Stretched or edge-anchored widgets, such
// as a background, are left out.
bool CentreAnchored(const RectTransform& rect) {
    return rect.anchorMin() == Vector2{0.5f} && rect.anchorMax() == Vector2{0.5f};
}

// Closes the room a hidden row of the panel leaves (every centre-anchored widget at
// `row`'s height belongs to it): the panel gives the row's share of room up, what lay
// above moves down by half of it and what lay below up by half, so no hole stays.
void CloseUpAfterHiddenRow(const Component& row) {
    const auto* hidden = row.gameObject().GetComponent<RectTransform>();
    Transform* parent = row.transform().parent();
    auto* panel = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!hidden || !panel) return;
    const float rowY = hidden->anchoredPosition().y;
    std::vector<RectTransform*> others;
    // The infinities mean that no row was found on that side; the isfinite tests below rely on
    // them.
    float below = -std::numeric_limits<float>::infinity();
    float above = std::numeric_limits<float>::infinity();
    for (int index = 0; index < parent->childCount(); ++index) {
        auto* sibling = parent->GetChild(index)->gameObject().GetComponent<RectTransform>();
        if (!sibling || !CentreAnchored(*sibling)) continue;
        const float y = sibling->anchoredPosition().y;
        // An exact match is what makes a widget part of the hidden row, so labels and buttons of
        // one row must share precisely the same height.
        if (y == rowY) continue;
        others.push_back(sibling);
        if (y < rowY) below = std::max(below, y);
        if (y > rowY) above = std::min(above, y);
    }
    // The step to the next row down, or for the lowest row the step from the one above.
    const float gap = std::isfinite(below) ? rowY - below : std::isfinite(above) ? above - rowY : 0.0f;
    // The panel shrinks about its centre, so it stays centred in the window.
    panel->SetSizeDelta(panel->sizeDelta() - Vector2{0.0f, gap});
    // With the hidden row at -100 and the next at -200, gap is 100: the panel loses 100 of height,
    // a row at 0 moves to -50 and the one at -200 to -150, which leaves the usual step of 100
    // between them.
    for (RectTransform* sibling : others) {
        const float shift = sibling->anchoredPosition().y > rowY ? -gap / 2.0f : gap / 2.0f;
        sibling->SetAnchoredPosition(sibling->anchoredPosition() + Vector2{0.0f, shift});
    }
}

// Takes an index from 0 and does not check it; both callers test it against the level count first.
void StartLevelAt(int index) {
    if (GameManager* game = GameManager::Instance)
        game->StartLevel(LevelSetting::Instance().GetLevelByIndex(index), ELevelMove::Jump);
}

}  // namespace

void UISetting::Start() {
    if (ButtonOnOff* sound = Btn_Sound.Get()) {
        // The saved state is set before the handler is attached, so showing it cannot run
        // OnChangeSound. The stored flag means muted while the switch means on, hence the
        // negation.
        sound->SetDefaultState(!QXSound2D::MuteSoundEffect());
        sound->OnChangeState = [this](bool on) { OnChangeSound(on); };
    }
    if (ButtonOnOff* music = Btn_BGM.Get()) {
        music->SetDefaultState(!QXSound2D::MuteBackground());
        music->OnChangeState = [this](bool on) { OnChangeBGM(on); };
    }
    if (ButtonOnOff* shake = Btn_Shake.Get()) {
        shake->SetDefaultState(GameData::GetVibrate());
        shake->OnChangeState = [this](bool on) { OnChangeShake(on); };
    }
    const bool tools = GameSetting::Test_ShowGMTools();
    if (GameObject* input = Input_GM_Level.Get()) input->SetActive(tools);
    SetShown(Btn_GM_ABTest.component(), tools);
    // The rows are closed up one after the other, so the second pass measures the heights the
    // first one left behind.
    if (!tools && Btn_GM_ABTest.component()) CloseUpAfterHiddenRow(*Btn_GM_ABTest.component());
    SetShown(Btn_Privacy.component(), GameData::GetGDPR_EUUser());
    if (!GameData::GetGDPR_EUUser() && Btn_Privacy.component()) CloseUpAfterHiddenRow(*Btn_Privacy.component());
    RefreshDeveloperLabels();
}

void UISetting::OnChangeSound(bool on) {
    QXSound2D::SetMuteSoundEffect(!on);
    if (UIManager* manager = UIManager::Instance) {
        // The window manager plays through a source of its own, which has to follow the effects
        // switch as well.
        if (AudioSource* source = manager->m_AudioScource.Get()) source->SetMute(!on);
    }
    PlayButtonFeedback();
}

void UISetting::OnChangeBGM(bool on) {
    QXSound2D::SetMuteBackground(!on);
    PlayButtonFeedback();
}

void UISetting::OnChangeShake(bool on) {
    GameData::SetVibrate(on);
    PlayButtonFeedback();
}

void UISetting::ButtonEvent_Close() {
    Close();
    PlayButtonFeedback();
}

void UISetting::ButtonEvent_Privacy() {
    // Repeats the condition under which Start shows the button, so a call by name does nothing for
    // other players either.
    if (!GameData::GetGDPR_EUUser()) return;
    if (UIManager* manager = UIManager::Instance) {
        manager->CloseAllWindow();
        manager->OpenWindow<UIWindowBase>(EUIName::GDPR, [](UIWindowBase& window) {
            // The page can be chosen only if the opened window implements ConsentWindow; otherwise
            // it stays as it opened.
            if (auto* consent = dynamic_cast<ConsentWindow*>(&window)) consent->Open(kConsentPage);
        });
    }
    PlayButtonFeedback();
}

void UISetting::ButtonEvent_URL(std::string_view url) {
    OpenWebLink(url, "UISetting");
    PlayButtonFeedback();
}

void UISetting::ButtonEvent_GM_ABTest() {
    // The remainder wraps the last group round to the first, so repeated presses cycle through
    // them.
    const int next = (static_cast<int>(GameData::ABGameType) + 1) % GameData::kGameModeTypeCount;
    GameData::SetTestModeABType(static_cast<GameData::GameModeType>(next));
    RefreshDeveloperLabels();
}

void UISetting::ButtonEvent_GM_Level() {
    const int next = GameData::GetLevelIndex() + 1;
    // On the last level nothing starts: with 50 levels, index 49 gives 50, which is not below the
    // count.
    if (next < LevelSetting::Instance().Count()) StartLevelAt(next);
    RefreshDeveloperLabels();
}

void UISetting::OnEndInputLevel(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number. "12a" stops at the letter and fails the end test, while
    // empty text or a value too large for int sets the error.
    if (error != std::errc() || end != text.data() + text.size()) return;
    if (number < 1 || number > LevelSetting::Instance().Count()) return;
    StartLevelAt(number - 1);
    RefreshDeveloperLabels();
}

void UISetting::RefreshDeveloperLabels() {
    if (Text* group = Label_GM_ABTest.Get())
        group->SetText(GameData::Version_ABTest + "-" + GroupName(GameData::ABGameType));
    if (Text* level = Label_GM_Level.Get()) level->SetText("Level: " + std::to_string(GameData::GetLevelIndex() + 1));
}

std::function<void()> UISetting::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UISetting> kHandlers[] = {
        {"ButtonEvent_Close", &UISetting::ButtonEvent_Close},
        {"ButtonEvent_Privacy", &UISetting::ButtonEvent_Privacy},
        {"ButtonEvent_URL", &UISetting::ButtonEvent_URL},
        {"ButtonEvent_GM_ABTest", &UISetting::ButtonEvent_GM_ABTest},
        {"ButtonEvent_GM_Level", &UISetting::ButtonEvent_GM_Level}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game
