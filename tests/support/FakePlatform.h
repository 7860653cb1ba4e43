/*
 * Stands in for the native platform and the game services, so that tests can drive the game
 * without real adverts, network or sign-in. Tests set public fields that the query methods return,
 * read what the game requested from the records, and call the Raise methods to play the platform's
 * part. Showing an advert therefore only records the request: started, stopped and closed reports
 * come when the test raises them. The reports reach the listener directly, within the Raise call.
 */
#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameServicesBackend.h"
#include "platform/NativePlatform.h"
#include "platform/PlatformListener.h"

namespace tw::test {

/// A platform for tests: answers what the test sets, records every call that asks the
/// platform to do something (in `calls`, as "Name(arguments)"), and raises the
/// platform's reports on demand.
class FakePlatform final : public platform::NativePlatform {
public:
    // Answers a test may set.
    bool interstitialReady = false;
    bool rewardVideoReady = false;
    // Placements whose reward counts as earned; the test fills this itself. The transparent
    // comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> earnedRewards;
    platform::ConsentStatus consentStatus = platform::ConsentStatus::HAS_USER_CONSENT;
    std::string deviceId = "fa4e0000000000000000000000c0ffee";
    std::string operatingSystem = "Fake OS 1";
    std::string deviceModel = "Fake Model";
    std::string channel = "fake";
    /// "Desktop" lets the screen's shape decide the notch layout, as on a computer.
    std::string deviceType = "Desktop";
    // The two flags are independent: setting network to false leaves IsWifiAvailable true unless
    // wifi is cleared as well.
    bool network = true;
    bool wifi = true;

    // What the game asked for.
    std::vector<std::string> calls;
    // Kept apart from `calls`, so impacts do not disturb a comparison of the recorded calls.
    std::vector<int> impacts;
    // Empty until PassAdvertConsent is called, which tells "never passed" from "passed as false".
    std::optional<bool> passedConsent;
    bool bannerVisible = false;
    Vector2 bannerSize{320.0f, 50.0f};
    bool forcedOffline = false;

    // Lets a test check that the game has attached itself; without a listener the Raise methods do
    // nothing.
    bool HasListener() const { return m_listener != nullptr; }
    void RaiseInterstitialStarted() {
        if (m_listener) m_listener->OnInterstitialStarted();
    }
    void RaiseInterstitialStopped() {
        if (m_listener) m_listener->OnInterstitialStopped();
    }
    // Forwards `earned` as given and leaves earnedRewards alone; a test that wants HasEarnedReward
    // to agree must insert the placement too.
    void RaiseRewardVideoStarted(const std::string& placement, bool earned) {
        if (m_listener) m_listener->OnRewardVideoStarted(placement, earned);
    }
    void RaiseRewardVideoClosed(const std::string& placement, bool earned) {
        if (m_listener) m_listener->OnRewardVideoClosed(placement, earned);
    }
    void RaiseAdvertClicked(platform::AdsKind kind) {
        if (m_listener) m_listener->OnAdvertClicked(kind);
    }
    void RaisePhotoShared(const std::string& folder) {
        if (m_listener) m_listener->OnPhotoShared(folder);
    }

    // Replaces the previous listener, and null detaches it.
    void SetListener(platform::PlatformListener* listener) override { m_listener = listener; }

    void Start(std::string_view packageId) override { Record("Start", packageId); }
    void AnnounceCallVersion(int version) override { Record("AnnounceCallVersion", std::to_string(version)); }

