#pragma once
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/app/QXApplication.h"

namespace tw::game {

/// The start-up scene's application component: brings the game up in a fixed order
/// (game services, saved data, the native bridge, the language, the tracking
/// services, the consent-region check, the managers, the window root) and answers the
/// window losing focus and the game being paused.
class ApplicationScene final : public QXApplication {
    TW_COMPONENT(ApplicationScene)
public:
    static constexpr std::string_view kPackageId = "com.quillfen.tumblewick";
    /// The version of the native calls the game makes.
    static constexpr int kNativeCallVersion = 2;
    /// Asks after the first while the adverts service does not know the consent yet.
    static constexpr int kConsentRetries = 3;
    /// Real seconds between those asks.
    static constexpr float kConsentRetrySeconds = 0.5f;

    ApplicationScene() = default;
    /// `languageOption` is the command line's --language: "en", "zh", or empty for the
    /// desktop's own.
    explicit ApplicationScene(std::string languageOption) : m_languageOption(std::move(languageOption)) {}
    ~ApplicationScene() override;

    /// True when the consent check found that no consent is needed.
    static inline bool GDPRChecked = false;
    /// False while the consent check runs, true once it has finished; the window
    /// manager waits for it before opening its first window.
    static bool GetGDPRFinish() { return s_GDPRFinish; }

    /// Every change clears the reminders; losing focus schedules them again.
    void OnApplicationFocus(bool focus) override;
    /// Coming back from a pause counts as an app activation.
    void OnApplicationPause(bool paused) override;

protected:
    Result<void> SuperOnAwake() override;

private:
    void Initialize();
    void ChooseLanguage();
    void SignInToGameServices();
    /// Waits on real time, so the check ends while a video holds the time scale at 0.
    tw::Routine CheckConsentRegion();

    // The tracking services, together in ApplicationTracking.cpp.
    void StartTrackingServices();
    void StartAdRevenueTracker();
    void ApplyAnalyticsConsent();
    void ReportAppActivation();

    std::string m_languageOption;
    bool m_consentCheckInstalled = false;
    static inline bool s_GDPRFinish = false;
};

}  // namespace tw::game
