/*
 * Turns the game's static calls into calls on the platform that Bridge currently holds,
 * translating the arguments where the two sides differ. Requests go down through Native(), and
 * answers to questions come straight back as return values. Text from the native plug-in takes the
 * other way, entering at NativeCallback and leaving through an event. The only state on this side
 * is the static events, which outlive any installed platform.
 */
#include "game/bridge/QXUtils.h"

#include "game/bridge/Bridge.h"
#include "platform/NativePlatform.h"

namespace tw::game {

namespace {

// Looked up anew on every call and not kept in a static, because Install and Uninstall can change
// the platform between two calls.
platform::NativePlatform& Native() { return Bridge::Platform(); }

}  // namespace

// The event hands its listeners a std::string, which a string_view does not convert to by itself,
// hence the explicit copy.
void QXUtils::NativeCallback(std::string_view message) { onNativeMessage.Invoke(std::string(message)); }

void QXUtils::Start(std::string_view packageId) { Native().Start(packageId); }

void QXUtils::SetKestrelNativeAndroidVersion(int version) { Native().AnnounceCallVersion(version); }

// The size and the horizontal position are ignored. ADPOS_Y_TOP gives the top edge, and any other
// value, ADPOS_Y_BOTTOM included, gives the bottom one.
void QXUtils::ShowAds(std::string_view placement, AdSize, AdPositionX, AdPositionY y) {
    // Banners are always centred and sized by the service: only the edge is a choice.
    Native().ShowBanner(placement, y == ADPOS_Y_TOP ? platform::BannerEdge::Top : platform::BannerEdge::Bottom);
}

bool QXUtils::IsAdsVisible() { return Native().IsBannerVisible(); }

void QXUtils::HideAds() { Native().HideBanner(); }

void QXUtils::RemoveAds() { Native().RemoveBanner(); }

// Every banner the game asks for has the automatic size.
Vector2 QXUtils::GetAdsRealSize(AdSize) { return Native().BannerSize(); }

bool QXUtils::IsInterstitialReady() { return Native().IsInterstitialReady(); }

// The text argument is ignored. There is no default case, so a number cast to ActionVoid that is
// neither 16 nor 31 does nothing.
void QXUtils::CallAction_Void(ActionVoid action, std::string_view) {
    switch (action) {
        case ACTION_VOID_SHOW_INTERSTITIAL: Native().ShowInterstitial(); break;
        case ACTION_VOID_CONFIRM_QUIT: Native().ConfirmQuit(); break;
    }
}

bool QXUtils::IsGetFreeRewardVideoReady(RewardVideoRequest request, std::string_view placement) {
    return Native().IsRewardVideoReady(request, placement);
}

void QXUtils::PlayGetFreeRewardVideo(std::string_view getFreeLockKey, EarnedFlag earned) {
    Native().PlayRewardVideo(getFreeLockKey, earned);
}

bool QXUtils::IsGetFreeUnlocked(std::string_view getFreeLockKey) { return Native().HasEarnedReward(getFreeLockKey); }

GDPRConsentStatus QXUtils::GetGDPRAdsConsent() { return Native().AdvertConsentStatus(); }

void QXUtils::SetGDPRAdsConsentStatus(GDPRConsentStatus status) { Native().SetAdvertConsentStatus(status); }

// Passes on a plain yes or no and leaves the status to SetGDPRAdsConsentStatus; neither method
// calls the other, so a caller that wants both must make both calls.
void QXUtils::setGDPRAdsConsent(bool consent) { Native().PassAdvertConsent(consent); }

std::optional<bool> QXUtils::GDPRAdsConsent() { return Native().PassedAdvertConsent(); }

void QXUtils::RegisterNotification() { Native().RegisterNotifications(); }

void QXUtils::ClearAllLocalNotifications() { Native().ClearNotifications(); }

void QXUtils::AddCommonLocalNotifications(std::string_view morrowMsg, std::string_view day357Msg,
                                          std::string_view day468Msg) {
    Native().ScheduleNotifications(morrowMsg, day357Msg, day468Msg);
}

std::string QXUtils::GetDeviceUID() { return Native().DeviceId(); }

std::string QXUtils::GetDeviceOSFullname() { return Native().OperatingSystem(); }

std::string QXUtils::GetDerurerOZStyleDeviceType() { return Native().DeviceModel(); }

std::string QXUtils::GetChannelName() { return Native().Channel(); }

std::string QXUtils::GetDeviceType() { return Native().DeviceType(); }

bool QXUtils::IsNetworkAvailable() { return Native().IsNetworkAvailable(); }

bool QXUtils::IsWifiNetworkAvailable() { return Native().IsWifiAvailable(); }

void QXUtils::SetForcedOffline(bool offline) { Native().SetForcedOffline(offline); }

void QXUtils::SharePhoto(std::string_view imagePath, std::string_view text, std::string_view subject) {
    Native().SharePhoto(imagePath, text, subject);
}

void QXUtils::FirstTimeRating(std::string_view title, std::string_view message, std::string_view rateUrl) {
    Native().PromptRating(title, message, rateUrl);
}

void QXUtils::OpenURL(std::string_view storeUrl) { Native().OpenStorePage(storeUrl); }

void QXUtils::PlayUIImpactFeedback(int intensity) { Native().PlayImpact(intensity); }

// The events are static, so without the clearing a listener from one test would still be called in
// the next. An event added to the class needs its own line here.
void QXUtils::ResetForTests() {
    Bridge::Uninstall();
    onInterstitialStart.Clear();
    onInterstitialStop.Clear();
    OnGetFreeRewardVideoStart.Clear();
    OnGetFreeRewardVideoClose.Clear();
    onAdsClick.Clear();
    onAdvertImpression.Clear();
    onPhotoShared.Clear();
    onNativeMessage.Clear();
}

}  // namespace tw::game
