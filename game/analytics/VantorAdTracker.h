#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "platform/AdvertTypes.h"

namespace tw::game {

/// The hook for an advert-revenue analytics service, on its own persistent object.
/// It names the parameters of advert impressions and play-time reports and counts
/// play time in 30-second slices. No such service is connected: the three reporting
/// operations send nothing. On the desktop they append to a local log in the data
/// folder ("vantor-events.jsonl"), which leaves the game unaffected and shows what a
/// service would have been given.
class VantorAdTracker : public Behaviour {
    TW_COMPONENT(VantorAdTracker)

public:
    static constexpr const char* kObjectName = "__VANTOR_AD_TRACKER__";
    static constexpr const char* kLogFileName = "vantor-events.jsonl";
    static constexpr float kPlayTimeSliceSeconds = 30.0f;

    static constexpr std::string_view SceneIdParam = "item_id";
    static constexpr std::string_view SceneDespParam = "description";
    static constexpr std::string_view AdTypeParam = "type";
    static constexpr std::string_view AdEcpmParam = "ecpm";
    static constexpr std::string_view AdSdkNetworkParam = "sdk_name";
    static constexpr std::string_view AdUnitIdParam = "pid";
    static constexpr std::string_view AdLabelParam = "label";
    static constexpr std::string_view PlayTimeEventName = "w_play_time";
    static constexpr std::string_view PlayTimeParam = "time";
    /// Separates the fields of one impression text.
    static constexpr std::array<std::string_view, 1> delimeter = {"###"};

    /// The tracker of this run, or nullptr before Init.
    static VantorAdTracker* Instance;

    /// Creates the tracker's object, kept across scene loads, unless one exists.
    static void Init();

    /// An impression: scene id, description, type, ecpm, network, unit id and label
    /// joined by the delimiter.
    static void TrackVantorAdEvent(std::string_view param);
    /// An impression-per-user figure.
    static void TrackVantorAdIPUEvent(std::string_view param);
    /// A completed play-time slice of `time` seconds.
    static void TrackVantorPlayTimeEvent(float time);

    /// The text TrackVantorAdEvent is given for an advert that appeared in this scene.
    std::string ImpressionText(const platform::AdvertImpression& impression) const;

    int sceneId() const { return m_sceneId; }
    void SetSceneId(int id) { m_sceneId = id; }
    const std::string& sceneDesp() const { return m_sceneDesp; }
    void SetSceneDesp(std::string description) { m_sceneDesp = std::move(description); }
    /// Seconds of unscaled time into the current slice.
    float playingTime() const { return m_playingTime; }

    ~VantorAdTracker() override;
    /// Listens to the advert network's impressions.
    void Awake() override;
    /// Logs that the tracker runs.
    void Start() override;
    /// Counts unscaled time, so play time goes on at time scale 0 (a video over a
    /// level); a completed slice is dropped and nothing is reported for it.
    void Update() override;
    /// A pause starts the slice again.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    int m_sceneId = 1;
    std::string m_sceneDesp = "Default";
    float m_playingTime = 0.0f;
    Subscription m_impressions;
};

}  // namespace tw::game
