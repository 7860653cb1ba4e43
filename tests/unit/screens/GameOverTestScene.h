#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/play/GameManager.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/screens/GameOverTracking.h"
#include "game/screens/UIGameOver.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRoot.h"
#include "tests/support/HeadlessGameScene.h"

namespace tw::game::test {

/// The game scene with its level controller and the window root, headless, over
/// fakes in the bridge, and a way to end a level and open the result screen on it.
class GameOverTestScene : public tw::test::HeadlessGameScene {
protected:
    Runtime runtime;
    PhysicsWorld physics{runtime};
    GameManager* manager = nullptr;

    GameOverTestScene() {
        UIGameOver::NextWinType = UIGameOver::WinType::OpenChest;
        GameOverTracking::ClearLoggedEvents();
        static const bool registered = (RegisterPlayComponents(), true);
        (void)registered;
        Screen::SetSize(540, 960);
        BuildPlayScene(runtime.world());
        manager = GameManager::Instance;
        GameObject& application = runtime.world().CreateObject("Application");
        application.AddComponent<AdsManager>();
        EXPECT_TRUE(CreateWindowRoot(runtime.world()));
        Frames(1);
    }
    ~GameOverTestScene() override {
        UIGameOver::NextWinType = UIGameOver::WinType::OpenChest;
        GameOverTracking::ClearLoggedEvents();
    }
    Runtime& SceneRuntime() override { return runtime; }

    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Starts the catalogue's level `index` as the one being played.
    void Play(int index) {
        manager->StartLevel(LevelSetting::Instance().GetLevelByIndex(index), ELevelMove::Jump);
        Frames(1);
    }
    /// Ends the level being played with `diamonds` and `keys` collected and opens the
    /// result screen on it, as the in-game panel does.
    UIGameOver* End(bool win, int diamonds = GameManager::kLevelDiamonds, int keys = 0) {
        for (int extra = GameManager::kLevelDiamonds; extra < diamonds; ++extra) manager->AddDiamond();
        for (int key = 0; key < keys; ++key) manager->AddKey();
        return UIManager::Instance->OpenWindow<UIGameOver>(EUIName::GameOver,
                                                           [win](UIGameOver& window) { window.Open(win); });
    }
    /// Plays level `index`, wins it and returns the window.
    UIGameOver* Win(int index, int diamonds = GameManager::kLevelDiamonds, int keys = 0) {
        Play(index);
        return End(true, diamonds, keys);
    }
    static void CloseAll() { UIManager::Instance->CloseAllWindow(); }

    static bool Shown(const Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }
    static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
    template <class T>
    static bool Shown(const ComponentRef<T>& widget) {
        return Shown(widget.component());
    }
    static std::string TextOf(const ComponentRef<Text>& label) { return label ? label->text() : "<none>"; }
    /// Runs the operation the button names, as a tap on it does.
    static void Click(UIGameOver& window, const ComponentRef<Button>& button) {
        ASSERT_TRUE(button) << "no such button";
        std::function<void()> handler = window.FindHandler(button->HandlerName());
        ASSERT_TRUE(handler) << button->HandlerName();
        handler();
    }

    /// The offer buttons that show, by name.
    static std::vector<std::string> OffersShown(const UIGameOver& window) {
        std::vector<std::string> shown;
        const std::pair<const char*, const ComponentRef<Button>*> offers[] = {
            {"Turntable", &window.Btn_Turntable},
            {"OpenChest", &window.Btn_OpenChest},
            {"MoreDiamond", &window.Btn_MoreDiamond},
            {"MoreDiamond_Bonus", &window.Btn_MoreDiamond_Bonus}};
        for (const auto& [name, button] : offers) {
            if (Shown(*button)) shown.emplace_back(name);
        }
        return shown;
    }
    int Calls(std::string_view prefix) const {
        int count = 0;
        for (const std::string& each : platform.calls) count += each.starts_with(prefix) ? 1 : 0;
        return count;
    }
    /// Lets a requested rewarded video play to its end with the reward earned.
    void WatchVideo(std::string_view placement) {
        Frames(1);
        platform.RaiseRewardVideoStarted(std::string(placement), true);
        platform.earnedRewards.insert(std::string(placement));
        platform.RaiseRewardVideoClosed(std::string(placement), true);
    }
};

}  // namespace tw::game::test
