#include "platform/desktop/DesktopPlatform.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/PlatformListener.h"
#include "platform/desktop/DbusReminderNotifier.h"
#include "platform/desktop/DesktopFiles.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/desktop/adverts/AdvertOverlay.h"

namespace tw::platform {
namespace {

/// The system browser at `address`; a failure is only logged.
void OpenInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("cannot open " + address + ": " + SDL_GetError());
}

}  // namespace

DesktopPlatform::DesktopPlatform()
    : m_reminders(std::make_unique<DbusReminderNotifier>(),
                  [](size_t count) { return static_cast<size_t>(Random::Range(0, static_cast<int>(count))); }) {
    m_dialogs.SetQuit([] {
        // The saved data is on disk before the game ends.
        PlayerPrefs::Save();
        if (Runtime::HasCurrent()) Runtime::Current().RequestQuit(0);
    });
    m_dialogs.SetOpenAddress(OpenInBrowser);
}

void DesktopPlatform::SetListener(PlatformListener* listener) {
    m_listener = listener;
    m_adverts.SetListener(listener);
}

void DesktopPlatform::Start(std::string_view packageId) {
    Log::Debug("platform bridge started for " + std::string(packageId));
}

void DesktopPlatform::AnnounceCallVersion(int version) {
    Log::Debug("platform bridge protocol version " + std::to_string(version));
}

// Adverts: the simulated network answers, and the overlay draws what it shows.

void DesktopPlatform::ShowBanner(std::string_view, BannerEdge edge) { m_adverts.ShowBanner(edge); }

void DesktopPlatform::HideBanner() { m_adverts.HideBanner(); }

// The simulated network holds nothing to release.
void DesktopPlatform::RemoveBanner() { m_adverts.HideBanner(); }

bool DesktopPlatform::IsBannerVisible() const { return m_adverts.IsBannerVisible(); }

bool DesktopPlatform::IsInterstitialReady() const { return m_adverts.IsInterstitialReady(); }

void DesktopPlatform::ShowInterstitial() { m_adverts.ShowInterstitial(); }

bool DesktopPlatform::IsRewardVideoReady(RewardVideoRequest, std::string_view) { return m_adverts.IsVideoReady(); }

void DesktopPlatform::PlayRewardVideo(std::string_view placement, EarnedFlag earned) {
    m_adverts.PlayVideo(placement, earned);
}

bool DesktopPlatform::HasEarnedReward(std::string_view placement) const { return m_adverts.HasEarnedReward(placement); }

bool DesktopPlatform::AdvertsReachable() {
    if (m_forcedOffline) return false;
    if (m_forcedOnline) return true;
    if (m_advertReachability) return m_advertReachability();
    return SystemReachability().network;
}

Reachability DesktopPlatform::SystemReachability() {
    // Reading the routes costs a few file reads, and the game asks every frame while
    // it waits for the network (the queue of tracking events, the offline notice); a
    // second's staleness is harmless.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - m_reachabilityCheckedAt > 1.0) {
        m_systemReachability = ReachabilityAt(m_networkRoots);
        m_reachabilityCheckedAt = now;
    }
    return m_systemReachability;
}

Vector2 DesktopPlatform::BannerSize() const {
    return AdvertOverlay::BannerSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void DesktopPlatform::ShowOverlay(OverlayLanguage language,
                                  std::function<std::vector<std::string>()> leaderboardLines) {
    AdvertOverlay::Create(m_adverts, m_dialogs, language, std::move(leaderboardLines));
}

// Consent: the region comes from the command line or the settings file, and the
// consent the game passes on is kept there too.

ConsentStatus DesktopPlatform::AdvertConsentStatus() const {
    if (m_consentStatus) return *m_consentStatus;
    return m_consent.Status(DesktopDataFolder());
}

void DesktopPlatform::SetAdvertConsentStatus(ConsentStatus status) { m_consentStatus = status; }

void DesktopPlatform::PassAdvertConsent(bool consent) {
    Log::Debug(std::string("ads consent: ") + (consent ? "true" : "false"));
    m_passedConsent = consent;
    m_consent.RecordConsent(DesktopDataFolder(), consent);
}

std::optional<bool> DesktopPlatform::PassedAdvertConsent() const { return m_passedConsent; }

// Reminders: the desktop needs no permission; registering picks up what an earlier
// run scheduled.

void DesktopPlatform::RegisterNotifications() { m_reminders.Register(DesktopDataFolder()); }

void DesktopPlatform::ClearNotifications() { m_reminders.Clear(DesktopDataFolder()); }

void DesktopPlatform::ScheduleNotifications(std::string_view nextDay, std::string_view days357,
                                            std::string_view days468) {
    m_reminders.Schedule(DesktopDataFolder(), nextDay, days357, days468);
}

std::string DesktopPlatform::DeviceId() { return m_deviceId.Get(); }

std::string DesktopPlatform::OperatingSystem() { return m_deviceInfo.OperatingSystemName(); }

std::string DesktopPlatform::DeviceModel() { return m_deviceInfo.DeviceModel(); }

std::string DesktopPlatform::Channel() const { return "desktop"; }

std::string DesktopPlatform::DeviceType() const { return "Desktop"; }

bool DesktopPlatform::IsNetworkAvailable() {
    return !m_forcedOffline && (m_forcedOnline || SystemReachability().network);
}

bool DesktopPlatform::IsWifiAvailable() { return !m_forcedOffline && !m_forcedOnline && SystemReachability().wifi; }

void DesktopPlatform::SetForcedOffline(bool offline) {
    if (offline != m_forcedOffline) Log::Debug(offline ? "network forced offline" : "network no longer forced offline");
    m_forcedOffline = offline;
}

// Sharing puts the files in the data folder and tells the listener where; rating and
// quitting ask on the overlay.

void DesktopPlatform::SharePhoto(std::string_view imagePath, std::string_view text, std::string_view) {
    const Result<SharedFiles> shared = m_share.Share(DesktopDataFolder(), std::filesystem::path(imagePath), text);
    if (!shared) {
        Log::Warning("sharing failed: " + shared.error());
        return;
    }
    if (m_listener) m_listener->OnPhotoShared(shared->folder.string());
}

void DesktopPlatform::PromptRating(std::string_view title, std::string_view message, std::string_view rateUrl) {
    m_dialogs.AskForRating(title, message, rateUrl);
}

void DesktopPlatform::OpenStorePage(std::string_view storeUrl) { OpenInBrowser(std::string(storeUrl)); }

void DesktopPlatform::ConfirmQuit() {
    // Over an advert the back key belongs to it, as on the phones: it tries to close it.
    switch (m_adverts.screen()) {
        case AdvertScreen::RewardVideo: m_adverts.PressVideoClose(); return;
        case AdvertScreen::Interstitial: m_adverts.CloseInterstitial(); return;
        case AdvertScreen::None: m_dialogs.AskToQuit(); return;
    }
}

void DesktopPlatform::PlayImpact(int intensity) { m_rumble.Play(intensity); }

}  // namespace tw::platform
