/*
 * Writes advert impressions, per-user figures and play-time reports to a local log, and counts
 * play time. An impression from the bridge's event is joined into one delimited text by
 * ImpressionText, then split again by TrackVantorAdEvent into named fields. The tracking calls are
 * static and share one log, so they work without a tracker, but only the instance that subscribed
 * in Awake feeds impressions in by itself.
 */
#include "game/analytics/VantorAdTracker.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/analytics/LocalEventLog.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

namespace {

constexpr const char* kImpressionEvent = "ad_impression";
constexpr const char* kImpressionPerUserEvent = "ad_ipu";
constexpr const char* kValueParameter = "value";

LocalEventLog& Delivered() {
    static LocalEventLog log{VantorAdTracker::kLogFileName};
    return log;
}

const char* AdvertTypeName(platform::AdsKind kind) {
    switch (kind) {
        case platform::AdsKind::Banner: return "banner";
        case platform::AdsKind::Interstitial: return "interstitial";
        case platform::AdsKind::RewardVideo: return "rewardedVideo";
    }
    // Reached only by a value outside the cases above.
    return "unknown";
}

std::string Decimal(double value) {
    char text[32];
    // Keeps six significant digits: 12.3456789 becomes "12.3457".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

VantorAdTracker* VantorAdTracker::Instance = nullptr;

void VantorAdTracker::Init() {
    if (Instance) return;
    GameObject& object = Runtime::Current().world().CreateObject(kObjectName);
    DontDestroyOnLoad(object);
    Instance = &object.AddComponent<VantorAdTracker>();
}

void VantorAdTracker::TrackVantorAdEvent(std::string_view param) {
    // The order must match the one in which ImpressionText joins its parts, since fields are
    // matched by position alone.
    static constexpr std::array<std::string_view, 7> kFieldNames = {
        SceneIdParam, SceneDespParam, AdTypeParam, AdEcpmParam, AdSdkNetworkParam, AdUnitIdParam, AdLabelParam};
    EventParameters fields;
    std::string_view rest = param;
    for (std::string_view name : kFieldNames) {
        // For "1###Default###banner" this fills the scene id, description and type, then finds no
        // delimiter and stops, leaving the other four names out. With no delimiter the whole rest
        // is the field; text after a seventh delimiter is dropped.
        const size_t end = rest.find(delimeter[0]);
        fields[std::string(name)] = std::string(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + delimeter[0].size());
    }
    Delivered().Append(kImpressionEvent, fields);
}

void VantorAdTracker::TrackVantorAdIPUEvent(std::string_view param) {
    Delivered().Append(kImpressionPerUserEvent, EventParameters{{kValueParameter, std::string(param)}});
}

void VantorAdTracker::TrackVantorPlayTimeEvent(float time) {
    Delivered().Append(PlayTimeEventName, EventParameters{{std::string(PlayTimeParam), Decimal(time)}});
}

std::string VantorAdTracker::ImpressionText(const platform::AdvertImpression& impression) const {
    const std::string separator(delimeter[0]);
    return std::to_string(m_sceneId) + separator + m_sceneDesp + separator + AdvertTypeName(impression.kind) +
           separator + Decimal(impression.ecpm) + separator + impression.network + separator + impression.unitId +
           separator + impression.label;
}

VantorAdTracker::~VantorAdTracker() {
    // A world torn down whole runs no OnDestroy; the instance must not outlive it.
    if (Instance == this) Instance = nullptr;
}

void VantorAdTracker::Awake() {
    // A second tracker would report every impression twice; it stays inert.
    if (Instance && Instance != this) return;
    // Covers a tracker that was added without Init.
    Instance = this;
    // The callback captures this object, so the subscription is kept as a member alongside it.
    m_impressions = QXUtils::onAdvertImpression.Subscribe(
        [this](const platform::AdvertImpression& impression) { TrackVantorAdEvent(ImpressionText(impression)); });
}

void VantorAdTracker::Start() { Log::Debug("Vantor Ad Tracker Start."); }

void VantorAdTracker::Update() {
    m_playingTime += Time::unscaledDeltaTime();
    // Subtracting instead of zeroing carries the overshoot into the next slice: 30.02 leaves about
    // 0.02.
    if (m_playingTime >= kPlayTimeSliceSeconds) m_playingTime -= kPlayTimeSliceSeconds;
}

void VantorAdTracker::OnApplicationPause(bool paused) {
    if (paused) m_playingTime = 0.0f;
}

void VantorAdTracker::OnDestroy() {
    // The check keeps an inert second tracker from clearing the active one's pointer.
    if (Instance == this) Instance = nullptr;
}

}  // namespace tw::game
