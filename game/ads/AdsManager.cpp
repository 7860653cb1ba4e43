/*
 * Gates advert requests, passes the accepted ones to the bridge and turns the bridge's events into
 * tracking records and caller callbacks. A request stores its placement and handlers in static
 * state; the start, close and click events carry no placement, so they read it back from there.
 * Awake must have subscribed before those events can arrive here. Interstitial starts and closes
 * also stamp the time that the next request's cool-down is measured from.
 */
#include "game/ads/AdsManager.h"

#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/analytics/AdsTrackingSeam.h"
#include "game/analytics/EventTrackingHelper.h"
#include "game/localization/LocalizationSetting.h"
#include "game/progress/GameData.h"
#include "game/sound/Common.h"
#include "game/ui/UIManager.h"

namespace tw::game {

namespace {

// Float precision is enough for a ten-second cool-down: even after 131072 seconds, about 36 hours,
// neighbouring values are 1/64 s apart.
float Now() { return static_cast<float>(Time::realtimeSinceStartup()); }

/// The shortest text that reads back as `seconds`.
std::string Text(float seconds) {
    // The longest shortest-form float fits well within 32 characters, so the error code is not
    // checked. to_chars writes no terminator; result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}

std::string Text(bool value) { return value ? "True" : "False"; }

// The kind goes out as its name but the action as its number: a refused interstitial from GameFail
// is sent as "interstitial", 3, 7 and the reason.
void Track(EAdsType kind, EActionType action, int origin, ADS_FAILED failure) {
    AdsTrackingSeam::TrackADS(NameOf(kind), static_cast<int>(action), origin, failure);
}

/// Takes the handler out before running it, so that a request made from inside it
/// keeps its own handler.
template <class Callback, class... Args>
void RunOnce(Callback& handler, Args... args) {
    Callback taken = std::exchange(handler, nullptr);
    // Calling an empty std::function throws, and handlers are optional.
    if (taken) taken(args...);
}

/// Without a window root (a tool's run) there is nowhere to show it.
void ShowTip(std::string_view localizationId) {
    if (UIManager::Instance) {
        UIManager::Instance->CreatFloatingTips(LocalizationSetting::Instance().GetString(localizationId));
    }
}

std::string InterstitialLine(std::string_view step) {
    return "$$$$$===" + std::string(step) + "= " + std::string(NameOf(AdsManager::m_InsertType)) + "===" + Text(Now()) +
           "==Time_Last_InsertAds=" + Text(AdsManager::Time_Last_InsertAds);
}

}  // namespace

void AdsManager::Awake() {
    m_InterstitialStart = QXUtils::onInterstitialStart.Subscribe([] { OnInserAdsStart(); });
    m_InterstitialStop = QXUtils::onInterstitialStop.Subscribe([] { OnInserAdsClose(); });
    m_RewardStart = QXUtils::OnGetFreeRewardVideoStart.Subscribe(
        [](const std::string& key, bool rewarded) { OnRewardAdsStart(key, rewarded); });
    m_RewardClose = QXUtils::OnGetFreeRewardVideoClose.Subscribe(
        [](const std::string& key, bool rewarded) { OnRewardAdsClose(key, rewarded); });
    m_AdsClick = QXUtils::onAdsClick.Subscribe([](QXUtils::AdsKind action) { OnAdsClick(action); });
}

bool AdsManager::ShowInsertAds(EInserType type, Handler onInsertStart, Handler onInsertClose) {
    // Leaves before any state changes: level index 4 is refused without a tracking record and the
    // previous request's handlers stay in place, while 5 goes on.
    if (GameData::GetLevelIndex() < kFirstInterstitialLevel) return false;
    // Stored ahead of the checks below, so a request refused by them has still replaced the
    // earlier placement and handlers. A refusal runs neither handler; the caller learns of it from
    // the return value.
    m_InsertType = type;
    InsertStartHandle = std::move(onInsertStart);
    InsertCloseHandle = std::move(onInsertClose);

    const int origin = static_cast<int>(type);
    // Without both consents the cool-down is waived.
    const float elapsed = Now() - Time_Last_InsertAds;
    // With both consents and a last stamp of 100, a request at 106 is refused (6 < 10) and one at
    // 110 passes. The stamp starts at 0, so the first ten seconds after start-up count as
    // cool-down too.
    if (elapsed < ADS_CD_INSERT && GameData::GetGDPR_ADS() && GameData::GetGDPR_Analytics()) {
        Track(EAdsType::interstitial, EActionType::Fail, origin, ADS_FAILED::Cooldown);
        return false;
    }
    if (!QXUtils::IsNetworkAvailable()) {
        Track(EAdsType::interstitial, EActionType::Fail, origin, ADS_FAILED::NetworkNotReachable);
        return false;
    }
    Log::Debug(InterstitialLine("ShowInsertAds"));
    Common::ShowInterstitial();
    return true;
}

bool AdsManager::ShowRewardAds(ERewardVideoType type, Handler onRewardStart, CloseHandler onRewardClose,
                               Handler onOpenMsg, Handler) {
    m_RewardVideoType = type;
    RewardStartHandle = std::move(onRewardStart);
    RewardCloseHandle = std::move(onRewardClose);

    // Taken before onOpenMsg can run: a request made inside that callback would change
    // m_RewardVideoType, and the failure must be put down to this placement.
    const int origin = static_cast<int>(type);
    if (!QXUtils::IsNetworkAvailable()) {
        if (onOpenMsg) onOpenMsg();
        ShowTip("1030");
        Track(EAdsType::rewardedVideo, EActionType::Fail, origin, ADS_FAILED::NetworkNotReachable);
        return false;
    }
    // Checked after the network, so being offline is reported as NetworkNotReachable and not as
    // NotReady.
    if (!QXUtils::IsGetFreeRewardVideoReady(QXUtils::RewardVideoRequest::CheckOnly, "")) {
        if (onOpenMsg) onOpenMsg();
        ShowTip("1032");
        Track(EAdsType::rewardedVideo, EActionType::Fail, origin, ADS_FAILED::NotReady);
        return false;
    }
    QXUtils::PlayGetFreeRewardVideo(NameOf(type), QXUtils::EarnedFlag::Clear);
    return true;
}

void AdsManager::OnInserAdsStart() {
    // Reported before the handler runs, because a new request from inside it would overwrite
    // m_InsertType.
    Track(EAdsType::interstitial, EActionType::Play, static_cast<int>(m_InsertType), ADS_FAILED::None);
    Log::Debug(InterstitialLine("OnInserAdsStart"));
    RunOnce(InsertStartHandle);
    Time_Last_InsertAds = Now();
}

void AdsManager::OnInserAdsClose() {
    Track(EAdsType::interstitial, EActionType::Finish, static_cast<int>(m_InsertType), ADS_FAILED::None);
    // Logged before the stamp moves, so the line shows the time of the previous start or close.
    Log::Debug(InterstitialLine("OnInserAdsClose"));
    RunOnce(InsertCloseHandle);
    // Stamped again so that the cool-down counts from the close: an advert running from 100 to 130
    // holds back the next until 140. A request made inside the close handler is still measured
    // against the older stamp.
    Time_Last_InsertAds = Now();
}

void AdsManager::OnRewardAdsStart(const std::string&, bool) {
    Track(EAdsType::rewardedVideo, EActionType::Play, static_cast<int>(m_RewardVideoType), ADS_FAILED::None);
    GameData::Track_AF_WatchVideoTimes();
    RunOnce(RewardStartHandle);
    Log::Debug("$$$$$===OnRewardAdsStart: " + Text(Now()) + "===" + Text(Time_Last_InsertAds));
}

void AdsManager::OnRewardAdsClose(const std::string& getFreeLockKey, bool) {
    const bool success = QXUtils::IsGetFreeUnlocked(getFreeLockKey);
    const int origin = static_cast<int>(m_RewardVideoType);
    if (success) {
        Track(EAdsType::rewardedVideo, EActionType::Finish, origin, ADS_FAILED::None);
    } else {
        // Any close without an unlocked reward is reported as UserCancel, whatever ended the
        // video.
        Track(EAdsType::rewardedVideo, EActionType::Fail, origin, ADS_FAILED::UserCancel);
    }
    // Runs on failure as well, with false. Rewarded videos leave Time_Last_InsertAds alone, so
    // watching one does not delay an interstitial.
    RunOnce(RewardCloseHandle, success);
    Log::Debug("$$$$$===OnRewardAdsClose: " + getFreeLockKey + "===" + Text(success) + Text(Now()) +
               "===" + Text(Time_Last_InsertAds));
}

void AdsManager::OnAdsClick(QXUtils::AdsKind action) {
    Log::Debug("$$$$$===OnAdsClick: " + std::to_string(static_cast<int>(action)));
    switch (action) {
        case QXUtils::AdsKind::Banner:
            Track(EAdsType::banner, EActionType::Click, 1, ADS_FAILED::None);
            EventTrackingHelper::TrackEvent("click banner");
            break;
        case QXUtils::AdsKind::Interstitial:
            // The placement outlives the close, so a late click is still put down to the last
            // request.
            Track(EAdsType::interstitial, EActionType::Click, static_cast<int>(m_InsertType), ADS_FAILED::None);
            EventTrackingHelper::TrackEvent("click inter");
            break;
        case QXUtils::AdsKind::RewardVideo:
            Track(EAdsType::rewardedVideo, EActionType::Click, static_cast<int>(m_RewardVideoType), ADS_FAILED::None);
            EventTrackingHelper::TrackEvent("click rewarded");
            break;
        default:
            // Any other kind the platform may add is logged and nothing more.
            break;
    }
}

// Subscriptions made in Awake stay active. The clock is not reset either, so with both consents a
// request soon after process start still meets the cool-down.
void AdsManager::ResetForTests() {
    ShowAdsOnSceneLoaded = false;
    m_InsertType = {};
    Time_Last_InsertAds = 0.0f;
    m_RewardVideoType = {};
    RewardStartHandle = nullptr;
    RewardCloseHandle = nullptr;
    InsertStartHandle = nullptr;
    InsertCloseHandle = nullptr;
    AdsTrackingSeam::ClearLoggedRecords();
    Common::ResetAdsForTests();
}

}  // namespace tw::game
