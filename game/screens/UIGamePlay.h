#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/ComponentRef.h"
#include "game/ui/UIWindowBase.h"

namespace tw {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace tw

namespace tw::game {

/// The window over a level while it is played: the level caption, the keys owned,
/// the diamond counter, return to the menu, replay and skip through a video. It
/// measures the play time, records each level start and, on the level's result,
/// the progress, then opens the result screen.
class UIGamePlay : public UIWindowBase {
    TW_COMPONENT(UIGamePlay)

public:
    /// The panel, set when it is created and cleared when it goes.
    static inline UIGamePlay* Instance = nullptr;
    /// Game seconds after opening before the skip button may show.
    static constexpr float kShowSkipDelay = 5.0f;
    /// The skip button shows once the saved furthest level is above this.
    static constexpr int kLastLevelWithoutSkip = 4;
    /// Key slots shown at most.
    static constexpr int kKeySlots = 3;

    ComponentRef<tw::RectTransform> Root_PlayerInfo;
    ComponentRef<tw::Button> Btn_Skip;
    ComponentRef<tw::Button> Btn_Replay;
    ComponentRef<tw::Text> Label_Title;
    /// One image per key slot: the images among Root_Key's children, in order.
    std::vector<tw::Handle<tw::Image>> Im_Key;
    tw::Handle<tw::GameObject> Root_Key;
    tw::Handle<tw::GameObject> Root_LevelIndex;
    /// Game seconds played since the panel opened; a replay does not reset it.
    float m_PlayTime = 0.0f;
    /// The start of the current level has been recorded.
    bool b_IsLevelInit = false;
    /// A skip video is playing.
    bool b_IsPlayAds = false;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Root_PlayerInfo", &UIGamePlay::Root_PlayerInfo);
        field("Btn_Skip", &UIGamePlay::Btn_Skip);
        field("Btn_Replay", &UIGamePlay::Btn_Replay);
        field("Label_Title", &UIGamePlay::Label_Title);
        field("Root_Key", &UIGamePlay::Root_Key);
        field("Root_LevelIndex", &UIGamePlay::Root_LevelIndex);
    }

    ~UIGamePlay() override;

    /// Sets Instance and has the main menu show the level caption from now on.
    void Awake() override;
    /// Adds the frame's game time to the play time while a level runs and no video plays.
    void Update() override;

    /// Called by the opener once the window exists. With `doStartInit` the current
    /// level is made playable at once, which raises its start.
    void Open(bool doStartInit);
    /// Stops listening to the level controller, then closes like every window.
    void Close() override;
    void ShowSkip();
    void ActiveReplayButton(bool active);
    void OnLevelStart(tw::GameObject& levelObject);
    void OnLevelOver(bool success);
    /// Records the current level as cleared and moves the saved progress on.
    static void SetCurrentLevelIndexToData();

    void ButtonEvent_Return();
    void ButtonEvent_Replay();
    void ButtonEvent_Skip();
    /// A developer's shortcut: the next level, recorded as a new start.
    void ButtonEvent_GM_LEVEL();

    /// The first touch while the main menu is open: records the start and opens the
    /// panel over a playable level. False, and nothing done, without the menu.
    static bool StartFromMenu();

    std::function<void()> FindHandler(std::string_view name) override;

private:
    /// The "levelEnd" record with `resultCode` (1 won, 0 lost, 2 replay, 3 skipped,
    /// 4 returned to the menu).
    void ReportLevelEnd(int resultCode, bool success) const;
    void OnSkipVideoClosed(bool watched);

    tw::Subscription m_LevelStarted;
    tw::Subscription m_LevelOver;
};

/// The "levelStart" record: where play started (1 from the menu, 4 a replay) and
/// what the player wears.
void ReportLevelStart(int origin);

}  // namespace tw::game
