/*
 * Runs the consent question from its opening to the stored answer. Open stops time, loads the
 * saved consents into _bAllowAnalytics and _bAllowAds and shows a page; the buttons move between
 * pages through ShowPage, and the switches on page 2 change those two values in memory. An answer
 * ends in CloseTrue, which saves and reports it, starts time again and brings the main menu.
 * m_Closed lets that ending run once and stops the left-open report afterwards.
 */
#include "game/screens/UIGDPR.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/bridge/QXUtils.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/screens/UIGDPRReport.h"
#include "game/screens/WebLink.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {

/// The page a button's template argument names; -1 for anything else.
int PageNumber(std::string_view text) {
    // The whole text has to be a number: "2" gives 2, while "2a" stops before the end and an empty
    // text does not parse, so both give -1.
    int page = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), page);
    if (failure != std::errc{} || end != text.data() + text.size()) return -1;
    return page;
}

/// Shows image [1] of a switch while on and [0] while off.
void ShowSwitch(const ObjectList& images, bool on) {
    if (GameObject* off = images.At(0)) off->SetActive(!on);
    if (GameObject* shown = images.At(1)) shown->SetActive(on);
}

}  // namespace

// The callbacks capture this, so their subscriptions are held in members and share the window's
// life.
void UIGDPR::Awake() {
    UIWindowBase::Awake();
    if (Toggle* analytics = Toggle_Analytics.Get())
        m_AnalyticsToggled = analytics->OnValueChanged.Subscribe([this](bool on) { OnToggle_Analytics(on); });
    if (Toggle* ads = Toggle_Ads.Get())
        m_AdsToggled = ads->OnValueChanged.Subscribe([this](bool on) { OnToggle_Ads(on); });
}

// Sends on each loss of focus until the question is answered; nothing remembers an earlier report.
void UIGDPR::OnApplicationFocus(bool focused) {
    if (!focused && !m_Closed) SendConsentLeftOpen();
}

void UIGDPR::Open(int page) {
    // Time scale, flag and hidden banner are all undone in CloseTrue; a new way out of this window
    // would have to undo them too.
    Time::SetTimeScale(0.0f);
    GameManager::s_TimeHeldByWindow = true;
    m_StartPage = page;
    // Loaded before ShowPage, which copies them to the toggles when the window opens on page 2.
    _bAllowAnalytics = GameData::GetGDPR_Analytics();
    _bAllowAds = GameData::GetGDPR_ADS();
    if (GameManager* level = GameManager::Instance) level->HideBannerAds();
    SetAllShown(URL_ios, false);
    SetAllShown(URL_google, true);
    if (GameObject* backdrop = Background.Get()) backdrop->SetActive(true);
    ShowPage(page);
}

void UIGDPR::ShowPage(int index) {
    // A number outside the list changes nothing, so the page shown before stays up.
    if (index < 0 || index >= static_cast<int>(Root_Page.size())) {
        Log::Warning("UIGDPR: there is no page " + std::to_string(index));
        return;
    }
    for (std::size_t i = 0; i < Root_Page.size(); ++i)
        if (GameObject* page = Root_Page.At(i)) page->SetActive(static_cast<int>(i) == index);
    m_ShownPage = index;
    if (index != 2) return;
    // Copied first: setting one toggle reports through its event and edits the value.
    const bool analytics = _bAllowAnalytics;
    const bool ads = _bAllowAds;
    if (Toggle* toggle = Toggle_Analytics.Get()) toggle->SetIsOn(analytics);
    if (Toggle* toggle = Toggle_Ads.Get()) toggle->SetIsOn(ads);
    // Called directly as well, so the switch images are right even if setting a toggle to the
    // value it already has raises no event.
    OnToggle_Analytics(analytics);
    OnToggle_Ads(ads);
}

