/*
 * Tests the window manager's core: identifiers, drawing order, lookup, closing, template loading
 * and the lifetime of the root. Opening loads a template, binds its widgets to the window class,
 * and adds the window to a list from which lookups and the next drawing order are taken. Closing
 * takes a window off that list at once, while its object goes at the end of the frame, so several
 * tests check the list first and the object a frame later.
 */
#include <nlohmann/json.hpp>

#include "WindowsTestScene.h"
#include "engine/automation/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/EUIName.h"

namespace tw::game::test {
namespace {

using WindowManager = WindowsTestScene;

// Needs no scene, as the names and numbers are plain conversions. The numbers have gaps, so an
// identifier cannot be found by its position.
TEST(WindowNames, EveryIdentifierReadsBackFromItsNameAndKeepsItsNumber) {
    struct Case {
        EUIName name;
        const char* text;
        int value;
    };
    for (const Case& each : {Case{EUIName::UIRoot, "UIRoot", 0}, Case{EUIName::Preloading, "Preloading", 1},
                             Case{EUIName::FloatingTips, "FloatingTips", 3}, Case{EUIName::MainMenu, "MainMenu", 1001},
                             Case{EUIName::Login, "Login", 1010}, Case{EUIName::Theme, "Theme", 1014},
                             Case{EUIName::GDPRTips, "GDPRTips", 2001}}) {
        EXPECT_EQ(static_cast<int>(each.name), each.value) << each.text;
        EXPECT_EQ(NameOf(each.name), each.text);
        EXPECT_EQ(UINameFromString(each.text), each.name);
    }
    EXPECT_EQ(TemplateNameOf(EUIName::MainMenu), "UI/MainMenu");
    // The lookup is case sensitive and answers an unknown name with no value instead of a default
    // window.
    EXPECT_EQ(UINameFromString("mainmenu"), std::nullopt);
    // A number between two known ones can still be cast to the type, so the name lookup must cope
    // with it.
    EXPECT_EQ(NameOf(static_cast<EUIName>(1009)), "") << "1009 is no window";
}

TEST_F(WindowManager, EachWindowIsDrawnTenAboveTheNewestThatTakesAnOrder) {
    UIManager& manager = Root();
    EXPECT_EQ(manager.GetCurrentWindowDepth(), 0);
    UIWindowBase* first = manager.OpenWindow(EUIName::MainMenu);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Depth(), 50) << "the first window";
    EXPECT_TRUE(first->m_Canvas->overrideSorting()) << "sorts apart from the root";

    // The order is read from the canvas at the time of opening: 60 + 10 = 70. A remembered 50
    // would have given 60.
    first->m_Canvas->SetSortingOrder(60);
    EXPECT_EQ(manager.OpenWindow(EUIName::GamePlay)->Depth(), 70) << "over a window of order 60";

