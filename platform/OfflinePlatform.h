#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/NativePlatform.h"

namespace tw::platform {

/// A platform with no services and no network: what the game's bridge answers with
/// until a real platform is installed (tools, tests that install nothing). No advert
/// is ever ready, nothing is posted, shared or felt, and nothing of the machine is
/// read: the identifier is made for this object and the device counts as a desktop.
/// The consent answer is a setting, as on the desktop.
class OfflinePlatform final : public NativePlatform {
public:
    void SetListener(PlatformListener*) override {}

    void Start(std::string_view) override {}
    void AnnounceCallVersion(int) override {}

    void ShowBanner(std::string_view, BannerEdge) override {}
    void HideBanner() override {}
    void RemoveBanner() override {}
    bool IsBannerVisible() const override { return false; }
    Vector2 BannerSize() const override { return Vector2{0.0f}; }
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardVideoReady(RewardVideoRequest, std::string_view) override { return false; }
    void PlayRewardVideo(std::string_view, EarnedFlag) override {}
    bool HasEarnedReward(std::string_view) const override { return false; }

    ConsentStatus AdvertConsentStatus() const override { return m_consentStatus; }
    void SetAdvertConsentStatus(ConsentStatus status) override { m_consentStatus = status; }
    void PassAdvertConsent(bool consent) override { m_passedConsent = consent; }
    std::optional<bool> PassedAdvertConsent() const override { return m_passedConsent; }

    void RegisterNotifications() override {}
    void ClearNotifications() override {}
    void ScheduleNotifications(std::string_view, std::string_view, std::string_view) override {}

    std::string DeviceId() override;
    std::string OperatingSystem() override { return "unknown"; }
    std::string DeviceModel() override { return "unknown"; }
    std::string Channel() const override { return "desktop"; }
    std::string DeviceType() const override { return "Desktop"; }

    bool IsNetworkAvailable() override { return false; }
    bool IsWifiAvailable() override { return false; }
    void SetForcedOffline(bool) override {}

    void SharePhoto(std::string_view, std::string_view, std::string_view) override {}
    void PromptRating(std::string_view, std::string_view, std::string_view) override {}
    void OpenStorePage(std::string_view) override {}
    void ConfirmQuit() override {}
    void PlayImpact(int) override {}

private:
    ConsentStatus m_consentStatus = ConsentStatus::HAS_USER_CONSENT;
    std::optional<bool> m_passedConsent;
    std::string m_deviceId;
};

}  // namespace tw::platform
