/*
 * Drives the award window in a test scene and follows an award through its two stages. Opening the
 * window writes the coins or the skin to the game data at once. For coins, the payout is announced
 * through OnGetDiamondTracked after a delay and the shown number catches up; closing early
 * announces it straight away. The tests advance time with Frames and Seconds and watch tracked for
 * announcements, nextRan for the follow-up on closing, and the saved balance, which must grow
 * exactly once.
 */
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinSetting.h"
#include "game/screens/UIAwardShow.h"
#include "game/ui/PlayerInfoItem.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

using Source = UIAwardShow::AwardSource;

class AwardShow : public ScreensTestScene {
protected:
    // Declared before the subscription that fills it: members are destroyed in reverse order, so
    // the subscription is gone before the vector.
    std::vector<int> tracked;
    Subscription tracking =
        UIAwardShow::OnGetDiamondTracked.Subscribe([this](int added, int, int) { tracked.push_back(added); });
    bool nextRan = false;

    // A fixed start makes the expected balances plain sums, such as 1000 + 150 = 1150.
    AwardShow() { GameData::SetCoin(1000, std::nullopt, false); }

    // Open runs inside OpenWindow, as its callback, so the award is already made when the pointer
    // comes back. OnCloseOpen is set afterwards, which is early enough because it is called on
    // closing.
    UIAwardShow* OpenDiamonds(int coins, Source source, bool clickClose) {
        UIAwardShow* show = Start().OpenWindow<UIAwardShow>(
            EUIName::AwardShow, [&](UIAwardShow& window) { window.Open(coins, source, clickClose); });
        if (show) show->OnCloseOpen = [this] { nextRan = true; };
        return show;
    }
    UIAwardShow* OpenSkin(const std::string& key, bool limited, Source source, ESkinUnlockTypeBM unlock,
                          bool clickClose) {
        const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
        EXPECT_NE(skin, nullptr);
        UIAwardShow* show = Start().OpenWindow<UIAwardShow>(
            EUIName::AwardShow, [&](UIAwardShow& window) { window.Open(*skin, limited, source, unlock, clickClose); });
        if (show) show->OnCloseOpen = [this] { nextRan = true; };
        return show;
    }
    bool IsOpen() const { return UIManager::Instance->GetOpenWindow(EUIName::AwardShow) != nullptr; }
    PlayerInfoItem* Counter(const UIAwardShow& show) const {
        return show.Root_PlayerInfo->gameObject().GetComponentInChildren<PlayerInfoItem>();
    }
};

struct ButtonsCase {
    Source source;
    bool skin;
    bool clickClose;
    bool get;
    // Continue and Return share a flag because they are expected to appear together.
    bool continueAndReturn;
};

