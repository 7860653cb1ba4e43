/*
 * Reports gameplay and session events to the tracking service over HTTP. Track checks its
 * arguments and TrackBMEvent builds the body, which is either posted at once or handed to
 * BMBrokenNetworkLog when nothing can go out. That log later posts through PostForLog and is told
 * the result by id. One helper object owns the HTTP client and its pump, while settings and the
 * client factory live in static state. Pause, resume and a one-second tick derive session lengths
 * and numbers from wall-clock times kept in a field and in preferences.
 */
#include "game/analytics/BrightmoorHelper.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/analytics/AbTest.h"
#include "game/analytics/BMBrokenNetworkLog.h"
#include "game/analytics/BrightmoorDocument.h"
#include "game/analytics/CatalogueEventForwarding.h"
#include "game/analytics/DeviceDescription.h"
#include "game/analytics/HttpPump.h"
#include "game/analytics/TrackingFacts.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"
#include "platform/desktop/CurlHttpClient.h"

namespace tw::game {

namespace {

constexpr std::string_view kInstalledKey = "_BM_INSTALL";
constexpr std::string_view kSessionIndexKey = "SessionIndex";
constexpr std::string_view kSessionOverKey = "SessionOver";
constexpr std::string_view kTrackPath = "/track.do";

// Settings and factory sit outside the helper, so they can be given before Init creates it.
struct HelperState {
    tw::Handle<BrightmoorHelper> instance;
    TrackingSettings settings;
    BrightmoorHelper::HttpClientFactory factory;
};

HelperState& State() {
    static HelperState state;
    return state;
}

std::unique_ptr<platform::HttpClient> MakeClient() {
    // Asked once per helper, from Awake, so a factory set after that does not replace the client
    // in use.
    if (State().factory) return State().factory();
    return std::make_unique<platform::CurlHttpClient>();
}

// The signature uses the AppKey current at this moment and covers exactly this body.
platform::HttpHeaders HeadersFor(const std::string& body) {
    return {{"Content-Type", "application/json"}, {"sign", BrightmoorSign(body, BrightmoorHelper::AppKey)}};
}

std::string TrackUrl() { return State().settings.endpoint + std::string(kTrackPath); }

std::int64_t ToUnixSeconds(WallClock::TimePoint instant) {
    return std::chrono::duration_cast<std::chrono::seconds>(instant.time_since_epoch()).count();
}

}  // namespace

BrightmoorHelper* BrightmoorHelper::Instance() { return State().instance.Get(); }

void BrightmoorHelper::SetHttpClientFactory(HttpClientFactory factory) { State().factory = std::move(factory); }

void BrightmoorHelper::Configure(TrackingSettings settings) { State().settings = std::move(settings); }

const TrackingSettings& BrightmoorHelper::Settings() { return State().settings; }

void BrightmoorHelper::ResetForTests() {
    AppID.clear();
    AppKey.clear();
    State() = {};
}

void BrightmoorHelper::Init(std::string_view appId, std::string_view appKey) {
    // Taken on every call, even when the helper already exists: a second Init changes the id and
    // key but creates no second object.
    AppID = appId;
    AppKey = appKey;
    if (Instance()) return;
    World& world = Runtime::Current().world();
    GameObject& object = world.CreateObject(std::string(kObjectName));
    world.DontDestroyOnLoad(object);
    State().instance = object.AddComponent<BrightmoorHelper>();
}

BrightmoorHelper::BrightmoorHelper() = default;

BrightmoorHelper::~BrightmoorHelper() {
    // OnDestroy normally resets the pump first, so this covers a helper destroyed without it. The
    // runtime may already be gone by then, hence the second test.
    if (m_Pump && Runtime::HasCurrent()) Runtime::Current().RemoveSystem(*m_Pump);
}

void BrightmoorHelper::Awake() {
    sessionStartTime = WallClock::Now();
    // The client has to exist before the pump, which is built on a reference to it, and before the
    // log's callbacks, which post through it.
    m_Http = MakeClient();
    m_Pump = std::make_unique<HttpPump>(*m_Http);
    runtime().AddSystem(*m_Pump);
    // A queued entry is signed afresh; a repeat keeps the headers it failed with.
    BMBrokenNetworkLog::Init(
        gameObject(),
        [this](BMBrokenNetworkLog::PostId post, const std::string& json) { PostForLog(post, json, HeadersFor(json)); },
        [this](BMBrokenNetworkLog::PostId post, const std::string& body, const platform::HttpHeaders& headers) {
            PostForLog(post, body, headers);
        });
    BMBrokenNetworkLog::SetNetworkCheck([this] { return CanSend(); });
    m_CatalogueEvents = ForwardCatalogueEvents();
}

void BrightmoorHelper::Start() {
    if (PlayerPrefs::GetInt(kInstalledKey, 0) == 0) {
        // The mark must be set before LoginInit reads it below, or a new installation would be
        // treated as not taking part.
        AbTest::InstallInit();
        PlayerPrefs::SetInt(kInstalledKey, 1);
        // Stored before the events are sent, so a run that ends right here does not report the
        // installation again at the next start.
        PlayerPrefs::Save();
        Track("install", InstallParameters());
        Track("deviceinfo", DeviceInfoParameters());
        SendInstallRequest();
    }
    AbTest::LoginInit();
    InvokeRepeating(
        "OnTickBySecond", 1.0f, 1.0f, [this] { OnTickBySecond(); }, Clock::Real);
}

void BrightmoorHelper::OnDestroy() {
    m_CatalogueEvents.clear();
    // One origin's requests go one at a time, so the last events of a run may still
    // be behind others: they get a moment to arrive, and what does not answer in it
    // is kept for the next start rather than lost with the client.
    if (m_Http) m_Http->Drain(kExitWait);
    // Completions that ran during the wait removed their own bodies from the list, so what is left
    // has had no answer.
    for (std::string& body : m_LivePosts) BMBrokenNetworkLog::AddNewLog(std::move(body));
    m_LivePosts.clear();
    BMBrokenNetworkLog::Save();
    // The runtime has to let go of the pump before it is destroyed on the next line.
    if (m_Pump) runtime().RemoveSystem(*m_Pump);
    m_Pump.reset();
}

void BrightmoorHelper::Track(std::string_view eventName, const std::vector<TrackValue>& params) {
    if (!Instance()) {
        Log::Warning(kNotInitialisedWarning);
        return;
    }
    if (params.size() > kMostParameters) {
        // The event is dropped whole rather than cut to the permitted number of values.
        Log::Warning(kTooManyParametersWarning);
        return;
    }
    TrackBMEvent(eventName, params);
}

void BrightmoorHelper::TrackADS(std::string_view eventName, int actionID, int originID, ADS_FAILED failed) {
    // These become "v1" to "v4". An advert that did show has ADS_FAILED::None, so its "v3" is an
    // empty text.
    Track(eventName, {actionID, originID, NameOf(failed), NetworkKind()});
}

std::string BrightmoorHelper::NetworkKind() {
    if (QXUtils::IsWifiNetworkAvailable()) return "ReachableViaLocalAreaNetwork";
    return QXUtils::IsNetworkAvailable() ? "ReachableViaCarrierDataNetwork" : "NotReachable";
}

void BrightmoorHelper::TrackBMEvent(std::string_view eventName, const std::vector<TrackValue>& params) {
    BrightmoorHelper* helper = Instance();
    if (!helper) return;
    // The event is complete before the sending check, so one that waits in the queue keeps the
    // time, level and version of the moment it happened.
    BrightmoorEvent event;
    event.appId = AppID;
    event.deviceId = TrackedDeviceId();
    event.version = APP_VERSION;
    event.configurationVersion = TrackedConfigurationVersion(APP_VERSION);
    event.action = eventName;
    event.level = TrackedLevelNumber(eventName);
    event.unixSeconds = WallClock::UnixSeconds();
    event.values = params;
    std::string body = BrightmoorBody(event);
    if (!helper->CanSend()) {
        BMBrokenNetworkLog::AddNewLog(std::move(body));
        return;
    }
    helper->PostLive(std::move(body));
}

bool BrightmoorHelper::CanSend() const {
    // The client is tested first because the later conditions use it. Without an endpoint this
    // stays false, so events collect in the log instead of being posted.
    return m_Http && !State().settings.endpoint.empty() && m_Http->pendingRequests() < kMostRequestsInFlight &&
           QXUtils::IsNetworkAvailable();
}

void BrightmoorHelper::PostLive(std::string body) {
    // Listed before the post starts, so a completion that comes at once finds it and OnDestroy can
    // rescue it if no answer arrives.
    m_LivePosts.push_back(body);
    const platform::HttpHeaders headers = HeadersFor(body);
    // The client, and with it every completion, goes with this helper.
    m_Http->Post(TrackUrl(), headers, body, [this, body, headers](const platform::HttpOutcome& outcome) {
        // Two live posts may hold the same text. Each completion removes one copy, so the number
        // left still matches the posts without an answer.
        const auto live = std::find(m_LivePosts.begin(), m_LivePosts.end(), body);
        if (live != m_LivePosts.end()) m_LivePosts.erase(live);
        if (!outcome.succeeded()) {
            Log::Debug("BM error is :" + outcome.error);
            // The headers go along so the repeat can use the same signature. The log decides
            // whether to repeat or drop the event.
            BMBrokenNetworkLog::AddNewLog(outcome.error, body, headers);
            return;
        }
        Log::Debug("BM request successed");
    });
}

void BrightmoorHelper::PostForLog(std::uint64_t post, const std::string& body, const platform::HttpHeaders& headers) {
    // Captures the id alone and answers through a static function, so the completion does not
    // depend on the entry still being queued.
    m_Http->Post(TrackUrl(), headers, body, [post](const platform::HttpOutcome& outcome) {
        if (outcome.succeeded())
            Log::Debug("BM request successed");
        else
            Log::Debug("BM error is :" + outcome.error);
        BMBrokenNetworkLog::Answered(post, outcome.error);
    });
}

void BrightmoorHelper::SendInstallRequest() {
    const std::string& domestic = State().settings.domesticEndpoint;
    if (domestic.empty() || !QXUtils::IsNetworkAvailable()) {
        Log::Debug("BM Get Method Error is no domestic endpoint or no network");
        return;
    }
    const std::string pathAndQuery = InstallPathAndQuery(AppID);
    // The signature covers the path and query but not the host. The result is only logged, and
    // this request does not enter the resend queue.
    m_Http->Get(domestic + pathAndQuery, {{"sign", BrightmoorSign(pathAndQuery, AppKey)}},
                [](const platform::HttpOutcome& outcome) {
                    if (outcome.succeeded())
                        Log::Debug("BM Get Method succeeds.");
                    else
                        Log::Debug("BM Get Method Error is " + outcome.error);
                });
}

double BrightmoorHelper::SessionSeconds() const {
    return std::chrono::duration<double>(WallClock::Now() - sessionStartTime).count();
}

void BrightmoorHelper::OnApplicationPause(bool paused) {
    if (paused)
        SessionPause();
    else
        SessionResume();
}

void BrightmoorHelper::SessionPause() {
    // Sent before the session record, and both measure from the same sessionStartTime, which
    // pausing leaves unchanged.
    Track("background", {SessionSeconds(), GameData::GetBMBackgroundPlay()});
    SendSessionRecord(true);
}

void BrightmoorHelper::SendSessionRecord(bool storeSessionOver) {
    if (storeSessionOver) PlayerPrefs::SetInt(kSessionOverKey, static_cast<std::int32_t>(WallClock::UnixSeconds()));
    // The fraction is cut off: 12.7 seconds are reported as 12, while 0.9 seconds, or a negative
    // length after the clock was set back, give no record.
    const auto wholeSeconds = static_cast<long long>(SessionSeconds());
    if (wholeSeconds > 0) Track("sessionRecord", {wholeSeconds, PlayerPrefs::GetInt(kSessionIndexKey, 0)});
}

void BrightmoorHelper::SessionResume() {
    Track("login", {});
    // Restarted on every resume, so time spent in the background does not count towards the next
    // session length.
    sessionStartTime = WallClock::Now();
    const std::int64_t start = ToUnixSeconds(sessionStartTime);
    const std::int64_t over = PlayerPrefs::GetInt(kSessionOverKey, 0);
    // With a stored end of 1000, a resume from 1000 up to 1000 plus the threshold keeps the
    // session number. A later one starts a new session, and so does 999, where the clock has gone
    // backwards.
    if (start < over || start > over + SESSION_INTERUPTION_THRESHOLD) {
        PlayerPrefs::SetInt(kSessionIndexKey, PlayerPrefs::GetInt(kSessionIndexKey, 0) + 1);
        PlayerPrefs::Save();
    }
    GameData::AddBMBackgroundPlay(true);
}

void BrightmoorHelper::OnTickBySecond() {
    const DateTime local = WallClock::LocalNow();
    // Packs local date and second of day into one number. The factor 100000 leaves room for the
    // 86400 seconds of a day: 5 March 2024, 01:02:03 gives 2024030503723.
    const std::int64_t tickedSecond =
        ((static_cast<std::int64_t>(local.year) * 100 + local.month) * 100 + local.day) * 100000 + local.hour * 3600 +
        local.minute * 60 + local.second;
    // Two ticks can fall within the same clock second. Without this test, midnight could send
    // "login" twice and raise the session number by two.
    if (tickedSecond == m_LastTickedSecond) return;
    m_LastTickedSecond = tickedSecond;
    if (local.hour == 23 && local.minute == 59 && local.second == 59) {
        Track("background", {SessionSeconds(), GameData::GetBMBackgroundPlay()});
        // Closes the day's record while the game goes on running, so no session end is stored.
        SendSessionRecord(false);
    } else if (local.hour == 0 && local.minute == 0 && local.second == 0) {
        Track("login", {});
        GameData::SetLogin();
        // Midnight starts a new session without looking at the threshold, and its length counts
        // from here, so the time already reported at 23:59:59 is not counted again.
        sessionStartTime = WallClock::Now();
        PlayerPrefs::SetInt(kSessionIndexKey, PlayerPrefs::GetInt(kSessionIndexKey, 0) + 1);
        PlayerPrefs::Save();
    }
}

}  // namespace tw::game
