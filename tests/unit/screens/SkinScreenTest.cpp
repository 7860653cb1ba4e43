/*
 * Drives the skin window through paging, previewing, buying, trials and the random purchase, and
 * checks the tiles against the saved game state. A test usually calls Start first when it needs
 * SkinManager, prepares ownership, coins and the worn skin, and only then calls Open. Selection
 * and wearing are separate states here: a tap selects and previews a tile, while only an owned
 * skin is put on. Coins, ownership and the worn skin live in GameData and SkinManager, so they
 * carry over when a test closes the window and opens it again. Amounts reported as spent are
 * collected in the fixture.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/progress/SkinSetting.h"
#include "game/screens/ShowSkinControl.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPage.h"
#include "game/screens/UISkin.h"
#include "game/localization/LocalizationSetting.h"
#include "game/ui/CenterOnChild.h"
#include "tests/unit/screens/ScreensTestScene.h"

namespace tw::game::test {
namespace {

class SkinScreen : public ScreensTestScene {
protected:
    tw::test::FakePlatform& platform = bridge.platform;
    std::vector<int> spent;
    // Records just the first argument of each report, the amount. The subscription is declared
    // after the vector it writes to, so it is destroyed before that vector.
    Subscription spending = UISkin::OnUseDiamondTracked.Subscribe(
        [this](int amount, int, const std::string&, int) { spent.push_back(amount); });

    // Created by the first Open and reused by later ones, so a test that opens the window twice
    // still has one ads object.
    AdsManager* m_Ads = nullptr;

    SkinScreen() {
        // The paging control is registered with the play components, which this scene leaves out.
        if (!ComponentRegistry::IsRegistered("CenterOnChild")) ComponentRegistry::Register<CenterOnChild>();
    }

    UISkin& Open() {
        Start();
        if (!m_Ads) m_Ads = &runtime.world().CreateObject("Ads").AddComponent<AdsManager>();
        UISkin* window = UIManager::Instance->OpenWindow<UISkin>(EUIName::Skin);
        // A fatal assertion needs a function that returns void, so this one only records the
        // failure. The message guards against an empty error list, because a window can be missing
        // without any error logged.
        EXPECT_NE(window, nullptr) << (errors.empty() ? "" : errors.front());
        Frames(2);
        return *window;
    }
    static SkinItem& Tile(UISkin& window, const std::string& key) {
        for (const auto& page : window.List_SkinPage)
            if (SkinItem* item = page->GetItem(key)) return *item;
        ADD_FAILURE() << "no tile for " << key;
        // A reference has to be returned even when no page holds the key. The selected tile only
        // fills that place; the test has already been marked as failed.
        return *window.m_SelectSkinItem.Get();
    }
    static std::string ShownPageTitleId(const UISkin& window) {
        return window.CurrentPage() ? window.CurrentPage()->m_Config.title : "";
    }
    /// Pages until the one at `index` (from 0) is centred.
    void CentrePage(UISkin& window, int index) {
        // MoveToSelect counts pages from 1 while the tests and m_NowPage count from 0, so page
        // index 2 is requested as 3. The sixty frames give the scroll time to arrive before
        // anything is checked.
        window.m_CenterOnChild->MoveToSelect(index + 1);
        Frames(60);
    }
    // Dereferences the lookup without a check, so the key must exist in the skin settings.
    static const SkinConfig& SkinOf(const std::string& key) { return *SkinSetting::Instance().GetSkinData(key); }
};

TEST_F(SkinScreen, OpensCentredOnThePageOfTheSkinInUseWithItsTileOutlinedAndTicked) {
    GameData::SetSkinUse("Skin_20");  // the third page
    Start();
    SkinManager::Instance->AddSkin(ESkinLimitType::Own, "Skin_20", 0, ESkinUnlockTypeBM::None, 0);
    // Chosen again now that the skin is owned, so the window opens on an owned skin whatever
    // start-up did with the earlier choice.
    GameData::SetSkinUse("Skin_20");
    UISkin& window = Open();

    ASSERT_EQ(window.List_SkinPage.size(), 4u);
    EXPECT_EQ(window.List_PagePoint.size(), 4u);
    // Pages are counted from 0, so the third page is index 2, and the lit dot and the title must
    // agree with it.
    EXPECT_EQ(window.m_NowPage, 2);
    EXPECT_EQ(ShownPageTitleId(window), "2103");
    EXPECT_EQ(window.Label_TabName->text(), LocalizationSetting::Instance().GetString("2103"));
    EXPECT_EQ(window.List_PagePoint[2]->picture(), "UI/PageDotOn");
    EXPECT_EQ(window.List_PagePoint[0]->picture(), "UI/PageDotOff");
    SkinItem& worn = Tile(window, "Skin_20");
    EXPECT_EQ(window.m_SelectSkinItem.Get(), &worn);
    EXPECT_TRUE(worn.IsSelect());
    EXPECT_TRUE(worn.IsUse());
    EXPECT_FALSE(worn.IsLocked());
    EXPECT_TRUE(Shown(window.Btn_Using.component()));
    EXPECT_FALSE(Shown(window.Btn_Buy.component()));
    // The page index is right at once, but the content may still be sliding. After these frames
    // its x must match the stored position of the third child to within one unit.
    Frames(120);
    EXPECT_NEAR(window.m_ScrollRect->content()->anchoredPosition().x, window.m_CenterOnChild->childrenPositions()[2],
                1.0f);
    ASSERT_NE(window.m_ShowSkinControl.Get(), nullptr);
    ASSERT_NE(window.m_ShowSkinControl->Model(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SkinScreen, WithNothingChosenTheDefaultSkinIsWornOnTheFirstPage) {
    UISkin& window = Open();
    EXPECT_EQ(window.m_NowPage, 0);
    EXPECT_EQ(window.m_SelectSkinItem->m_Config.Key, SkinSetting::Instance().DefaultSkin.Key);
    EXPECT_TRUE(window.m_SelectSkinItem->IsUse());
}

TEST_F(SkinScreen, AnUnownedSkinPreviewsAndOffersItsPriceUsableOnlyWithEnoughDiamonds) {
    const SkinConfig& skin = SkinOf("Skin_01");
    struct Case {
        int coins;
        bool usable;
    };
    // The two cases sit on either side of the price. The first must fail and leave the skin
    // unowned, because the second buys the same skin in the same test.
    for (const Case each : {Case{skin.Price - 1, false}, Case{skin.Price, true}}) {
        GameData::SetCoin(each.coins, std::nullopt, false);
        UISkin& window = Open();
        const std::string worn = GameData::GetSkinUse();
        SkinItem& tile = Tile(window, "Skin_01");
        tile.ButtonEvent_Click();
        Frames(1);
        EXPECT_EQ(window.m_SelectSkinItem.Get(), &tile);
        EXPECT_TRUE(tile.IsSelect());
        EXPECT_FALSE(tile.IsUse());
        EXPECT_EQ(GameData::GetSkinUse(), worn) << "previewing does not put it on";
        EXPECT_EQ(window.m_ShowSkinControl->Model()->name(), "Skin_01");
        EXPECT_TRUE(Shown(window.Btn_Buy.component()));
        EXPECT_FALSE(Shown(window.Btn_Using.component()));
        EXPECT_EQ(window.Label_BtnBuy->text(), std::to_string(skin.Price));
        EXPECT_EQ(window.Btn_Buy->interactable(), each.usable) << each.coins;

        // The handler is called directly even when the button is not interactable, so it has to
        // check the balance itself. With one coin too few nothing changes; with exactly the price
        // the balance ends at 0 and the skin is worn.
        window.ButtonEvent_Buy();
        Frames(1);
        const bool bought = each.usable;
        EXPECT_EQ(GameData::GetCoin(), bought ? 0 : each.coins);
        EXPECT_EQ(SkinManager::Instance->CheckOwnSkin(skin), bought);
        EXPECT_EQ(GameData::GetSkinUse(), bought ? "Skin_01" : worn);
        EXPECT_EQ(tile.IsLocked(), !bought);
        EXPECT_EQ(tile.IsUse(), bought);
        CloseEverything();
    }
    // Covers both passes: the refused attempt must not be reported as spending.
    EXPECT_EQ(spent, std::vector<int>{skin.Price});
}

TEST_F(SkinScreen, TappingAnOwnedSkinPutsItOnAndMovesTheTick) {
    Start();
    SkinManager::Instance->AddSkin(ESkinLimitType::Own, "Skin_02", 0, ESkinUnlockTypeBM::None, 0);
    GameData::SetSkinUse(SkinSetting::Instance().DefaultSkin.Key);
    UISkin& window = Open();
    // The tile in use is remembered before the tap, because m_UseSkinItem is expected to move to
    // the new one.
    SkinItem& before = *window.m_UseSkinItem.Get();
    SkinItem& tile = Tile(window, "Skin_02");
    TapOn(tile.gameObject());
    EXPECT_EQ(GameData::GetSkinUse(), "Skin_02");
    EXPECT_TRUE(tile.IsUse());
    EXPECT_FALSE(before.IsUse());
    GameObject* model = window.m_ShowSkinControl->Model();
    tile.ButtonEvent_Click();
    // Comparing the pointers shows that the preview model was kept, not replaced by another of the
    // same skin.
    EXPECT_EQ(window.m_ShowSkinControl->Model(), model) << "a second tap keeps the preview";
    EXPECT_EQ(GameData::GetSkinUse(), "Skin_02");
}

TEST_F(SkinScreen, AVideoGivesDiamondsThatMakeTheBuyButtonUsableAtOnce) {
    const SkinConfig& skin = SkinOf("Skin_01");
    GameData::SetCoin(skin.Price - 1, std::nullopt, false);
    platform.rewardVideoReady = true;
    UISkin& window = Open();
    Tile(window, "Skin_01").ButtonEvent_Click();
    ASSERT_FALSE(window.Btn_Buy->interactable());
    window.ButtonEvent_VideoCoin();
    Frames(1);
    platform.RaiseRewardVideoStarted("ShopDiamond", true);
    // The reward is marked as earned before the close is raised, so it is already there when the
    // close is handled. The frame that follows lets the result reach the window.
    platform.earnedRewards.insert("ShopDiamond");
    platform.RaiseRewardVideoClosed("ShopDiamond", true);
    Frames(1);
    // The balance began one short of the price, so the video's diamonds must carry it to the price
    // or beyond and enable the button without reopening the window.
    EXPECT_EQ(GameData::GetCoin(), skin.Price - 1 + UISkin::kVideoDiamonds);
    EXPECT_TRUE(window.Btn_Buy->interactable());
    EXPECT_TRUE(Shown(window.Btn_Buy.component()));
}

TEST_F(SkinScreen, OnAnotherPageOnlyAnAffordableBuyButtonGoesAway) {
    const SkinConfig& skin = SkinOf("Skin_01");
    for (const bool affordable : {true, false}) {
        GameData::SetCoin(affordable ? skin.Price : skin.Price - 1, std::nullopt, false);
        UISkin& window = Open();
        Tile(window, "Skin_01").ButtonEvent_Click();
        CentrePage(window, 1);
        EXPECT_EQ(window.m_NowPage, 1);
        // Once the selected tile's page is left, a Buy button that could be pressed is hidden,
        // while one the player cannot afford stays visible.
        EXPECT_EQ(Shown(window.Btn_Buy.component()), !affordable) << affordable;
        CentrePage(window, 3);
        EXPECT_TRUE(window.Root_BottomKey->activeSelf()) << "the key page has its own bar";
        EXPECT_FALSE(window.Root_BottomBuy->activeSelf());
        CloseEverything();
    }
}

TEST_F(SkinScreen, APageOfAnUnknownKindRemovesItself) {
    UISkin& window = Open();
    // Works on a copy of the first page's settings, so the shared settings keep their valid type.
    // The index 4 follows the four real pages, 0 to 3.
    SkinPageConfig odd = SkinSetting::Instance().pages[0];
    odd.pageType = static_cast<ESkinPageType>(2);
    GameObject& copy = tw::Instantiate(window.Obj_SkinPage->gameObject(), &window.m_ScrollRect->content()->transform());
    // The copy is switched on first; otherwise the inactive state checked below could simply have
    // come from the template.
    copy.SetActive(true);
    copy.GetComponent<SkinPage>()->Init(4, odd);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.transform().IsChildOf(window.m_ScrollRect->content()->transform()));
    // Init has already hidden and detached the page, but the object still exists until the frame
    // runs. The handle is taken while it is alive and turns empty once it is destroyed, which a
    // plain reference could not show.
    Handle<GameObject> page(copy);
    Frames(1);
    EXPECT_FALSE(page);
    EXPECT_EQ(window.List_SkinPage.size(), 4u);
}

TEST_F(SkinScreen, KeyIconsShowTheKeysHeld) {
    GameData::SetOwnKey(2);
    UISkin& window = Open();
    ASSERT_EQ(window.Im_Key.size(), 3u);
    EXPECT_TRUE(Shown(window.Im_Key[0].component()));
    EXPECT_TRUE(Shown(window.Im_Key[1].component()));
    EXPECT_FALSE(Shown(window.Im_Key[2].component()));
}

TEST_F(SkinScreen, ARandomPurchaseIsSavedFirstAndItsHighlightNeverStaysOnATile) {
    // A fixed seed makes the draw and the path of the highlight repeatable.
    Random::Seed(7);
    const SkinPageConfig& page = SkinSetting::Instance().pages[0];
    Start();
    // Leave four unowned skins on the first page.
    for (size_t i = 0; i + 4 < page.skins.size(); ++i)
        SkinManager::Instance->AddSkin(ESkinLimitType::Own, page.skins[i].Key, 0, ESkinUnlockTypeBM::None, 0);
    GameData::SetSkinUse(SkinSetting::Instance().DefaultSkin.Key);
    GameData::SetCoin(page.value + 5, std::nullopt, false);
    UISkin& window = Open();
    std::vector<SkinItem*> unowned = window.CurrentPage()->GetNoOwnSkin();
    ASSERT_EQ(unowned.size(), 4u);

    window.ButtonEvent_BuyRandom();
    // No frame has run since the purchase, so payment and grant must happen inside the handler.
    // Leaving the game during the animation then loses neither.
    EXPECT_EQ(GameData::GetCoin(), 5) << "paid before the animation";
    EXPECT_EQ(window.CurrentPage()->GetNoOwnSkin().size(), 3u) << "granted before the animation";
    EXPECT_TRUE(Shown(window.Im_TopMask.component()));

    int jumps = 0;
    SkinItem* last = nullptr;
    // Runs until the mask that covers the window goes away. The limit of 600 frames, ten seconds
    // at this step, keeps a stuck animation from hanging the test.
    for (int frame = 0; frame < 600 && Shown(window.Im_TopMask.component()); ++frame) {
        runtime.Frame(1.0 / 60.0);
        SkinItem* lit = nullptr;
        int litCount = 0;
        for (SkinItem* item : unowned)
            if (item->IsRandomHighlighted()) lit = item, ++litCount;
        EXPECT_LE(litCount, 1);
        // A jump counts only when the light reaches a different tile. Dark frames leave last
        // alone, so a tile that blinks off and on again is counted once.
        if (lit && lit != last) {
            ++jumps;
            last = lit;
        }
    }
    EXPECT_FALSE(Shown(window.Im_TopMask.component()));
    EXPECT_GE(jumps, 8);
    EXPECT_LE(jumps, 11);
    SkinItem* won = window.m_SelectSkinItem.Get();
    EXPECT_FALSE(won->IsLocked());
    EXPECT_EQ(GameData::GetSkinUse(), won->m_Config.Key);
    EXPECT_EQ(spent, std::vector<int>{page.value});
}

TEST_F(SkinScreen, ARandomPurchaseOfTheLastUnownedSkinHasNoHighlightAndTooFewDiamondsChangeNothing) {
    const SkinPageConfig& page = SkinSetting::Instance().pages[0];
    Start();
    // Leaves exactly one skin unowned, so there is nothing to choose between.
    for (size_t i = 0; i + 1 < page.skins.size(); ++i)
        SkinManager::Instance->AddSkin(ESkinLimitType::Own, page.skins[i].Key, 0, ESkinUnlockTypeBM::None, 0);
    GameData::SetSkinUse(SkinSetting::Instance().DefaultSkin.Key);
    // One diamond short, so the handler must refuse: the balance and the unowned skin stay as they
    // are. The same open window is then given the full price.
    GameData::SetCoin(page.value - 1, std::nullopt, false);
    UISkin& window = Open();
    window.ButtonEvent_BuyRandom();
    EXPECT_EQ(GameData::GetCoin(), page.value - 1);
    EXPECT_EQ(window.CurrentPage()->GetNoOwnSkin().size(), 1u);

    GameData::SetCoin(page.value, std::nullopt, false);
    SkinItem& last = *window.CurrentPage()->GetNoOwnSkin().front();
    window.ButtonEvent_BuyRandom();
    Frames(1);
    // A single frame has passed, so the skin must be granted and worn at once, without the mask or
    // the moving highlight.
    EXPECT_FALSE(last.IsRandomHighlighted());
    EXPECT_FALSE(last.IsLocked());
    EXPECT_FALSE(Shown(window.Im_TopMask.component()));
    EXPECT_EQ(GameData::GetSkinUse(), last.m_Config.Key);
    EXPECT_EQ(GameData::GetCoin(), 0);
}

TEST_F(SkinScreen, AnExpiringTrialLocksAgainAndTheDefaultIsWorn) {
    double elapsed = 0.0;
    // Time now advances only through elapsed. The clock holds a reference to this local variable,
    // so the system clock has to be restored before the test returns.
    WallClock::Set(WallClock::Now(), [&] { return elapsed; });
    Start();
    // A trial of two seconds. Moving the clock to 3.0 below is therefore past its end, and a
    // single frame must be enough for the tile to notice.
    SkinManager::Instance->AddSkin(ESkinLimitType::Time, "Skin_03", 2, ESkinUnlockTypeBM::None, 0);
    GameData::SetSkinUse("Skin_03");
    UISkin& window = Open();
    SkinItem& trial = Tile(window, "Skin_03");
    ASSERT_TRUE(trial.IsCountdownShown());
    EXPECT_FALSE(trial.IsLocked());
    // Only the length is compared, eight characters, because the exact time left is not what this
    // test is about.
    EXPECT_EQ(trial.Label_FreeTime->text().size(), std::string("00:00:01").size());
    elapsed = 3.0;
    Frames(1);
    EXPECT_FALSE(trial.IsCountdownShown());
    EXPECT_TRUE(trial.IsLocked());
    EXPECT_EQ(GameData::GetSkinUse(), SkinSetting::Instance().DefaultSkin.Key);
    WallClock::UseSystemClock();
}

TEST_F(SkinScreen, TheMenuOpensItAndClosingReturnsToTheMenuWithoutThePreview) {
    Start();
    // This test reaches the window through the menu and not through Open, so it has to create the
    // ads object itself.
    runtime.world().CreateObject("Ads").AddComponent<AdsManager>();
    UIMainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->ButtonEvent_Skin();
    Frames(2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Skin"});
    UISkin* window = UISkin::Instance;
    ASSERT_NE(window, nullptr);
    // The preview is a separate object that could outlive its window. The handle turns empty when
    // the component is destroyed, which shows that closing cleaned it up.
    Handle<ShowSkinControl> preview = window->m_ShowSkinControl;
    ASSERT_TRUE(preview);
    window->ButtonEvent_Close();
    Frames(2);
    EXPECT_FALSE(preview);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace tw::game::test
