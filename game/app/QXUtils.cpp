#include "game/app/QXUtils.h"

#include <set>

#include "engine/core/Log.h"
#include "game/app/desktop/DesktopDeviceId.h"
#include "game/app/desktop/DesktopDeviceInfo.h"
#include "game/app/desktop/DesktopNetwork.h"
#include "game/app/desktop/DesktopRumble.h"

namespace tw::game {

namespace {

constexpr GDPRConsentStatus kDesktopConsentStatus = GDPRConsentStatus::HAS_USER_CONSENT;

std::optional<bool> g_adsConsent;
GDPRConsentStatus g_consentStatus = kDesktopConsentStatus;
bool g_forcedOffline = false;
// Placements whose video earned its reward. Nothing adds to it until the desktop
// has an adverts service.
std::set<std::string, std::less<>> g_earnedRewards;

desktop::Reachability CurrentReachability() {
    if (g_forcedOffline) return {};
    return desktop::ReachabilityOf(desktop::SystemInterfaceAddresses());
}

}  // namespace

void QXUtils::Start(std::string_view packageId) { Log::Debug("platform bridge started for " + std::string(packageId)); }

void QXUtils::SetKestrelNativeAndroidVersion(int version) {
    Log::Debug("platform bridge protocol version " + std::to_string(version));
}

// Adverts: the desktop has no adverts service yet, so no banner ever shows and no
// interstitial or video is ever ready. A desktop adverts service plugs in here.

void QXUtils::ShowAds(std::string_view placement, AdSize, AdPositionX, AdPositionY) {
    Log::Debug("no banner on the desktop (" + std::string(placement) + ")");
}

bool QXUtils::IsAdsVisible() { return false; }

void QXUtils::HideAds() {}

bool QXUtils::IsInterstitialReady() { return false; }

void QXUtils::CallAction_Void(ActionVoid action, std::string_view) {
    switch (action) {
        case ACTION_VOID_SHOW_INTERSTITIAL: Log::Debug("no interstitial to show on the desktop"); break;
        // The desktop quits through its window; a confirmation of its own plugs in here.
        case ACTION_VOID_CONFIRM_QUIT: Log::Debug("quit confirmation is not offered on the desktop"); break;
    }
}

bool QXUtils::IsGetFreeRewardVideoReady(RewardVideoRequest, std::string_view) { return false; }

void QXUtils::PlayGetFreeRewardVideo(std::string_view getFreeLockKey, EarnedFlag earned) {
    if (earned == EarnedFlag::Clear) {
        if (const auto found = g_earnedRewards.find(getFreeLockKey); found != g_earnedRewards.end()) {
            g_earnedRewards.erase(found);
        }
    }
    Log::Debug("no rewarded video to play on the desktop (" + std::string(getFreeLockKey) + ")");
}

bool QXUtils::IsGetFreeUnlocked(std::string_view getFreeLockKey) { return g_earnedRewards.contains(getFreeLockKey); }

// Consent: the desktop's adverts service would hold the consent; until it exists the
// answer is a setting.

GDPRConsentStatus QXUtils::GetGDPRAdsConsent() { return g_consentStatus; }

void QXUtils::SetGDPRAdsConsentStatus(GDPRConsentStatus status) { g_consentStatus = status; }

void QXUtils::setGDPRAdsConsent(bool consent) {
    Log::Debug(std::string("ads consent: ") + (consent ? "true" : "false"));
    g_adsConsent = consent;
}

std::optional<bool> QXUtils::GDPRAdsConsent() { return g_adsConsent; }

// Reminders: the desktop posts none yet; desktop notifications plug in here.

void QXUtils::RegisterNotification() {}

void QXUtils::ClearAllLocalNotifications() {}

void QXUtils::AddCommonLocalNotifications(std::string_view, std::string_view, std::string_view) {}

std::string QXUtils::GetDeviceUID() { return desktop::DeviceId(); }

std::string QXUtils::GetDeviceOSFullname() { return desktop::OperatingSystemName(); }

std::string QXUtils::GetDerurerOZStyleDeviceType() { return desktop::DeviceModel(); }

std::string QXUtils::GetChannelName() { return "desktop"; }

std::string QXUtils::GetDeviceType() { return "Desktop"; }

bool QXUtils::IsNetworkAvailable() { return CurrentReachability().network; }

bool QXUtils::IsWifiNetworkAvailable() { return CurrentReachability().wifi; }

void QXUtils::SetForcedOffline(bool offline) {
    if (offline != g_forcedOffline) Log::Debug(offline ? "network forced offline" : "network no longer forced offline");
    g_forcedOffline = offline;
}

// Sharing and rating: no share sheet or rating prompt on the desktop yet; they plug
// in here.

void QXUtils::SharePhoto(std::string_view imagePath, std::string_view, std::string_view) {
    Log::Debug("no share sheet on the desktop (" + std::string(imagePath) + ")");
}

void QXUtils::FirstTimeRating(std::string_view, std::string_view, std::string_view rateUrl) {
    Log::Debug("no rating prompt on the desktop (" + std::string(rateUrl) + ")");
}

void QXUtils::PlayUIImpactFeedback(int intensity) { desktop::PlayRumble(intensity); }

void QXUtils::ResetForTests() {
    desktop::ForgetDeviceId();
    desktop::ForgetDeviceInfo();
    desktop::ShutdownRumble();
    g_adsConsent.reset();
    g_consentStatus = kDesktopConsentStatus;
    g_forcedOffline = false;
    g_earnedRewards.clear();
}

}  // namespace tw::game
