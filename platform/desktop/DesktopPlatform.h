#pragma once
#include <optional>
#include <functional>
#include <vector>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "platform/NativePlatform.h"
#include "platform/desktop/DesktopConsent.h"
#include "platform/desktop/DesktopDeviceId.h"
#include "platform/desktop/DesktopDeviceInfo.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/desktop/DesktopReminders.h"
#include "platform/desktop/DesktopRumble.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/adverts/AdvertSimulation.h"
#include "platform/desktop/adverts/OverlayTexts.h"
#include "platform/desktop/adverts/PlatformDialogs.h"

namespace tw::platform {

/// The platform on a desktop computer. Device facts, network state and haptics come
/// from the system: the identifier is kept beside the saved preferences, the network
/// is judged from the machine's routes and a connected gamepad rumbles. Adverts come
/// from a simulated network of the game's own house adverts (AdvertSimulation), drawn
/// with the quit confirmation, the rating prompt and the leaderboard on an overlay
/// above the game once ShowOverlay has put it in the runtime. Reminders, shared
/// pictures and the consent settings are files in the data folder; reminders show as
/// desktop notifications.
class DesktopPlatform final : public NativePlatform {
public:
    static constexpr ConsentStatus kDefaultConsentStatus = ConsentStatus::HAS_USER_CONSENT;

    DesktopPlatform();

    /// The region the command line named, before the settings file's.
    void SetConsentRegion(ConsentRegion region) { m_consent.SetRegionOverride(region); }
    /// Where shared text goes besides the folder (the system clipboard unless replaced).
    void SetClipboardWriter(ClipboardWriter clipboard) { m_share = DesktopShare(std::move(clipboard)); }
    /// Where the network's state is read (the system's unless replaced).
    void SetNetworkRoots(NetworkRoots roots) {
        m_networkRoots = std::move(roots);
        m_reachabilityCheckedAt = -1.0e9;
    }
    /// The reminders' schedule, for tests and diagnostics.
    const DesktopReminders& reminders() const { return m_reminders; }

    void SetListener(PlatformListener* listener) override;

    void Start(std::string_view packageId) override;
    void AnnounceCallVersion(int version) override;

    void ShowBanner(std::string_view placement, BannerEdge edge) override;
    void HideBanner() override;
    void RemoveBanner() override;
    bool IsBannerVisible() const override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardVideoReady(RewardVideoRequest request, std::string_view placement) override;
    void PlayRewardVideo(std::string_view placement, EarnedFlag earned) override;
    bool HasEarnedReward(std::string_view placement) const override;

    ConsentStatus AdvertConsentStatus() const override;
    void SetAdvertConsentStatus(ConsentStatus status) override;
    void PassAdvertConsent(bool consent) override;
    std::optional<bool> PassedAdvertConsent() const override;

    void RegisterNotifications() override;
    void ClearNotifications() override;
    void ScheduleNotifications(std::string_view nextDay, std::string_view days357, std::string_view days468) override;

    std::string DeviceId() override;
    std::string OperatingSystem() override;
    std::string DeviceModel() override;
    std::string Channel() const override;
    std::string DeviceType() const override;

    bool IsNetworkAvailable() override;
    bool IsWifiAvailable() override;
    void SetForcedOffline(bool offline) override;
    /// Makes the network questions answer "connected over a wired network" whatever the
    /// routes say, for runs against a collector on this machine; forced offline still wins.
    void SetForcedOnline(bool online) { m_forcedOnline = online; }

    void SharePhoto(std::string_view imagePath, std::string_view text, std::string_view subject) override;
    void PromptRating(std::string_view title, std::string_view message, std::string_view rateUrl) override;
    void OpenStorePage(std::string_view storeUrl) override;
    void ConfirmQuit() override;
    void PlayImpact(int intensity) override;

    /// The simulated advert network's readiness and timing (adverts.json, --ads).
    void ConfigureAdverts(const AdvertSettings& settings) { m_adverts.SetSettings(settings); }
    /// Draws the adverts and dialogs in the current runtime from now on, with texts in
    /// `language`; the overlay goes with the runtime's world. `leaderboardLines` gives
    /// the leaderboard's rows.
    void ShowOverlay(OverlayLanguage language, std::function<std::vector<std::string>()> leaderboardLines = {});
    /// The banner's real size in window points for the current window, whether or not
    /// one shows: what the bridge reports as the automatic banner's size.
    Vector2 BannerSize() const override;
    /// The platform's leaderboard window.
    void ShowLeaderboard() { m_dialogs.ShowLeaderboard(); }
    /// Replaces the machine's interfaces as the adverts' judge of the network (tests);
    /// being forced offline still wins.
    void SetAdvertReachability(std::function<bool()> reachable) { m_advertReachability = std::move(reachable); }
    AdvertSimulation& adverts() { return m_adverts; }
    PlatformDialogs& dialogs() { return m_dialogs; }

private:
    /// The machine's routes as last read, at most a second old.
    Reachability SystemReachability();
    /// Whether adverts can be fetched: not when forced offline, else as the routes say.
    bool AdvertsReachable();

    PlatformListener* m_listener = nullptr;
    std::optional<bool> m_passedConsent;
    // Set by SetAdvertConsentStatus; goes before the region and the settings file.
    std::optional<ConsentStatus> m_consentStatus;
    mutable DesktopConsent m_consent;
    bool m_forcedOffline = false;
    bool m_forcedOnline = false;
    NetworkRoots m_networkRoots;
    DesktopShare m_share;
    DesktopReminders m_reminders;
    double m_reachabilityCheckedAt = -1.0e9;
    Reachability m_systemReachability;
    std::function<bool()> m_advertReachability;
    AdvertSimulation m_adverts{AdvertSettings{}, [this] { return AdvertsReachable(); }};
    PlatformDialogs m_dialogs{{}, {}};
    DesktopDeviceId m_deviceId;
    DesktopDeviceInfo m_deviceInfo;
    DesktopRumble m_rumble;
};

}  // namespace tw::platform
