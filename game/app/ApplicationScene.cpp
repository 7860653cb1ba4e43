/*
 * Brings the game up from the first scene's component, then reacts to focus and pause changes.
 * SuperOnAwake runs the steps in order: version and group data, the base class, the services in
 * Initialize, the consent check, the managers and the window root. The consent check runs on as a
 * routine, and its result reaches the window manager through a static flag.
 */
#include "game/app/ApplicationScene.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/app/CrossPromoObject.h"
#include "game/app/MessageTemplate.h"
#include "game/bridge/GameServices.h"
#include "game/bridge/QXUtils.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/SettingAsset.h"
#include "game/localization/SettingReader.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/SkinManager.h"
#include "game/progress/ThemeManager.h"
#include "game/sound/Common.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerSeams.h"
#include "game/ui/WindowRoot.h"

namespace tw::game {

namespace {

/// Written by the tracking client at its first start on this installation.
constexpr std::string_view kTrackingInstalledKey = "_BM_INSTALL";

/// Local time as "2026-12-25 23:30:00".
std::string LocalTimeText() {
    const DateTime now = WallClock::LocalNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

}  // namespace

ApplicationScene::~ApplicationScene() {
    // The window manager must not wait on a check that no longer exists.
    if (m_consentCheckInstalled) UIManagerSeams::SetConsentFinished(nullptr);
}

Result<void> ApplicationScene::SuperOnAwake() {
    // Diagnostic lines stay as the host set them: off unless --verbose, while warnings
    // and errors always reach standard error.
    // The desktop's game-services client needs no configuration: Bridge installed it.
    if (PlayerPrefs::GetInt(kTrackingInstalledKey, 0) == 0) GameData::SetABInitVersion();
    GameData::SetUserABTest(true);
    GameData::InitABType();
    // A failure in the base class ends start-up here, before any service, manager or window
    // exists.
    if (Result<void> woken = QXApplication::SuperOnAwake(); !woken) return woken;
    Initialize();
    // Must follow Initialize, which starts the attribution helper that this call may stop.
    ApplyAnalyticsConsent();
    // Captures nothing and reads only a static flag, so the check holds no pointer to this
    // component.
    UIManagerSeams::SetConsentFinished([] { return GetGDPRFinish(); });
    // Lets the destructor remove the check only if this component installed it.
    m_consentCheckInstalled = true;
    StartRoutine(CheckConsentRegion());
    gameObject().AddComponent<AdsManager>();
    gameObject().AddComponent<LevelDataManager>();
    gameObject().AddComponent<SkinManager>();
    gameObject().AddComponent<ThemeManager>();
    GameData::SetLogin();
    // Multi-touch is off already: the input system follows one pointer at a time.
    if (!UIManager::Instance && !CreateWindowRoot(runtime().world())) {
        // Logged but not returned, so start-up still counts as successful.
        Log::Error("ApplicationScene: no window root, so the game stays on the start-up scene");
    }
    return {};
}

// The bridge is started first, and the language is chosen before sign-in and tracking.
void ApplicationScene::Initialize() {
    QXUtils::Start(kPackageId);
    ChooseLanguage();
    SignInToGameServices();
    StartTrackingServices();
    CrossPromoObject::Init(runtime().world());
    QXUtils::SetKestrelNativeAndroidVersion(kNativeCallVersion);
    StartAdRevenueTracker();
}

void ApplicationScene::ChooseLanguage() {
    const SystemLanguage device = DeviceLanguage(m_languageOption);
    // Every member of the Chinese family is folded into one language, so the setting asset and the
    // sound code are given the same value.
    const SystemLanguage chosen = IsChineseFamily(device) ? SystemLanguage::Chinese : device;
    SettingReader<SettingAsset>::Asset().Language = chosen;
    Common::SetLanguage(LanguageName(chosen));
    Log::Debug("Language: " + std::string(LanguageName(chosen)));
}

void ApplicationScene::SignInToGameServices() {
    // A failed sign-in is only logged; start-up carries on.
    const bool success = GameServices::SignIn();
    Log::Debug(std::string("*** Authenticate: success = ") + (success ? "True" : "False"));
}

tw::Routine ApplicationScene::CheckConsentRegion() {
    // The flags are static and outlive a component, so each check starts by resetting them.
    s_GDPRFinish = false;
    GDPRChecked = false;
    int requestTimes = 0;
    GDPRConsentStatus status = QXUtils::GetGDPRAdsConsent();
    // The first repeat comes at once and a wait follows each repeat, even one that got an answer.
    // At most this makes four asks and waits 1.5 seconds in total.
    while (status == GDPRConsentStatus::SDK_NOT_INITIALIZED && requestTimes < kConsentRetries) {
        status = QXUtils::GetGDPRAdsConsent();
        ++requestTimes;
        co_await WaitForSecondsRealtime{kConsentRetrySeconds};
    }
    // Any other status counts as checked, including a service still not initialised after the last
    // ask.
    if (status == GDPRConsentStatus::NO_USER_CONSENT) {
        GDPRChecked = false;
        Log::Debug("===========GDPR User=====");
        GameData::SetGDPR_EUUser(1);
    } else {
        GDPRChecked = true;
    }
    // Set last, so that whoever waits on it finds the consent result and the region flag already
    // settled.
    s_GDPRFinish = true;
}

void ApplicationScene::OnApplicationFocus(bool focus) {
    // Clearing on both changes keeps reminders from piling up, and removes pending ones when the
    // player returns.
    QXUtils::ClearAllLocalNotifications();
    if (focus) {
        Log::Debug("ApplicationScene--------进入前台 " + LocalTimeText());
        return;
    }
    QXUtils::AddCommonLocalNotifications(MessageTemplate::TextOf(MessageTemplate::kNextDay),
                                         MessageTemplate::TextOf(MessageTemplate::kThirdDay),
                                         MessageTemplate::TextOf(MessageTemplate::kFourthDay));
    Log::Debug("ApplicationScene--------进入后台 " + LocalTimeText());
}

void ApplicationScene::OnApplicationPause(bool paused) {
    QXApplication::OnApplicationPause(paused);
    // Only the return from a pause is reported; going into one is left to the base class.
    if (!paused) ReportAppActivation();
}

}  // namespace tw::game
