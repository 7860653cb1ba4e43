/*
 * Exercises the settings window against a real preference file, so each switch is checked both on
 * the open window and in the saved value behind it. The fixture gives every test its own folder,
 * attaches the store to PlayerPrefs and creates the sound object before a window opens. Tests then
 * open the window, call its handlers or tap its buttons, and read the switches, the static mute
 * flags, the audio sources and the fake platform. Restart replaces the store in between, which
 * separates what was written to disk from what merely stayed in memory.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/screens/ButtonOnOff.h"
#include "game/screens/UISetting.h"
#include "game/sound/QXSound2D.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

class Setting : public ScreensTestScene {
protected:
    // The running test's name makes the folder unique, so tests do not read each other's
    // preferences. This has to stay above saved: members are initialised in declaration order, and
    // OpenSaved already uses the folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tw-setting-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    PrefStore saved = OpenSaved();

    Setting() {
        // PlayerPrefs keeps a plain pointer to the member, so the store must stay at this address
        // and be detached before it dies. It is attached before the sound component is created, so
        // code that reads preferences on creation finds this store.
        PlayerPrefs::Attach(&saved);
        QXSound2D::ResetForTests();
        runtime.world().CreateObject("Sound").AddComponent<QXSound2D>();
    }
    ~Setting() override {
        // Detaching comes first because saved is destroyed after this body ends, and PlayerPrefs
        // would otherwise keep a dangling pointer. The error_code overload makes a failed removal
        // return quietly, since a destructor must not throw.
        PlayerPrefs::Attach(nullptr);
        QXSound2D::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PrefStore OpenSaved() {
        std::filesystem::create_directories(folder);
        return PrefStore::Open(folder).store;
    }
    /// Closes the store and opens it again from its file, as a new start of the game does.
    void Restart() {
        PlayerPrefs::Attach(nullptr);
        // The in-memory store takes the place of the file-backed one, so the old store is let go
        // before the same folder is opened again. With a direct assignment from OpenSaved the
        // second store would open while the first still existed.
        saved = PrefStore::InMemory();
        saved = OpenSaved();
        PlayerPrefs::Attach(&saved);
        // Drops the static sound state, so later reads cannot be answered by values left over from
        // before the restart.
        QXSound2D::ResetForTests();
    }
    UISetting* OpenSetting() {
        UISetting* setting = Start().OpenWindow<UISetting>(EUIName::Setting);
        Frames(1);
        return setting;
    }
};

TEST_F(Setting, SwitchesOpenInTheSavedStateAndTapsFlipThem) {
    // The preference stores muting while the switch shows sound, so the two are opposites: mute
    // true must open as IsOn false. The other two switches are left unset and show that their
    // default is on.
    QXSound2D::SetMuteSoundEffect(true);
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->Btn_Sound->IsOn);
    EXPECT_TRUE(setting->Btn_BGM->IsOn);
    EXPECT_TRUE(setting->Btn_Shake->IsOn);

    TapOn(setting->Btn_Sound->gameObject());
    EXPECT_TRUE(setting->Btn_Sound->IsOn);
    EXPECT_FALSE(QXSound2D::MuteSoundEffect());
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Setting, MusicMutesTheBackgroundSourceAtOnce) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    // The source is fetched once and watched through both clicks, so the test proves that the
    // playing source itself changes and not just the saved flag.
    AudioSource* music = QXSound2D::BackgroundSource();
    ASSERT_NE(music, nullptr);

    setting->Btn_BGM->ButtonEvent_Click();
    EXPECT_TRUE(QXSound2D::MuteBackground());
    EXPECT_TRUE(music->mute());
    setting->Btn_BGM->ButtonEvent_Click();
    EXPECT_FALSE(music->mute());
}

TEST_F(Setting, EffectsSwitchMutesTheWindowManagersSourceAlike) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    // The window manager plays interface sounds through its own source, separate from the sound
    // object's. The effects switch has to reach this one as well, or button clicks would stay
    // audible.
    AudioSource* interfaceSound = UIManager::Instance->m_AudioScource.Get();
    ASSERT_NE(interfaceSound, nullptr);

    setting->Btn_Sound->ButtonEvent_Click();
    EXPECT_TRUE(interfaceSound->mute());
    setting->Btn_Sound->ButtonEvent_Click();
    EXPECT_FALSE(interfaceSound->mute());
}

TEST_F(Setting, TheTapThatTurnsVibrationOffDoesNotVibrate) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    // Opening the window may already have recorded impacts; clearing them leaves only those caused
    // by the clicks below.
    bridge.platform.impacts.clear();

    setting->Btn_Shake->ButtonEvent_Click();
    EXPECT_FALSE(GameData::GetVibrate());
    EXPECT_TRUE(bridge.platform.impacts.empty());

    // Switching back on does give feedback: exactly one impact of value 1. Together with the empty
    // list above this shows that the new setting, not the old one, decides whether the tap is
    // felt.
    setting->Btn_Shake->ButtonEvent_Click();
    EXPECT_TRUE(GameData::GetVibrate());
    EXPECT_EQ(bridge.platform.impacts, std::vector<int>{1});
}

TEST_F(Setting, SwitchesStayAsLeftAfterARestart) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    setting->Btn_Sound->ButtonEvent_Click();
    setting->Btn_BGM->ButtonEvent_Click();
    setting->Btn_Shake->ButtonEvent_Click();
    setting->ButtonEvent_Close();
    // Closing needs frames to finish, and the window must be gone before the restart so that the
    // later OpenSetting builds its switches from the reloaded values.
    Frames(2);
    EXPECT_TRUE(OpenNames().empty());

    Restart();
    // The flags are checked before any window opens, which shows that the values come from the
    // file and are not put there by the settings window.
    EXPECT_TRUE(QXSound2D::MuteSoundEffect());
    EXPECT_TRUE(QXSound2D::MuteBackground());
    EXPECT_FALSE(GameData::GetVibrate());
    setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->Btn_Sound->IsOn);
    EXPECT_FALSE(setting->Btn_BGM->IsOn);
    EXPECT_FALSE(setting->Btn_Shake->IsOn);
}

TEST_F(Setting, PrivacyIsOnlyForConsentRegionPlayers) {
    UISetting* outside = OpenSetting();
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(Shown(outside->Btn_Privacy.Get()));
    // Tools the tuning settings do not ask for stay hidden.
    EXPECT_FALSE(Shown(outside->Btn_GM_ABTest.Get()));
    EXPECT_FALSE(outside->Input_GM_Level->activeSelf());
    // The handler is called although its button is hidden. It must refuse by itself, so the
    // settings window stays the only open one.
    outside->ButtonEvent_Privacy();
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Setting"});
    CloseEverything();

    // The region is changed while no window is open, because the expectation concerns the layout
    // made at opening. The earlier pointer, outside, is not used after CloseEverything.
    GameData::SetGDPR_EUUser(1);
    UISetting* inside = OpenSetting();
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(Shown(inside->Btn_Privacy.Get()));
}

// A hidden row leaves no hole: outside the region the links take the privacy
// button's place below the switches, and the panel is shorter by that step.
TEST_F(Setting, HiddenRowsLeaveNoHoleInThePanel) {
    struct Layout {
        float linksBelowSwitches;
        float privacyBelowSwitches;
        float panelHeight;
    };
    // Opens the window, copies the positions out as plain floats and closes it again. The panel
    // reference and the rectangles found through it are valid only until CloseEverything, so
    // nothing but the numbers leaves the lambda.
    auto measure = [this] {
        const Transform& panel = *OpenSetting()->transform().Find("Panel");
        auto rect = [&panel](std::string_view path) {
            return panel.Find(path)->gameObject().GetComponent<RectTransform>();
        };
        // Heights grow upwards, so subtracting a lower row's y from the switch row's y gives a
        // positive distance. With switches at -300 and a link at -500 the distance is 200.
        const float switches = rect("Row_Shake")->anchoredPosition().y;
        const Layout layout{switches - rect("Btn_PrivacyPolicy")->anchoredPosition().y,
                            switches - rect("Btn_Privacy")->anchoredPosition().y,
                            panel.gameObject().GetComponent<RectTransform>()->sizeDelta().y};
        CloseEverything();
        return layout;
    };
    const Layout outside = measure();
    GameData::SetGDPR_EUUser(1);
    const Layout inside = measure();
    EXPECT_FLOAT_EQ(outside.linksBelowSwitches, inside.privacyBelowSwitches);
    // For example, if the links lie 200 below the switches outside the region, the privacy button
    // must lie at 200 inside it. With the links then at 320 the step is 120, and the panel must be
    // exactly 120 taller.
    const float privacyStep = inside.linksBelowSwitches - inside.privacyBelowSwitches;
    EXPECT_GT(privacyStep, 100.0f);
    EXPECT_FLOAT_EQ(inside.panelHeight - outside.panelHeight, privacyStep);
}

TEST_F(Setting, LinkButtonsOpenTheirAddressesInTheBrowser) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    const struct {
        const char* button;
        const char* call;
    } links[] = {{"Panel/Btn_PrivacyPolicy", "OpenStorePage(https://tumblewick.example/privacy)"},
                 {"Panel/Btn_Terms", "OpenStorePage(https://tumblewick.example/terms)"}};
    for (const auto& link : links) {
        Transform* button = setting->gameObject().transform().Find(link.button);
        ASSERT_NE(button, nullptr) << link.button;
        // The record is emptied for each button, so the count of one belongs to this tap alone and
        // also catches an address opened twice.
        bridge.platform.calls.clear();
        TapOn(button->gameObject());
        EXPECT_EQ(std::count(bridge.platform.calls.begin(), bridge.platform.calls.end(), link.call), 1) << link.button;
    }
    // A link leaves the settings open, so the player comes back to them.
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Setting"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Setting, DeveloperLevelFieldIgnoresNumbersOutsideTheLevels) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Label_GM_Level->text(), "Level: 1");
    // Covers zero, a negative number, one beyond the last level, empty text and digits followed by
    // a letter. Each must leave the label at level 1, so a partly numeric entry such as 4x is not
    // read as 4.
    for (const char* entry : {"0", "-3", "100000", "", "4x"}) {
        setting->OnEndInputLevel(entry);
        EXPECT_EQ(setting->Label_GM_Level->text(), "Level: 1") << entry;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Setting, DeveloperGroupButtonWrapsAfterTheLastGroup) {
    UISetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    // Starts on the last group so that the first press must wrap. The two presses go from
    // Mode_OldUser to Mode_Default and back to Mode_OldUser.
    GameData::SetTestModeABType(GameData::GameModeType::Mode_OldUser);
    setting->ButtonEvent_GM_ABTest();
    EXPECT_EQ(GameData::ABGameType, GameData::GameModeType::Mode_Default);
    EXPECT_EQ(setting->Label_GM_ABTest->text(), GameData::Version_ABTest + "-Mode_Default");
    setting->ButtonEvent_GM_ABTest();
    EXPECT_EQ(setting->Label_GM_ABTest->text(), GameData::Version_ABTest + "-Mode_OldUser");
}

}  // namespace
}  // namespace tw::game::test