    manager.CloseAllWindow();
    ASSERT_EQ(manager.OpenWindow(EUIName::MainMenu)->Depth(), 50);
    UIWindowBase* overlay = manager.OpenWindow(EUIName::Setting);
    EXPECT_EQ(overlay->Depth(), 200) << "a static window keeps its authored order";
    EXPECT_EQ(manager.GetCurrentWindowDepth(), 50) << "and gives none";
    // The static window on top is passed over, so the next order is 50 + 10 = 60 and not 210.
    EXPECT_EQ(manager.OpenWindow(EUIName::GamePlay)->Depth(), 60);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu", "Setting", "GamePlay"}));
}

TEST_F(WindowManager, WindowsAreNotPooledAndLookupsFindTheOldest) {
    UIManager& manager = Root();
    UIWindowBase* older = manager.OpenWindow(EUIName::MainMenu);
    UIWindowBase* newer = manager.OpenWindow(EUIName::MainMenu);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_NE(older, newer);
    // With two windows of one name the lookup returns the older, although the newer is drawn on
    // top.
    EXPECT_EQ(manager.GetOpenWindow(EUIName::MainMenu), older);
    EXPECT_EQ(manager.GetOpenWindow<TestWindow>(EUIName::MainMenu), older);
    EXPECT_EQ(&older->transform().parent()->gameObject(), &manager.m_RootWindow->gameObject());
    // Later siblings are drawn over earlier ones, so the new window has to be the last child.
    EXPECT_EQ(newer->transform().parent()->children().back(), &newer->transform()) << "drawn above its siblings";
    EXPECT_TRUE(manager.CheckTopWindow(EUIName::MainMenu));
    EXPECT_FALSE(manager.CheckTopWindow(EUIName::GamePlay));
    EXPECT_EQ(manager.GetOpenWindow(EUIName::GamePlay), nullptr);
}

TEST_F(WindowManager, ClosingAWindowThatIsNotOpenDoesNothing) {
    UIManager& manager = Root();
    manager.OpenWindow(EUIName::MainMenu);
    manager.CloseWindow(EUIName::GamePlay);
    Frames(1);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});

    manager.CloseWindow(EUIName::MainMenu);
    // No frame runs in between: the list is up to date as soon as the call returns.
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_FALSE(manager.CheckTopWindow(EUIName::MainMenu)) << "an empty list has no top";
    // Closing the same window twice is as harmless as closing one that was not opened, and logs no
    // error.
    manager.CloseWindow(EUIName::MainMenu);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowManager, CloseAllWithAnAfterCloseActionEndsWithExactlyTheNewWindow) {
    UIManager& manager = Root();
    Handle<GameObject> old;
    int afterCloseRuns = 0;
    manager.OpenWindow<TestWindow>(EUIName::GamePlay, [&](TestWindow& window) {
        old = window.gameObject();
        // The action opens a window while CloseAllWindow is still at work. That new window must
        // survive, so the sweep may not close whatever is on the list when it ends.
        window.OnCloseOpen = [&] {
            ++afterCloseRuns;
            UIManager::Instance->OpenWindow(EUIName::MainMenu);
        };
    });
    manager.CloseAllWindow();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(afterCloseRuns, 1);
    // The closed window was off the list before its action ran; otherwise the menu would have been
    // placed above it.
    EXPECT_EQ(manager.GetOpenWindow(EUIName::MainMenu)->Depth(), 50) << "nothing is left below it";
    EXPECT_TRUE(old) << "gone at the end of the frame";
    Frames(1);
    EXPECT_FALSE(old);
    // This closes the menu, which has no action of its own, so the count would rise only if the
    // old action were still kept.
    manager.CloseAllWindow();
    EXPECT_EQ(afterCloseRuns, 1) << "the action runs once";
}

TEST_F(WindowManager, ActiveFadesEveryWindowThroughItsGroup) {
    UIManager& manager = Root();
    UIWindowBase* menu = manager.OpenWindow(EUIName::MainMenu);
    UIWindowBase* play = manager.OpenWindow(EUIName::GamePlay);
    // Fading goes through the alpha of each window's group, and play can be brought back alone
    // while menu stays hidden.
    manager.ActiveAllWindow(false);
    EXPECT_EQ(menu->m_CanvasGroup->alpha(), 0.0f);
    EXPECT_EQ(play->m_CanvasGroup->alpha(), 0.0f);
    play->Active(true);
    EXPECT_EQ(play->m_CanvasGroup->alpha(), 1.0f);
}

TEST_F(WindowManager, TemplatesBindTheirWidgetsToTheWindowsOperations) {
    UIManager& manager = Root();
    auto* menu = manager.OpenWindow<TestWindow>(EUIName::MainMenu);
    ASSERT_NE(menu, nullptr);
    auto* ok = menu->gameObject().GetComponentInChildren<TestButton>();
    ASSERT_NE(ok, nullptr);
    // The binding was made while the window opened, so a click reaches the operation with no
    // further setup, and each click counts.
    ok->Click();
    ok->Click();
    EXPECT_EQ(menu->okPresses, 2);
}

