#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/ComponentRef.h"
#include "game/screens/UIGDPRObjectList.h"
#include "game/ui/UIWindowBase.h"
#include "game/ui/WindowSeams.h"

namespace tw {
class Toggle;
}  // namespace tw

namespace tw::game {

/// The consent window: asks a player in the consent region for analytics and
/// advertising consent over four pages (0 the first notice, 1 the details, 2 the two
/// switches, 3 the confirmation of a refusal), stores the answer and hands it to the
/// advert and attribution services. Time stands still while it is open, and only
/// CloseTrue removes it.
///
/// The policy links open the address their label shows; the labels' texts (ids 2751
/// and 2752) hold placeholder addresses that a packager replaces with the real ones.
class UIGDPR : public UIWindowBase, public ConsentWindow {
    TW_COMPONENT(UIGDPR)

public:
    static constexpr int kPageCount = 4;

    /// The dimmed backdrop, shown on open.
    Handle<GameObject> Background;
    /// The pages; exactly one is shown.
    ObjectList Root_Page;
    /// [0] shown while analytics is off, [1] while it is on.
    ObjectList Btn_Switch_Analytics;
    /// [0] shown while advertising is off, [1] while it is on.
    ObjectList Btn_Switch_Ads;
    ComponentRef<Toggle> Toggle_Analytics;
    ComponentRef<Toggle> Toggle_Ads;
    /// Links for the other store; always hidden.
    ObjectList URL_ios;
    /// The policy links; always shown.
    ObjectList URL_google;

    /// The choice being edited; saved only by CloseTrue.
    bool _bAllowAnalytics = true;
    bool _bAllowAds = true;
    int m_StartPage = 0;

    template <class Field>
    static void ListFields(Field& field) {
        UIWindowBase::ListFields(field);
        field("Background", &UIGDPR::Background);
        field("Root_Page", &UIGDPR::Root_Page);
        field("Btn_Switch_Analytics", &UIGDPR::Btn_Switch_Analytics);
        field("Btn_Switch_Ads", &UIGDPR::Btn_Switch_Ads);
        field("Toggle_Analytics", &UIGDPR::Toggle_Analytics);
        field("Toggle_Ads", &UIGDPR::Toggle_Ads);
        field("URL_ios", &UIGDPR::URL_ios);
        field("URL_google", &UIGDPR::URL_google);
    }

    void Awake() override;
    /// Reports that the player left the game with the window still up. Not called
    /// while the window is inactive or before its first frame.
    void OnApplicationFocus(bool focused) override;

    /// Stops time, hides the level's banner and shows `page` with the saved consents.
    void Open(int page) override;
    void ShowPage(int index);
    /// The buttons: each names the page it sits on.
    void ButtonEvent_Accept(std::string_view page);
    void ButtonEvent_Next(std::string_view page);
    void OnToggle_Analytics(bool on);
    void OnToggle_Ads(bool on);
    /// Opens the web address (http or https) shown by the label at `text`, a path
    /// below this window; anything else is refused with a warning.
    void ButtonEvent_URL(std::string_view text);

    /// Does nothing: the window leaves only through CloseTrue, so closing every
    /// window on the way to another screen cannot drop an unanswered question.
    void Close() override;
    /// Saves and applies the choice, lets time and the banner run again and brings
    /// the main menu (with the reminder when a consent is off).
    void CloseTrue();

    /// The page shown now; -1 before Open.
    int CurrentPage() const { return m_ShownPage; }

    std::function<void()> FindHandler(std::string_view name) override;

private:
    void AcceptAll();

    Subscription m_AnalyticsToggled;
    Subscription m_AdsToggled;
    int m_ShownPage = -1;
    bool m_Closed = false;
};

}  // namespace tw::game
