#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ads/AdsTypes.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

/// Decides when an interstitial may show, runs every rewarded-video request and
/// reports each advert action to the tracking services. One sits on the application
/// object; its state is static, so screens call it without holding it.
class AdsManager : public tw::Behaviour {
    TW_COMPONENT(AdsManager)

public:
    using Handler = std::function<void()>;
    using CloseHandler = std::function<void(bool success)>;

    static inline bool ShowAdsOnSceneLoaded = false;
    /// The placement of the last interstitial request; reports are put down to it.
    static inline EInserType m_InsertType{};
    /// Real time since start-up at which the last interstitial started or closed.
    static inline float Time_Last_InsertAds = 0.0f;
    /// Seconds an interstitial waits after the last one started or closed.
    static constexpr float ADS_CD_INSERT = 10.0f;
    static constexpr float ADS_CD_INSERT_BACK = 300.0f;
    /// The placement of the last rewarded-video request; reports are put down to it.
    static inline ERewardVideoType m_RewardVideoType{};
    // The caller's handlers, each cleared once it has run; a new request replaces those
    // of an earlier one that never reported.
    static inline Handler RewardStartHandle;
    static inline CloseHandler RewardCloseHandle;
    static inline Handler InsertStartHandle;
    static inline Handler InsertCloseHandle;

    /// Saved level index below this: no interstitial at all.
    static constexpr int kFirstInterstitialLevel = 5;

    /// Listens to the bridge's advert reports.
    void Awake() override;

    /// True when the interstitial was asked of the bridge, even if none was loaded.
    static bool ShowInsertAds(EInserType type, Handler onInsertStart = {}, Handler onInsertClose = {});
    /// True when the video was asked to play. `onRewardClose(success)` is the caller's
    /// reward decision; `onOpenMsg` runs when no video can be shown; `onCoseMsg` never
    /// runs.
    static bool ShowRewardAds(ERewardVideoType type, Handler onRewardStart, CloseHandler onRewardClose,
                              Handler onOpenMsg = {}, Handler onCoseMsg = {});

    static void OnInserAdsStart();
    static void OnInserAdsClose();
    static void OnRewardAdsStart(const std::string& getFreeLockKey, bool rewarded);
    /// Success is what the bridge says of the key's reward; `rewarded` is not used.
    static void OnRewardAdsClose(const std::string& getFreeLockKey, bool rewarded);
    static void OnAdsClick(QXUtils::AdsKind action);

    /// The static state as a fresh process has it (for tests).
    static void ResetForTests();

private:
    Subscription m_InterstitialStart;
    Subscription m_InterstitialStop;
    Subscription m_RewardStart;
    Subscription m_RewardClose;
    Subscription m_AdsClick;
};

}  // namespace tw::game
