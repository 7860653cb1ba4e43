#include "platform/desktop/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/PlatformListener.h"
#include "platform/desktop/DbusReminderNotifier.h"
#include "platform/desktop/DesktopFiles.h"

namespace tw::platform {

DesktopPlatform::DesktopPlatform()
    : m_reminders(std::make_unique<DbusReminderNotifier>(),
                  [](size_t count) { return static_cast<size_t>(Random::Range(0, static_cast<int>(count))); }) {}

void DesktopPlatform::SetListener(PlatformListener* listener) { m_listener = listener; }

void DesktopPlatform::Start(std::string_view packageId) {
    Log::Debug("platform bridge started for " + std::string(packageId));
}

void DesktopPlatform::AnnounceCallVersion(int version) {
    Log::Debug("platform bridge protocol version " + std::to_string(version));
}

// Adverts: the desktop has no adverts service yet, so no banner ever shows and no
// interstitial or video is ever ready. A desktop adverts service plugs in here and
// reports to the listener.

void DesktopPlatform::ShowBanner(std::string_view placement, BannerEdge) {
    Log::Debug("no banner on the desktop (" + std::string(placement) + ")");
}

void DesktopPlatform::HideBanner() {}

bool DesktopPlatform::IsBannerVisible() const { return false; }

bool DesktopPlatform::IsInterstitialReady() const { return false; }

void DesktopPlatform::ShowInterstitial() { Log::Debug("no interstitial to show on the desktop"); }

bool DesktopPlatform::IsRewardVideoReady(RewardVideoRequest, std::string_view) { return false; }

void DesktopPlatform::PlayRewardVideo(std::string_view placement, EarnedFlag earned) {
    if (earned == EarnedFlag::Clear) {
        if (const auto found = m_earnedRewards.find(placement); found != m_earnedRewards.end()) {
            m_earnedRewards.erase(found);
        }
    }
    Log::Debug("no rewarded video to play on the desktop (" + std::string(placement) + ")");
}

bool DesktopPlatform::HasEarnedReward(std::string_view placement) const { return m_earnedRewards.contains(placement); }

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

bool DesktopPlatform::IsNetworkAvailable() { return !m_forcedOffline && ReachabilityAt(m_networkRoots).network; }

bool DesktopPlatform::IsWifiAvailable() { return !m_forcedOffline && ReachabilityAt(m_networkRoots).wifi; }

void DesktopPlatform::SetForcedOffline(bool offline) {
    if (offline != m_forcedOffline) Log::Debug(offline ? "network forced offline" : "network no longer forced offline");
    m_forcedOffline = offline;
}

// Sharing puts the files in the data folder and tells the listener where. No rating
// prompt or quit confirmation on the desktop yet (it quits through its window); they
// plug in here.

void DesktopPlatform::SharePhoto(std::string_view imagePath, std::string_view text, std::string_view) {
    const Result<SharedFiles> shared = m_share.Share(DesktopDataFolder(), std::filesystem::path(imagePath), text);
    if (!shared) {
        Log::Warning("sharing failed: " + shared.error());
        return;
    }
    if (m_listener) m_listener->OnPhotoShared(shared->folder.string());
}

void DesktopPlatform::PromptRating(std::string_view, std::string_view, std::string_view rateUrl) {
    Log::Debug("no rating prompt on the desktop (" + std::string(rateUrl) + ")");
}

void DesktopPlatform::ConfirmQuit() { Log::Debug("quit confirmation is not offered on the desktop"); }

void DesktopPlatform::PlayImpact(int intensity) { m_rumble.Play(intensity); }

}  // namespace tw::platform
