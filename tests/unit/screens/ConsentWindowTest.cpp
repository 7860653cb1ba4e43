/*
 * Runs the consent window inside the started game and checks its pages, what it saves, what it
 * reports and how the menu, reminder and settings lead back to it. Answers travel from the toggles
 * to GameData when the window really closes, then on to the platform and the attribution helper.
 * The order of save and report matters, so WatchReports samples the saved analytics consent as
 * each report is logged. A test's saved state has to be set before StartUp if it should decide
 * which window opens, and after it if it should not.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/UIGDPRTips.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UISetting.h"
#include "tests/unit/screens/ConsentTestScene.h"

namespace tw::game::test {
namespace {

using Strings = std::vector<std::string>;

// Null counts as hidden, so EXPECT_FALSE also passes for an absent object. Only the object's own
// flag is read; a hidden parent makes no difference.
bool ShownObject(const GameObject* object) { return object && object->activeSelf(); }

class ConsentWindow : public ConsentTestScene {
protected:
    /// The saved analytics consent at each "gdpr" report, read as the report goes out.
    std::vector<bool> analyticsAtReport;

    /// Notes the saved analytics consent whenever a consent report is logged on its way.
    void WatchReports() {
        // Replaces the current sink, so it also has to keep filling `problems`, which StartUp
        // quotes when the game does not come up. The sink runs while the message is being logged,
        // before the code that reported goes on to its next step.
        Log::SetSink([this](std::string_view level, std::string_view message) {
            // The search is case-sensitive: the "gdpr" report matches, while a message with only
            // the upper-case "GDPR" of the facade's events does not.
            if (message.find("gdpr") != std::string_view::npos)
                analyticsAtReport.push_back(GameData::GetGDPR_Analytics());
            if (level != "debug") problems.emplace_back(message);
        });
    }
    /// From the first page to the switches.
    void GoToSwitches() {
        // Page 0 leads to page 1 and that to page 2. An ASSERT in here leaves just this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        TapOnPage("Btn_Next");
        TapOnPage("Btn_Next");
        ASSERT_EQ(Consent()->CurrentPage(), 2);
    }
    // Null while the menu is closed, for instance when the consent window stands alone.
    UIMainMenu* Menu() const { return UIManager::Instance->GetOpenWindow<UIMainMenu>(EUIName::MainMenu); }
};

TEST_F(ConsentWindow, FirstStartInTheRegionOpensTheFirstPageWithTheGameStopped) {
    StartUp();
    EXPECT_EQ(OpenNames(), Strings{"GDPR"});
    // Already set when the window opens, before an answer: it records that the question was put,
    // not how it was answered.
    EXPECT_TRUE(GameData::GetGDPR_Verify());
    UIGDPR* consent = Consent();
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->CurrentPage(), 0);
    for (int page = 0; page < UIGDPR::kPageCount; ++page)
        EXPECT_EQ(ShownObject(consent->Root_Page.At(page)), page == 0) << "page " << page;
    EXPECT_TRUE(ShownObject(consent->Background.Get()));
    // The two link groups exclude each other; this headless run shows the Google set and hides the
    // iOS one.
    for (const auto& link : consent->URL_google.objects) EXPECT_TRUE(ShownObject(link.Get()));
    for (const auto& link : consent->URL_ios.objects) EXPECT_FALSE(ShownObject(link.Get()));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_FALSE(GameManager::Instance->b_ShowBanner);
    EXPECT_TRUE(ConsentCodes().empty());
}

TEST_F(ConsentWindow, AHeldKeyOrTouchLeavesTheGameStoppedWhileItIsOpen) {
    StartUp();
    ASSERT_NE(Consent(), nullptr);
    // The level brings time back on a held key after a skip video; a press on this
    // window is held too and must not.
    input.QueueKey(KeyCode::Space, true);
    input.QueuePointer(PointerAction::Press, {270.0f, 300.0f});
    Frames(3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Both are let go before the tap below, which makes its own press and release.
    input.QueueKey(KeyCode::Space, false);
    input.QueuePointer(PointerAction::Release, {270.0f, 300.0f});
    Frames(1);
    TapOnPage("Btn_Accept");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ConsentWindow, AcceptOnTheFirstPageReportsAllAndBringsTheMenuAlone) {
    StartUp();
    TapOnPage("Btn_Accept");
    // The code adds 1 for analytics and 2 for adverts, so accepting both gives 3.
    EXPECT_EQ(ConsentCodes(), Strings{"3"});
    EXPECT_EQ(ConsentEvents(), Strings{"GDPR Accept ALL"});
    EXPECT_EQ(OpenNames(), Strings{"MainMenu"});
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
    EXPECT_TRUE(GameData::GetGDPR_ADS());
    // The platform is passed the advert answer; analytics instead decides whether attribution is
    // stopped.
    EXPECT_EQ(platform.passedConsent, std::optional<bool>(true));
    EXPECT_FALSE(AttributionEventHelper::IsStopped());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameManager::Instance->b_ShowBanner);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_FALSE(ShownComponent(Menu()->Btn_GDPRWarning.component()));
}

TEST_F(ConsentWindow, RefusingAnalyticsKeepsAdvertsAndRemindsOverTheMenu) {
    WatchReports();
    StartUp();
    ASSERT_NO_FATAL_FAILURE(GoToSwitches());
    UIGDPR* consent = Consent();
    // Both switches start on because nothing has been refused yet.
    EXPECT_TRUE(consent->Toggle_Analytics->isOn());
    // Index 1 is the picture for "on" and index 0 the one for "off"; the tap below must swap them
    // for analytics and leave the adverts' pair alone.
    EXPECT_TRUE(ShownObject(consent->Btn_Switch_Analytics.At(1)));

    Tap(*consent, "Pages/Page_2/Row_Analytics/Toggle_Analytics");
    EXPECT_FALSE(consent->_bAllowAnalytics);
    EXPECT_TRUE(ShownObject(consent->Btn_Switch_Analytics.At(0)));
    EXPECT_FALSE(ShownObject(consent->Btn_Switch_Analytics.At(1)));
    EXPECT_TRUE(ShownObject(consent->Btn_Switch_Ads.At(1)));
    TapOnPage("Btn_Accept");
    ASSERT_EQ(Consent()->CurrentPage(), 3) << "a refusal asks once more";
    EXPECT_TRUE(GameData::GetGDPR_Analytics()) << "nothing is saved before the window closes";

    // On the confirmation page this button stands by the refusal and closes the window, which is
    // when the choices are saved.
    TapOnPage("Btn_Next");
    EXPECT_FALSE(GameData::GetGDPR_Analytics());
    EXPECT_TRUE(GameData::GetGDPR_ADS());
    EXPECT_EQ(ConsentCodes(), Strings{"2"});
    EXPECT_EQ(ConsentEvents(), Strings{"GDPR Accept Advertising"});
    // The saved flag was still true when the report went out, so the report comes before the save.
    // The other way round, the refusal would have silenced its own report.
    EXPECT_EQ(analyticsAtReport, std::vector<bool>{true}) << "reported while reporting was still allowed";
    EXPECT_TRUE(AttributionEventHelper::IsStopped());
    EXPECT_EQ(platform.passedConsent, std::optional<bool>(true));

    EXPECT_EQ(OpenNames(), (Strings{"GDPRTips", "MainMenu"}));
    auto* tips = UIManager::Instance->GetOpenWindow<UIGDPRTips>(EUIName::GDPRTips);
    ASSERT_NE(tips, nullptr);
    EXPECT_GT(tips->Depth(), Menu()->Depth()) << "the reminder shows over the menu";
    EXPECT_FALSE(ShownComponent(Menu()->Btn_GDPRWarning.component())) << "the reminder speaks for it";

    // Something else stops the game meanwhile: the reminder goes all the same, five
    // seconds after it opened (0.7 s ago, as the last page's tap settled).
    Time::SetTimeScale(0.0f);
    // The last tap ran 1 + 40 frames, so this reaches 281 frames or about 4.7 s, just short of
    // five. The 30 frames after it make about 5.2 s.
    Seconds(4.0);
    EXPECT_EQ(OpenNames(), (Strings{"GDPRTips", "MainMenu"}));
    Seconds(0.5);
    EXPECT_EQ(OpenNames(), Strings{"MainMenu"});
    EXPECT_TRUE(ShownComponent(Menu()->Btn_GDPRWarning.component())) << "refreshed as the reminder closed";
    Time::SetTimeScale(1.0f);

    // The menu's warning button reopens the window on its confirmation page.
    Frames(30);
    Tap(*Menu(), "Btn_GDPRWarning");
    Frames(40);
    ASSERT_NE(Consent(), nullptr);
    // The warning button goes to the confirmation page, while a tap on the reminder leads to page
    // 0.
    EXPECT_EQ(Consent()->CurrentPage(), 3);
    EXPECT_EQ(OpenNames(), Strings{"GDPR"});
}

TEST_F(ConsentWindow, TappingTheReminderLeadsToTheFirstPage) {
    GameData::SetGDPR_Verify(true);
    // The adverts' refusal does two jobs: it brings the window up although the question was put
    // before, and it presets the switch to off, so Accept on page 2 asks for confirmation without
    // a toggle being touched.
    GameData::SetGDPR_ADS(false);
    StartUp();
    ASSERT_EQ(Consent()->CurrentPage(), 0) << "a refusal brings the window at every start";
    ASSERT_NO_FATAL_FAILURE(GoToSwitches());
    TapOnPage("Btn_Accept");
    TapOnPage("Btn_Next");
    ASSERT_EQ(OpenNames(), (Strings{"GDPRTips", "MainMenu"}));

    // Lets the reminder settle before the tap, yet stays well inside the five seconds after which
    // it closes by itself.
    Frames(30);
    Tap(*UIManager::Instance->GetOpenWindow(EUIName::GDPRTips), "Banner/Btn_Tips");
    Frames(40);
    EXPECT_EQ(OpenNames(), Strings{"GDPR"});
    ASSERT_NE(Consent(), nullptr);
    EXPECT_EQ(Consent()->CurrentPage(), 0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ConsentWindow, TurningAnalyticsBackOnInTheSettingsReportsAfterTheSave) {
    GameData::SetGDPR_Verify(true);
    StartUp();
    ASSERT_EQ(OpenNames(), Strings{"MainMenu"});
    // An earlier answer refused analytics.
    GameData::SetGDPR_Analytics(false);
    WatchReports();
    Frames(30);
    Tap(*Menu(), "Btn_Setting");
    Frames(40);
    UISetting* setting = UIManager::Instance->GetOpenWindow<UISetting>(EUIName::Setting);
    ASSERT_NE(setting, nullptr);
    Tap(*setting, "Panel/Btn_Privacy");
    Frames(40);
    UIGDPR* consent = Consent();
    ASSERT_NE(consent, nullptr);
    ASSERT_EQ(consent->CurrentPage(), 2);
    EXPECT_FALSE(consent->Toggle_Analytics->isOn());
    EXPECT_TRUE(ShownObject(consent->Btn_Switch_Analytics.At(0)));

    Tap(*consent, "Pages/Page_2/Row_Analytics/Toggle_Analytics");
    // With both switches on there is no refusal to confirm, so this closes the window straight
    // from page 2.
    TapOnPage("Btn_Accept");
    EXPECT_EQ(ConsentCodes(), Strings{"3"});
    // The reverse of a refusal: here the save has to come first, since a report sent while the old
    // "no" still stood would be held back.
    EXPECT_EQ(analyticsAtReport, std::vector<bool>{true}) << "reported once it was allowed";
    EXPECT_EQ(OpenNames(), Strings{"MainMenu"});
}

// One change of mind: the analytics consent before, both answers after, and the codes expected to
// go out. `name` becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct ReportCase {
    const char* name;
    bool analyticsBefore;
    bool analyticsAfter;
    bool adsAfter;
    Strings codes;
};

class ConsentReport : public ConsentWindow, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ConsentReport, GoesOutOnlyWhileAnalyticsIsAllowed) {
    const ReportCase& each = GetParam();
    GameData::SetGDPR_Verify(true);
    StartUp();
    // Set after StartUp so that a refusal in the case can't change which window the game starts
    // with.
    GameData::SetGDPR_Analytics(each.analyticsBefore);
    WatchReports();
    UIManager::Instance->CloseAllWindow();
    auto* consent = UIManager::Instance->OpenWindow<UIGDPR>(EUIName::GDPR, [](UIGDPR& window) { window.Open(2); });
    ASSERT_NE(consent, nullptr);
    // The handlers are called directly and CloseTrue skips the confirmation page, so every
    // combination takes the same path to the save.
    consent->OnToggle_Analytics(each.analyticsAfter);
    consent->OnToggle_Ads(each.adsAfter);
    consent->CloseTrue();

    EXPECT_EQ(ConsentCodes(), each.codes);
    // Expects one true for each report and an empty list when none is due, so no report may go out
    // while the saved consent is off.
    EXPECT_EQ(analyticsAtReport, std::vector<bool>(each.codes.size(), true));
    EXPECT_EQ(GameData::GetGDPR_Analytics(), each.analyticsAfter);
    EXPECT_EQ(GameData::GetGDPR_ADS(), each.adsAfter);
    EXPECT_EQ(AttributionEventHelper::IsStopped(), !each.analyticsAfter);
    EXPECT_EQ(platform.passedConsent, std::optional<bool>(each.adsAfter));
}

// A report goes out if analytics is allowed before or after the change. Turned off with adverts
// off gives 0 + 0 = "0"; kept on or turned on with adverts off gives 1 + 0 = "1". The last case
// would be "2", but analytics stays off throughout, so nothing is sent.
INSTANTIATE_TEST_SUITE_P(Choices, ConsentReport,
                         ::testing::Values(ReportCase{"KeptOnAdsOff", true, true, false, {"1"}},
                                           ReportCase{"TurnedOffBothOff", true, false, false, {"0"}},
                                           ReportCase{"TurnedOnAdsOff", false, true, false, {"1"}},
                                           ReportCase{"StaysOff", false, false, true, {}}),
                         [](const auto& choice) { return std::string(choice.param.name); });

TEST_F(ConsentWindow, LosingFocusWhileOpenReportsTheCloseAndSavesNothing) {
    // A saved refusal as a marker: had losing focus saved the switches as accepted, it would read
    // true below.
    GameData::SetGDPR_ADS(false);
    StartUp();
    runtime.SetApplicationFocus(false);
    EXPECT_EQ(ConsentCodes(), Strings{"4"});
    EXPECT_EQ(ConsentEvents(), Strings{"GDPR Close Game"});
    EXPECT_FALSE(GameData::GetGDPR_ADS());
    runtime.SetApplicationFocus(true);

    TapOnPage("Btn_Accept");
    // The second loss of focus must not add another "4", because the answer has already closed the
    // window.
    runtime.SetApplicationFocus(false);
    EXPECT_EQ(ConsentCodes(), (Strings{"4", "3"})) << "nothing once the window is gone";
}

TEST_F(ConsentWindow, OnlyCloseTrueRemovesTheWindow) {
    StartUp();
    UIGDPR* consent = Consent();
    ASSERT_NE(consent, nullptr);
    // Plain Close leaves the window alone; the same pointer two frames later shows that it was
    // neither closed nor replaced by a new one.
    consent->Close();
    Frames(2);
    EXPECT_EQ(Consent(), consent);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ConsentWindow, PolicyLinksOpenTheAddressTheirLabelsShow) {
    StartUp();
    // Drops the calls made during start-up, so the comparison sees just those caused by the taps.
    platform.calls.clear();
    Tap(*Consent(), "Pages/Page_0/URL_google/Btn_Privacy");
    Tap(*Consent(), "Pages/Page_0/URL_google/Btn_Terms");
    EXPECT_EQ(platform.calls, (Strings{"OpenStorePage(https://tumblewick.example/privacy)",
                                       "OpenStorePage(https://tumblewick.example/terms)"}));
}

TEST_F(ConsentWindow, ALabelThatIsNotAWebAddressOpensNothing) {
    StartUp();
    platform.calls.clear();
    // The last label begins with "http" but has no "://" after it, so comparing those four letters
    // alone would not be enough to refuse it.
    for (const char* label : {"file:///etc/passwd", "javascript:alert(1)", "httpsevil"}) {
        Transform* address = Consent()->transform().Find("Pages/Page_0/URL_google/Btn_Privacy/Label_Address");
        ASSERT_NE(address, nullptr);
        address->gameObject().GetComponent<Text>()->SetText(label);
        Tap(*Consent(), "Pages/Page_0/URL_google/Btn_Privacy");
    }
    EXPECT_EQ(platform.calls, Strings{});
}

TEST_F(ConsentWindow, OutsideTheRegionNeitherStartNorButtonsShowIt) {
    GameData::SetGDPR_EUUser(0);
    StartUp();
    EXPECT_EQ(OpenNames(), Strings{"MainMenu"});
    UIMainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(ShownComponent(menu->Btn_GDPRWarning.component()));
    // The button is hidden and could not be tapped, so its handler is called directly: the region
    // has to be checked there too, not just when the button is shown.
    menu->ButtonEvent_GDPRWarming();
    Frames(1);
    EXPECT_EQ(OpenNames(), Strings{"MainMenu"});

    auto* setting = UIManager::Instance->OpenWindow<UISetting>(EUIName::Setting);
    ASSERT_NE(setting, nullptr);
    Frames(1);
    setting->ButtonEvent_Privacy();
    Frames(1);
    EXPECT_EQ(OpenNames(), (Strings{"MainMenu", "Setting"}));
    // The reminder's own check has to decline as well, or it would be another way back to the
    // consent window.
    EXPECT_FALSE(UIManager::Instance->GDPRTipsCheckShow());
    EXPECT_TRUE(ConsentCodes().empty());
}

}  // namespace
}  // namespace tw::game::test
