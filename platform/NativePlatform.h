#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "platform/AdvertTypes.h"

namespace tw::platform {

class PlatformListener;

/// The platform's services as the game's bridge sees them: adverts, consent,
/// reminders, device facts, network state, sharing, rating, the quit confirmation
/// and haptics. Every call returns at once; what happens later is reported to the
/// listener.
class NativePlatform {
public:
    virtual ~NativePlatform() = default;

    /// Where later reports go; nullptr stops them.
    virtual void SetListener(PlatformListener* listener) = 0;

    /// The first call, once, with the game's package id.
    virtual void Start(std::string_view packageId) = 0;
    /// The version of the calls the game makes.
    virtual void AnnounceCallVersion(int version) = 0;

    // Adverts.
    /// `placement` names the banner in the service's reports.
    virtual void ShowBanner(std::string_view placement, BannerEdge edge) = 0;
    virtual void HideBanner() = 0;
    /// Hides the banner and lets the service release it; the next ShowBanner loads anew.
    virtual void RemoveBanner() = 0;
    virtual bool IsBannerVisible() const = 0;
    /// The size of the service's automatic banner in window points, whether or not one
    /// shows; zero when it has no banners.
    virtual Vector2 BannerSize() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardVideoReady(RewardVideoRequest request, std::string_view placement) = 0;
    /// Plays a video tagged with `placement`.
    virtual void PlayRewardVideo(std::string_view placement, EarnedFlag earned) = 0;
    /// True once the video tagged with `placement` has earned its reward.
    virtual bool HasEarnedReward(std::string_view placement) const = 0;

    // Consent.
    virtual ConsentStatus AdvertConsentStatus() const = 0;
    /// Sets the answer of AdvertConsentStatus where the platform leaves it to the game
    /// (the desktop's option); a platform that asks the player itself keeps its own.
    virtual void SetAdvertConsentStatus(ConsentStatus status) = 0;
    /// Hands the advertising consent to the adverts service.
    virtual void PassAdvertConsent(bool consent) = 0;
    /// The last consent handed on, if any.
    virtual std::optional<bool> PassedAdvertConsent() const = 0;

    // Reminders.
    /// Asks for permission to post reminders.
    virtual void RegisterNotifications() = 0;
    virtual void ClearNotifications() = 0;
    /// The reminders of the next day, of days 3, 5 and 7, and of days 4, 6 and 8; a
    /// text may hold variants separated by "|||".
    virtual void ScheduleNotifications(std::string_view nextDay, std::string_view days357,
                                       std::string_view days468) = 0;

    // Device facts.
    /// A stable identifier of this installation whose last six characters are
    /// hexadecimal.
    virtual std::string DeviceId() = 0;
    /// The operating system and its version.
    virtual std::string OperatingSystem() = 0;
    /// The device's make and model.
    virtual std::string DeviceModel() = 0;
    /// Where this build was distributed.
    virtual std::string Channel() const = 0;
    /// The family of device ("Desktop", or a phone model).
    virtual std::string DeviceType() const = 0;

    // Network.
    virtual bool IsNetworkAvailable() = 0;
    virtual bool IsWifiAvailable() = 0;
    /// Makes both network questions answer false, as if the device were offline.
    virtual void SetForcedOffline(bool offline) = 0;

    // Sharing, rating, quitting and haptics.
    /// The system share sheet with a picture and a text.
    virtual void SharePhoto(std::string_view imagePath, std::string_view text, std::string_view subject) = 0;
    /// The rate-this-app prompt for the store page at `rateUrl`.
    virtual void PromptRating(std::string_view title, std::string_view message, std::string_view rateUrl) = 0;
    /// Shows the game's page in the store at `storeUrl` (its web address).
    virtual void OpenStorePage(std::string_view storeUrl) = 0;
    /// Asks the player whether to quit (the back key).
    virtual void ConfirmQuit() = 0;
    /// A haptic tick: 1 light (buttons, the launch), 2 a knock (collisions), 3 a jolt
    /// (explosions); 0 or less asks for nothing.
    virtual void PlayImpact(int intensity) = 0;
};

}  // namespace tw::platform
