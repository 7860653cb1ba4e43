#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "game/analytics/AdsTrackingSeam.h"
#include "game/analytics/TrackValue.h"
#include "game/analytics/TrackingSettings.h"
#include "platform/HttpClient.h"

namespace tw::game {

class HttpPump;

/// The publisher's tracking client: one signed JSON document per event, posted to
/// the collection endpoint; session statistics; the installation's description.
/// Lives on the persistent object "__Brightmoor__Helper__" that Init creates.
class BrightmoorHelper : public tw::Behaviour {
    TW_COMPONENT(BrightmoorHelper)

public:
    static constexpr std::string_view kObjectName = "__Brightmoor__Helper__";
    static constexpr std::string_view APP_VERSION = "1.1.0";
    static constexpr int SESSION_INTERUPTION_THRESHOLD = 60;
    static constexpr std::size_t kMostParameters = 8;
    /// Requests out or queued in the client at once; beyond them new events wait in
    /// the log, which keeps them across a kill. Against a dead server the client's
    /// queue would otherwise grow by an event a frame.
    static constexpr std::size_t kMostRequestsInFlight = 16;
    /// How long leaving waits for the requests on their way; the rest stay queued.
    static constexpr std::chrono::milliseconds kExitWait{1000};
    static constexpr std::string_view kNotInitialisedWarning =
        "未正确初始化[BrightmoorHelper],请在游戏启动调用BrightmoorHelper.Init!此次操作将不做统计!";
    static constexpr std::string_view kTooManyParametersWarning = "Brightmoor 统计参数不能超过8个!此次操作将不做统计!";

    static inline std::string AppID;
    static inline std::string AppKey;
    /// The client, or null before Init (and after its object is gone).
    static BrightmoorHelper* Instance();

    /// Makes the HTTP client the helper sends through; the desktop's curl client by
    /// default. Tests shorten its timeouts.
    using HttpClientFactory = std::function<std::unique_ptr<platform::HttpClient>()>;
    static void SetHttpClientFactory(HttpClientFactory factory);
    /// Where events go; set before Init. Without an endpoint events stay queued.
    static void Configure(TrackingSettings settings);
    static const TrackingSettings& Settings();

    /// Stores the application id and tracking key and creates the client object
    /// once, kept across scene loads, in the current runtime's world.
    static void Init(std::string_view appId, std::string_view appKey);
    /// Every tracking-service event goes through here. Warns and drops the event
    /// before Init or with more than eight parameters.
    static void Track(std::string_view eventName, const std::vector<TrackValue>& params);
    /// An advert record: action, origin, failure name ("" for none), network kind.
    static void TrackADS(std::string_view eventName, int actionID, int originID, ADS_FAILED failed);
    static void TrackBMEvent(std::string_view eventName, const std::vector<TrackValue>& params);
    static void TriggerAppStartEvent() {}
    static bool IsBrightmoorEnabled() { return true; }
    /// "ReachableViaLocalAreaNetwork", "ReachableViaCarrierDataNetwork" or "NotReachable".
    static std::string NetworkKind();
    /// Forgets the id, key, settings and factory (the object goes with its world).
    static void ResetForTests();

    template <class Field>
    static void ListFields(Field&) {}

    BrightmoorHelper();
    ~BrightmoorHelper() override;

    void Awake() override;
    /// The start-up events, then the tick every second of real time.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    /// Local time the current session started.
    WallClock::TimePoint sessionStartTime;

private:
    bool CanSend() const;
    /// A new event goes out as it is made; the log keeps it only if its post fails.
    void PostLive(std::string body);
    /// A post the log asked for (see BMBrokenNetworkLog::PostId); the answer goes back to it.
    void PostForLog(std::uint64_t post, const std::string& body, const platform::HttpHeaders& headers);
    void SendInstallRequest();
    void SessionPause();
    void SessionResume();
    void SendSessionRecord(bool storeSessionOver);
    void OnTickBySecond();
    double SessionSeconds() const;
    void SubscribeToCatalogueEvents();

    std::unique_ptr<platform::HttpClient> m_Http;
    std::unique_ptr<HttpPump> m_Pump;
    std::vector<tw::Subscription> m_CatalogueEvents;
    /// New events out and not answered yet: the log keeps them if the client goes first.
    std::vector<std::string> m_LivePosts;
    /// The local second the last tick read: a late tick and the next one can read the
    /// same second, and the roll-over must not count twice.
    std::int64_t m_LastTickedSecond = -1;
};

}  // namespace tw::game