    // For the placement "home" at the top edge the record reads "ShowBanner(home, Top)".
    void ShowBanner(std::string_view placement, platform::BannerEdge edge) override {
        bannerVisible = true;
        Record("ShowBanner", std::string(placement) + ", " + (edge == platform::BannerEdge::Top ? "Top" : "Bottom"));
    }
    void HideBanner() override {
        bannerVisible = false;
        Record("HideBanner", "");
    }
    // Has the same effect on visibility as HideBanner; only the recorded name tells the two apart.
    void RemoveBanner() override {
        bannerVisible = false;
        Record("RemoveBanner", "");
    }
    bool IsBannerVisible() const override { return bannerVisible; }
    Vector2 BannerSize() const override { return bannerSize; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { Record("ShowInterstitial", ""); }
    bool IsRewardVideoReady(platform::RewardVideoRequest request, std::string_view placement) override {
        // The load is recorded even when a video is already ready, and it never makes one ready:
        // the answer stays what the test set.
        if (request == platform::RewardVideoRequest::LoadIfMissing) Record("LoadRewardVideo", placement);
        return rewardVideoReady;
    }
    void PlayRewardVideo(std::string_view placement, platform::EarnedFlag earned) override {
        // Clear forgets an earlier reward for this placement before the new video, so
        // HasEarnedReward is false until the test adds it again; Keep leaves it in place. Erasing
        // goes through the iterator because the set's erase takes no string_view key before C++23.
        if (earned == platform::EarnedFlag::Clear) {
            if (auto found = earnedRewards.find(placement); found != earnedRewards.end()) earnedRewards.erase(found);
        }
        Record("PlayRewardVideo",
               std::string(placement) + (earned == platform::EarnedFlag::Clear ? ", Clear" : ", Keep"));
    }
    bool HasEarnedReward(std::string_view placement) const override { return earnedRewards.contains(placement); }

    platform::ConsentStatus AdvertConsentStatus() const override { return consentStatus; }
    // Not recorded in `calls`; a test reads the new value from consentStatus.
    void SetAdvertConsentStatus(platform::ConsentStatus status) override { consentStatus = status; }
    void PassAdvertConsent(bool consent) override {
        passedConsent = consent;
        Record("PassAdvertConsent", consent ? "true" : "false");
    }
    std::optional<bool> PassedAdvertConsent() const override { return passedConsent; }

    void RegisterNotifications() override { Record("RegisterNotifications", ""); }
    void ClearNotifications() override { Record("ClearNotifications", ""); }
    void ScheduleNotifications(std::string_view nextDay, std::string_view days357, std::string_view days468) override {
        Record("ScheduleNotifications",
               std::string(nextDay) + ", " + std::string(days357) + ", " + std::string(days468));
    }

    std::string DeviceId() override { return deviceId; }
    std::string OperatingSystem() override { return operatingSystem; }
    std::string DeviceModel() override { return deviceModel; }
    std::string Channel() const override { return channel; }
    std::string DeviceType() const override { return deviceType; }

    // Forced offline wins over both flags without changing them, so their answers return once it
    // is lifted.
    bool IsNetworkAvailable() override { return !forcedOffline && network; }
    bool IsWifiAvailable() override { return !forcedOffline && wifi; }
    void SetForcedOffline(bool offline) override { forcedOffline = offline; }

    void SharePhoto(std::string_view imagePath, std::string_view text, std::string_view subject) override {
        Record("SharePhoto", std::string(imagePath) + ", " + std::string(text) + ", " + std::string(subject));
    }
    void PromptRating(std::string_view title, std::string_view message, std::string_view rateUrl) override {
        Record("PromptRating", std::string(title) + ", " + std::string(message) + ", " + std::string(rateUrl));
    }
    void OpenStorePage(std::string_view storeUrl) override { Record("OpenStorePage", storeUrl); }
    void ConfirmQuit() override { Record("ConfirmQuit", ""); }
    void PlayImpact(int intensity) override { impacts.push_back(intensity); }

private:
    // Adds one entry in call order. Empty arguments still leave the brackets, as in
    // "HideBanner()", and several arguments arrive here already joined with ", ".
    void Record(std::string_view name, std::string_view arguments) {
        calls.push_back(std::string(name) + "(" + std::string(arguments) + ")");
    }

    // Not owned: whoever sets it must detach it or outlive the last Raise call.
    platform::PlatformListener* m_listener = nullptr;
};

/// Game services for tests: sign-in answers `signInSucceeds`; scores are kept while
/// signed in, as a real client accepts them.
class FakeGameServices final : public platform::GameServicesBackend {
public:
    bool signInSucceeds = true;
    bool signedIn = false;
    std::vector<platform::ReportedScore> scores;
    /// Every score offered, accepted or not.
    std::vector<platform::ReportedScore> offered;

    bool SignIn() override {
        // A refused attempt does not end an existing session: with signedIn already true the
        // answer stays true even if signInSucceeds is false.
        if (signInSucceeds) signedIn = true;
        return signedIn;
    }
    // Scores accepted so far stay in the list after signing out.
    void SignOut() override { signedIn = false; }
    bool IsSignedIn() const override { return signedIn; }
    void ReportScore(std::string_view leaderboardId, std::int64_t score) override {
        const platform::ReportedScore reported{std::string(leaderboardId), score};
        // A score of 50 reported while signed out appears only in `offered`; a later sign-in does
        // not move it to `scores`.
        offered.push_back(reported);
        if (signedIn) scores.push_back(reported);
    }
    // Returns the live list, so a reference held by the caller also shows scores accepted later.
    const std::vector<platform::ReportedScore>& ReportedScores() const override { return scores; }
};

}  // namespace tw::test