TEST_F(AwardShow, EachSourceShowsItsButtons) {
    const ButtonsCase cases[] = {
        {Source::TurntableDiamond, false, false, true, false}, {Source::TurntableSkin, true, false, true, false},
        {Source::DoubleDiamond, false, false, false, true},    {Source::ChestDiamond, false, false, false, true},
        {Source::LoginDiamond, false, true, false, false},     {Source::LoginSkin, true, true, false, false},
    };
    for (const ButtonsCase& each : cases) {
        UIAwardShow* show = each.skin
                                ? OpenSkin("Skin_03", false, each.source, ESkinUnlockTypeBM::Login, each.clickClose)
                                : OpenDiamonds(50, each.source, each.clickClose);
        ASSERT_NE(show, nullptr);
        Frames(1);
        // Kept as a number so that a failure message tells which source it came from.
        const int source = static_cast<int>(each.source);
        EXPECT_EQ(Shown(show->Btn_Get.component()), each.get) << source;
        EXPECT_EQ(Shown(show->Btn_Continue.component()), each.continueAndReturn) << source;
        EXPECT_EQ(Shown(show->Btn_Return.component()), each.continueAndReturn) << source;
        EXPECT_TRUE(show->m_Effect->activeSelf());
        UIManager::Instance->CloseAllWindow();
        Frames(1);
    }
    // What follows the << is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AwardShow, DiamondsAreSavedAtOnceAndCountedHalfASecondLater) {
    UIAwardShow* show = OpenDiamonds(150, Source::DoubleDiamond, false);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(GameData::GetCoin(), 1150);
    EXPECT_EQ(show->Label_Value->text(), "+150");
    Frames(1);
    PlayerInfoItem* counter = Counter(*show);
    ASSERT_NE(counter, nullptr);
    // The saved balance is already 1150, while the shown number waits for the payout at the old
    // 1000.
    EXPECT_EQ(counter->ShownNumber(), 1000);
    EXPECT_TRUE(show->IsPayoutPending());
    EXPECT_TRUE(tracked.empty());

    Seconds(UIAwardShow::kPayoutDelaySeconds);
    EXPECT_FALSE(show->IsPayoutPending());
    EXPECT_EQ(tracked, std::vector<int>{150});
    Seconds(2.0);
    EXPECT_EQ(counter->ShownNumber(), 1150);
    // Without closing on a tap the window waits for its buttons.
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(Shown(show->Btn_Mask.component()));

    show->ButtonEvent_Continue();
    Frames(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(nextRan);
    EXPECT_EQ(GameData::GetCoin(), 1150);
    EXPECT_EQ(tracked, std::vector<int>{150});
}

TEST_F(AwardShow, ClosedByItsButtonBeforeTheCountKeepsTheDiamondsOnce) {
    UIAwardShow* show = OpenDiamonds(300, Source::ChestDiamond, false);
    ASSERT_NE(show, nullptr);
    Frames(3);
    show->ButtonEvent_Return();
    EXPECT_EQ(GameData::GetCoin(), 1300);
    // Closing early brings the payout forward: it is announced at once, not after the delay. The
    // two seconds that follow run past the delay and would expose a second announcement.
    EXPECT_EQ(tracked, std::vector<int>{300});
    Seconds(2.0);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(nextRan);
    EXPECT_EQ(GameData::GetCoin(), 1300);
    EXPECT_EQ(tracked, std::vector<int>{300});
}

TEST_F(AwardShow, AGameKilledBeforeTheCountHasTheDiamondsSaved) {
    // The process id keeps parallel test runs apart, and remove_all clears a folder left by an
    // earlier process with the same id.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tw-award-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        PrefStoreOpenResult opened = PrefStore::Open(folder);
        ASSERT_FALSE(opened.message.has_value()) << *opened.message;
        PrefStore disk = std::move(opened.store);
        PlayerPrefs::Attach(&disk);
        // The constructor set the balance in the store attached at that time, so the new store
        // needs its own 1000 before the award of 80.
        GameData::SetCoin(1000, std::nullopt, false);
        ASSERT_NE(OpenDiamonds(80, Source::TurntableDiamond, false), nullptr);
        // Nothing waits for a later save: a process killed right now keeps the award.
        EXPECT_TRUE(disk.IsPersistent());
        EXPECT_FALSE(disk.HasUnsavedChanges());
        EXPECT_EQ(disk.GetInt(GameData::KEY_COIN, 0), 1080);
        UIManager::Instance->CloseAllWindow();
        Frames(1);
        // PlayerPrefs was handed the address of disk, which ends with this block. The window is
        // closed first, while disk is still attached, and then prefs goes back in.
        PlayerPrefs::Attach(&prefs);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(AwardShow, LoginDiamondsIgnoreATapUntilCountedThenCloseOnOne) {
    UIAwardShow* show = OpenDiamonds(40, Source::LoginDiamond, true);
    ASSERT_NE(show, nullptr);
    // These few frames stay short of the payout delay, so the tap arrives while the mask button is
    // still hidden.
    Frames(6);
    TapOn(show->gameObject());
    Frames(1);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(Shown(show->Btn_Mask.component()));

    Seconds(UIAwardShow::kPayoutDelaySeconds);
    EXPECT_EQ(tracked, std::vector<int>{40});
    EXPECT_TRUE(Shown(show->Btn_Mask.component()));
    TapOn(show->gameObject());
    Frames(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(nextRan);
    EXPECT_EQ(GameData::GetCoin(), 1040);
}

TEST_F(AwardShow, LoginAwardsCloseByThemselvesAfterFiveSeconds) {
    ASSERT_NE(OpenSkin("Skin_05", false, Source::LoginSkin, ESkinUnlockTypeBM::Login, true), nullptr);
    // The two waits straddle the limit: 0.1 seconds before it the window is open, 0.1 seconds
    // after it the window is closed, with no tap in between.
    Seconds(UIAwardShow::kSelfCloseSeconds - 0.1);
    EXPECT_TRUE(IsOpen());
    Seconds(0.2);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(nextRan);
}

TEST_F(AwardShow, SkinsAreGrantedAtOnceForADayOrForGood) {
    // The second argument decides the grant: true gives a Time limit, false gives Own. No frame
    // passes before the checks, so the grant must come from opening itself.
    UIAwardShow* limited = OpenSkin("Skin_07", true, Source::TurntableSkin, ESkinUnlockTypeBM::Turntable, false);
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(limited->Label_Value->text(), "Limited-time skin");
    EXPECT_EQ(limited->Im_Icon->picture(), "Skins/Icons/Skin_07");
    const SkinData* trial = SkinManager::Instance->GetSkinData("Skin_07");
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->LimitType, ESkinLimitType::Time);
    EXPECT_EQ(GameData::GetSkinUse(), "Skin_07");
    UIManager::Instance->CloseAllWindow();
    Frames(1);

    UIAwardShow* kept = OpenSkin("Skin_08", false, Source::KeySkin, ESkinUnlockTypeBM::KeyChest, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Label_Value->text(), "Yours to keep!");
    const SkinData* owned = SkinManager::Instance->GetSkinData("Skin_08");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->LimitType, ESkinLimitType::Own);
    EXPECT_EQ(GameData::GetCoin(), 1000);
}

}  // namespace
}  // namespace tw::game::test