TEST_F(WindowManager, AnOperationTheClassLacksIsALoadErrorNamingTheFileAndThePlace) {
    UIManager& manager = Root();
    manager.OpenWindow(EUIName::MainMenu);
    // The template names an operation that TestWindow lacks. That is found while loading, not at
    // the first click, so the window is refused as a whole.
    EXPECT_EQ(manager.OpenWindow(EUIName::Key), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UI/Key.json: Panel/Cancel: TestWindow has no operation 'ButtonEvent_Cancel'"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"MainMenu"}) << "the window does not open";
    Frames(1);
    // The menu is the one child left once a frame has passed, so the partly built window has been
    // removed.
    EXPECT_EQ(manager.m_RootWindow->transform().childCount(), 1u) << "nor stays behind";
    // The refused window took no order: the next one lies ten above the menu, 50 + 10.
    EXPECT_EQ(manager.OpenWindow(EUIName::GamePlay)->Depth(), 60);
}

TEST_F(WindowManager, MissingTemplatesAreLoggedAndOpenNothing) {
    UIManager& manager = Root();
    // Callers must be ready for a null result: a missing template is logged as an error and does
    // not stop the game.
    EXPECT_EQ(manager.OpenWindow(EUIName::Level), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Level'"), std::string::npos) << errors[0];
    EXPECT_TRUE(OpenNames().empty());
}

TEST_F(WindowManager, TheFlightCloseShrinksTheWindowOverHalfASecondOfFixedSteps) {
    UIManager& manager = Root();
    auto* menu = manager.OpenWindow<TestWindow>(EUIName::MainMenu);
    bool closed = false;
    menu->OnCloseOpen = [&] { closed = true; };
    Time::SetTimeScale(0.0f);  // the flight runs on while the game is stopped
    manager.StartRoutine(menu->MoveScaleTo({300.0f, 600.0f}, nullptr));
    // 15 steps of 1/60 s are a quarter of a second, half of the flight: scale 1 has fallen to 0.5
    // and x has covered 150 of 300.
    Frames(15);
    EXPECT_NEAR(menu->transform().localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(menu->gameObject().GetComponent<RectTransform>()->anchoredPosition().x, 150.0f, 0.5f);
    EXPECT_FALSE(closed);
    // 31 steps in all are just over the 30 that make half a second, so the flight has ended and
    // closed the window.
    Frames(16);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(OpenNames().empty());
}

TEST_F(WindowManager, StateDumpsListTheOpenWindowsWithOrderAndTexts) {
    UIManager& manager = Root();
    manager.OpenWindow(EUIName::MainMenu);
    manager.OpenWindow(EUIName::Setting);
    const nlohmann::json state = nlohmann::json::parse(DumpStateJson(runtime.world(), {}, 1, "Game", 3, 0.05));
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "MainMenu", "sortingOrder": 50, "texts": ["Play", "Level 3"]},
        {"name": "Setting", "sortingOrder": 200, "texts": []}])");
    // The array follows the order of opening, so a changed list order fails here, while the order
    // of keys within an object does not matter.
    EXPECT_EQ(state["windows"], expected);

    // With the manager gone the dump leaves the section out altogether, which differs from an
    // empty list of windows.
    tw::Destroy(manager.gameObject());
    Frames(1);
    EXPECT_FALSE(nlohmann::json::parse(DumpStateJson(runtime.world(), {}, 1, "Game", 4, 0.07)).contains("windows"))
        << "the section goes with its manager";
}

TEST_F(WindowManager, OneManagerPerRunAndTheRootOutlivesSceneLoads) {
    UIManager& manager = Root();
    // Made from the same template as the first root, as a scene that brings its own root would do.
    GameObject& second = runtime.world().Instantiate(Resources::LoadTemplate(kWindowRootTemplate)->root());
    // The duplicate destroys itself, so it is watched through a handle and the reference is not
    // used again.
    const Handle<GameObject> duplicate = second;
    runtime.scenes().LoadScene(1);
    Frames(1);
    EXPECT_FALSE(duplicate) << "a second root removes itself";
    // The first manager has to stay the shared one; the second must not take over Instance on its
    // way out.
    EXPECT_EQ(UIManager::Instance, &manager);
    EXPECT_EQ(manager.m_RootWindow->offsetMax(), Vector2{0.0f});
    EXPECT_FALSE(manager.Root_FPS->activeSelf()) << "the tuning settings do not ask for it";
}

}  // namespace
}  // namespace tw::game::test
