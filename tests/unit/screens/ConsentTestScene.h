#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/screens/UIGDPR.h"
#include "tests/support/WidgetTap.h"
#include "tests/unit/screens/PanelTestScene.h"

namespace tw::game::test {

/// The whole game started headless over the shipped windows (no stand-ins), for a
/// player in the consent region.
class ConsentTestScene : public PanelTestScene {
protected:
    ConsentTestScene() {
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        Resources::SetFallbackRoots({});
        GameData::SetGDPR_EUUser(1);
        // Today's award is taken and no keys are owned, so the menu hands over to nothing.
        // (Start-up counts the login day first; a new day would make the award due again.)
        GameData::SetLogin();
        GameData::SetLoginAwardGet(true);
    }

    /// Runs the start-up until its first window, the menu or the consent window, is open.
    void StartUp() {
        runtime.scenes().LoadSceneNow(kStartupSceneIndex);
        ASSERT_TRUE(FramesUntil(1200, [] {
            UIManager* manager = UIManager::Instance;
            return manager && (manager->GetOpenWindow(EUIName::MainMenu) || manager->GetOpenWindow(EUIName::GDPR));
        })) << (problems.empty() ? "" : problems.front());
        // The pages pop in on unscaled time, which runs while the window stops the game.
        Frames(40);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    UIGDPR* Consent() const { return UIManager::Instance->GetOpenWindow<UIGDPR>(EUIName::GDPR); }

    /// A press and release on the middle of the widget at `path` below `window`.
    void Tap(const Component& window, std::string_view path) {
        const Transform* found = window.transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        ASSERT_TRUE(found->gameObject().activeInHierarchy()) << path << " is hidden";
        ASSERT_NO_FATAL_FAILURE(tw::test::TapMiddleOf(runtime.world(), found->gameObject()));
        Frames(1);
    }
    /// Taps a button of the shown consent page: "Btn_Accept" or "Btn_Next".
    void TapOnPage(std::string_view button) {
        UIGDPR* consent = Consent();
        ASSERT_NE(consent, nullptr);
        const std::string page = "Pages/Page_" + std::to_string(consent->CurrentPage()) + "/";
        Tap(*consent, page + std::string(button));
        // A page that shows itself again pops in once more.
        Frames(40);
    }

    /// The codes of the "gdpr" reports so far.
    static std::vector<std::string> ConsentCodes() {
        std::vector<std::string> codes;
        for (const std::vector<std::string>& values : Tracked("gdpr")) codes.push_back(values.empty() ? "" : values[0]);
        return codes;
    }
    /// The facade's consent events so far, as the social-network service got them.
    static std::vector<std::string> ConsentEvents() {
        std::vector<std::string> names;
        for (const RecordedEvent& event : EventTrackingHelper::RecordedEvents())
            if (event.service == EventService::SocialNetwork && event.name.starts_with("GDPR"))
                names.push_back(event.name);
        return names;
    }
};

/// Whether `component`'s object is active itself.
inline bool ShownComponent(const Component* component) { return component && component->gameObject().activeSelf(); }

}  // namespace tw::game::test
