#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "platform/AdvertTypes.h"

namespace tw::game {

/// The consent the adverts service holds for this player.
using GDPRConsentStatus = platform::ConsentStatus;

/// The game's one way to the platform's services: adverts, reminders, device facts,
/// network state, consent, sharing, rating and haptics. Every operation returns at
/// once and goes to the platform installed through Bridge; what the platform reports
/// later arrives through the events, on the main thread.
class QXUtils {
public:
    enum AdSize : int { ADSIZE_BANNER_AUTO = 0 };
    enum AdPositionX : int { ADPOS_X_CENTER = 1 };
    enum AdPositionY : int { ADPOS_Y_TOP = 0, ADPOS_Y_BOTTOM = 2 };
    /// Actions that return nothing, numbered as the platform numbers them.
    enum ActionVoid : int { ACTION_VOID_CONFIRM_QUIT = 16, ACTION_VOID_SHOW_INTERSTITIAL = 31 };
    /// What an advert click was on.
    using AdsKind = platform::AdsKind;
    /// Whether asking for a ready video also asks for one to be loaded.
    using RewardVideoRequest = platform::RewardVideoRequest;
    /// Whether a video starts by forgetting that its placement already earned a reward.
    using EarnedFlag = platform::EarnedFlag;

    static inline tw::Event<> onInterstitialStart;
    static inline tw::Event<> onInterstitialStop;
    /// The placement's key and whether it has earned its reward so far.
    static inline tw::Event<const std::string&, bool> OnGetFreeRewardVideoStart;
    static inline tw::Event<const std::string&, bool> OnGetFreeRewardVideoClose;
    static inline tw::Event<AdsKind> onAdsClick;
    /// An advert has appeared on screen.
    static inline tw::Event<const platform::AdvertImpression&> onAdvertImpression;
    /// A share has put its picture and text into this folder (the desktop, which has
    /// no share sheet); the text is on the clipboard as well.
    static inline tw::Event<const std::string&> onPhotoShared;
    /// A message the native plug-in sent as text, exactly as it came.
    static inline tw::Event<const std::string&> onNativeMessage;

    /// Where the native plug-in's text messages enter: raises onNativeMessage.
    static void NativeCallback(std::string_view message);

    /// The first call, once, with the game's package id.
    static void Start(std::string_view packageId);
    /// Announces the version of the calls the game makes.
    static void SetKestrelNativeAndroidVersion(int version);

    /// A banner of `size` at the given place; `placement` names it for the reports.
    static void ShowAds(std::string_view placement, AdSize size, AdPositionX x, AdPositionY y);
    /// False while no banner shows.
    static bool IsAdsVisible();
    /// The size of a banner of `size` in window points (zero when the service has none).
    static Vector2 GetAdsRealSize(AdSize size);
    static void HideAds();
    /// Hides the banner and lets the service release it.
    static void RemoveAds();
    static bool IsInterstitialReady();
    /// ACTION_VOID_SHOW_INTERSTITIAL shows the loaded interstitial;
    /// ACTION_VOID_CONFIRM_QUIT (the back key) asks the player whether to quit.
    static void CallAction_Void(ActionVoid action, std::string_view argument);
    static bool IsGetFreeRewardVideoReady(RewardVideoRequest request, std::string_view placement);
    /// Plays a video tagged with `getFreeLockKey`.
    static void PlayGetFreeRewardVideo(std::string_view getFreeLockKey, EarnedFlag earned);
    /// True once the video tagged with `getFreeLockKey` has earned its reward.
    static bool IsGetFreeUnlocked(std::string_view getFreeLockKey);

    /// What the adverts service knows of the player's consent. On the desktop the
    /// region comes from --consent-region or consent.ini in the data folder; with
    /// neither it answers HAS_USER_CONSENT.
    static GDPRConsentStatus GetGDPRAdsConsent();
    /// Sets the answer of GetGDPRAdsConsent where the platform leaves it to the game
    /// (desktop options).
    static void SetGDPRAdsConsentStatus(GDPRConsentStatus status);
    /// Passes the advertising consent on to the adverts service.
    static void setGDPRAdsConsent(bool consent);
    /// The last consent passed on, if any.
    static std::optional<bool> GDPRAdsConsent();

    /// Asks for permission to post reminders.
    static void RegisterNotification();
    static void ClearAllLocalNotifications();
    /// Schedules the reminders of the next day, of days 3, 5 and 7, and of days 4, 6
    /// and 8; a text may hold variants separated by "|||".
    static void AddCommonLocalNotifications(std::string_view morrowMsg, std::string_view day357Msg,
                                            std::string_view day468Msg);

    /// A stable identifier of this installation whose last six characters are
    /// hexadecimal (on the desktop: kept in the file "device-id" beside the saved
    /// preferences).
    static std::string GetDeviceUID();
    /// The operating system and its version.
    static std::string GetDeviceOSFullname();
    /// The device's make and model.
    static std::string GetDerurerOZStyleDeviceType();
    /// Where this build was distributed ("desktop").
    static std::string GetChannelName();
    /// The family of device ("Desktop", or a phone model).
    static std::string GetDeviceType();

    /// Any usable network connection (on the desktop, a default route through an up
    /// interface; nothing is sent).
    static bool IsNetworkAvailable();
    /// A usable connection over a wireless interface.
    static bool IsWifiNetworkAvailable();
    /// Makes both network questions answer false, as if the machine were offline
    /// (the command line's --offline).
    static void SetForcedOffline(bool offline);

    /// The system share sheet with a picture and a text.
    static void SharePhoto(std::string_view imagePath, std::string_view text, std::string_view subject);
    /// The platform's rate-this-app prompt for the store page at `rateUrl`.
    static void FirstTimeRating(std::string_view title, std::string_view message, std::string_view rateUrl);
    /// The game's page in the store, at its web address.
    static void OpenURL(std::string_view storeUrl);
    /// A haptic tick: 1 light (buttons, the launch), 2 a knock (collisions), 3 a jolt
    /// (explosions). On the desktop a connected gamepad rumbles; without one nothing
    /// happens.
    static void PlayUIImpactFeedback(int intensity);

    /// Uninstalls the platform (back to the offline stand-in) and ends every
    /// subscription to the events.
    static void ResetForTests();
};

}  // namespace tw::game