// Pages 0 and 1 accept everything. Page 2 accepts the switches as they stand, but with either one
// off it asks again on page 3, where Accept leads back to the switches.
void UIGDPR::ButtonEvent_Accept(std::string_view page) {
    switch (PageNumber(page)) {
        case 0:
        case 1: AcceptAll(); break;
        case 2:
            if (_bAllowAnalytics && _bAllowAds)
                CloseTrue();
            else
                ShowPage(3);
            break;
        case 3: ShowPage(2); break;
        default: Log::Warning("UIGDPR: Accept names no page: '" + std::string(page) + "'");
    }
}

// Goes from 0 to 1 to 2, and from 2 back to 1. On page 3 it confirms the refusal and ends the
// window.
void UIGDPR::ButtonEvent_Next(std::string_view page) {
    switch (PageNumber(page)) {
        case 0: ShowPage(1); break;
        case 1: ShowPage(2); break;
        case 2: ShowPage(1); break;
        case 3:
            // The partial choice stands.
            CloseTrue();
            break;
        default: Log::Warning("UIGDPR: Next names no page: '" + std::string(page) + "'");
    }
}

void UIGDPR::OnToggle_Analytics(bool on) {
    ShowSwitch(Btn_Switch_Analytics, on);
    _bAllowAnalytics = on;
}

void UIGDPR::OnToggle_Ads(bool on) {
    ShowSwitch(Btn_Switch_Ads, on);
    _bAllowAds = on;
}

void UIGDPR::ButtonEvent_URL(std::string_view text) {
    // A wrong path, an object without a Text and an empty label all end in the same warning, and
    // no page opens.
    const Transform* found = transform().Find(text);
    const Text* label = found ? found->gameObject().GetComponent<Text>() : nullptr;
    if (!label || label->text().empty()) {
        Log::Warning("UIGDPR: no address to open at '" + std::string(text) + "'");
        return;
    }
    OpenWebLink(label->text(), "UIGDPR");
}

void UIGDPR::Close() {}

void UIGDPR::CloseTrue() {
    if (m_Closed) return;
    m_Closed = true;
    // The base version is named because this class's own Close does nothing.
    UIWindowBase::Close();

    // Read before the save overwrites it. Turning analytics off is reported before the save,
    // turning it on after it, and leaving it off not at all; leaving it on is reported once,
    // before the save.
    const bool before = GameData::GetGDPR_Analytics();
    // Reported while reporting is still allowed.
    if (before) SendConsentReport(_bAllowAnalytics, _bAllowAds);
    // Both in one save, so the saved data never holds one new consent beside one old.
    PlayerPrefs::SetInt(GameData::KEY_GDPR_ADS, _bAllowAds ? 1 : 0);
    PlayerPrefs::SetInt(GameData::KEY_GDPR_ANALYTICS, _bAllowAnalytics ? 1 : 0);
    PlayerPrefs::Save();
    // Reported once it has become allowed; nothing when analytics stays off.
    if (!before && _bAllowAnalytics) SendConsentReport(_bAllowAnalytics, _bAllowAds);
    // Takes no arguments, so both consents have to be stored before it runs.
    GameData::InitGDPRState();

    if (GameManager* level = GameManager::Instance) level->ShowBannerAds();
    GameManager::s_TimeHeldByWindow = false;
    Time::SetTimeScale(1.0f);
    if (UIManager* manager = UIManager::Instance) {
        // Closing comes before opening; the other way round the new menu would be closed with the
        // rest.
        manager->CloseAllWindow();
        manager->GDPRTipsCheckShow();
        manager->OpenWindow(EUIName::MainMenu);
    }
}

std::function<void()> UIGDPR::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UIGDPR> kHandlers[] = {{"ButtonEvent_Accept", &UIGDPR::ButtonEvent_Accept},
                                                          {"ButtonEvent_Next", &UIGDPR::ButtonEvent_Next},
                                                          {"ButtonEvent_URL", &UIGDPR::ButtonEvent_URL}};
    return FindWindowHandler(*this, kHandlers, name);
}

void UIGDPR::AcceptAll() {
    _bAllowAnalytics = true;
    _bAllowAds = true;
    CloseTrue();
}

}  // namespace tw::game
