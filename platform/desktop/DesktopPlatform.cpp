#include "platform/desktop/DesktopPlatform.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/desktop/adverts/AdvertOverlay.h"

namespace tw::platform {

DesktopPlatform::DesktopPlatform() {
    m_dialogs.SetQuit([] {
        // The saved data is on disk before the game ends.
        PlayerPrefs::Save();
        if (Runtime::HasCurrent()) Runtime::Current().RequestQuit(0);
    });
    m_dialogs.SetOpenAddress([](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("cannot open " + address + ": " + SDL_GetError());
    });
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
    if (m_advertReachability) return m_advertReachability();
    // Asking the interfaces costs a system call; a few seconds' staleness is harmless.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - m_reachabilityCheckedAt > 3.0) {
        m_systemReachable = ReachabilityOf(SystemInterfaceAddresses()).network;
        m_reachabilityCheckedAt = now;
    }
    return m_systemReachable;
}

Vector2 DesktopPlatform::BannerSize() const {
    return AdvertOverlay::BannerSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void DesktopPlatform::ShowOverlay(OverlayLanguage language,
                                  std::function<std::vector<std::string>()> leaderboardLines) {
    AdvertOverlay::Create(m_adverts, m_dialogs, language, std::move(leaderboardLines));
}

// Consent: the desktop's adverts service would hold the consent; until it exists the
// answer is a setting.

ConsentStatus DesktopPlatform::AdvertConsentStatus() const { return m_consentStatus; }

void DesktopPlatform::SetAdvertConsentStatus(ConsentStatus status) { m_consentStatus = status; }

void DesktopPlatform::PassAdvertConsent(bool consent) {
    Log::Debug(std::string("ads consent: ") + (consent ? "true" : "false"));
    m_passedConsent = consent;
}

std::optional<bool> DesktopPlatform::PassedAdvertConsent() const { return m_passedConsent; }

// Reminders: the desktop posts none yet; desktop notifications plug in here.

void DesktopPlatform::RegisterNotifications() {}

void DesktopPlatform::ClearNotifications() {}

void DesktopPlatform::ScheduleNotifications(std::string_view, std::string_view, std::string_view) {}

std::string DesktopPlatform::DeviceId() { return m_deviceId.Get(); }

std::string DesktopPlatform::OperatingSystem() { return m_deviceInfo.OperatingSystemName(); }

std::string DesktopPlatform::DeviceModel() { return m_deviceInfo.DeviceModel(); }

std::string DesktopPlatform::Channel() const { return "desktop"; }

std::string DesktopPlatform::DeviceType() const { return "Desktop"; }

bool DesktopPlatform::IsNetworkAvailable() {
    return !m_forcedOffline && ReachabilityOf(SystemInterfaceAddresses()).network;
}

bool DesktopPlatform::IsWifiAvailable() { return !m_forcedOffline && ReachabilityOf(SystemInterfaceAddresses()).wifi; }

void DesktopPlatform::SetForcedOffline(bool offline) {
    if (offline != m_forcedOffline) Log::Debug(offline ? "network forced offline" : "network no longer forced offline");
    m_forcedOffline = offline;
}

// Sharing only logs; rating and quitting ask on the overlay.

void DesktopPlatform::SharePhoto(std::string_view imagePath, std::string_view, std::string_view) {
    Log::Debug("no share sheet on the desktop (" + std::string(imagePath) + ")");
}

void DesktopPlatform::PromptRating(std::string_view title, std::string_view message, std::string_view rateUrl) {
    m_dialogs.AskForRating(title, message, rateUrl);
}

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
