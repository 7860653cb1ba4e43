#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClipLoader.h"

namespace tw {

class GameObject;
class PropertyReader;
struct AnimationTrack;

/// Plays named clips (see AnimationClip) on its object and the objects below it, one
/// at a time. Templates give the clips by file name, inline, or both:
///
///   { "type": "Animation", "clips": ["UIBtn_Click_ScaleBounce", "UI_PopIn"],
///     "playAutomatically": "UI_PopIn", "clock": "Unscaled" }
///
///   animation.Play("UIBtn_Click_ScaleBounce");              // from the start, even if playing
///   Invoke("Close", animation.Length("UI_FadeOut"), ..., Clock::Unscaled);
///
/// A clip is sampled by the time since Play on its clock, never by adding up frame
/// times, so its pose does not drift with the frame rate; a once clip ends exactly on
/// its last keys. The clock is unscaled time unless "clock" is "Game": menus move
/// while a level is stopped at time scale 0, and a widget over the play field can
/// follow the game instead.
///
/// Events go to the AnimationEventReceiver components of this object, once per pass:
/// a frame that jumps over an event's time still raises it, and a looping clip raises
/// it again on every loop (a ping-pong clip once at each turn). A receiver may Play or
/// Stop from inside its event.
///
/// A track naming an object that is not there, or one without what the property moves
/// (no RectTransform for a position, no Graphic for a colour), is reported once and
/// skipped. A clip that ends, is stopped or is replaced by another leaves a once clip's
/// properties at its last keys and a looping clip's where they are. Disabling the
/// component stops the clip.
class Animation : public Component {
    TW_COMPONENT(Animation)
public:
    enum class Timing { Unscaled, Game };

    template <class Field>
    static void ListFields(Field& field) {
        field("clips", &Animation::m_clipFiles);
        field("inlineClips", &Animation::m_inlineClips);
        field("playAutomatically", &Animation::m_playAutomatically);
        field("clock", &Animation::m_timing);
    }

    /// Plays `name` from its start, ending whatever played before; an unknown name is
    /// logged and changes nothing. The clip's first pose is applied at once.
    void Play(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return m_playing != nullptr; }
    /// The clip's length in seconds, for work that waits for it; 0 for an unknown name.
    float Length(std::string_view name) const;
    /// How far the playing clip is, as a share of its length (0 when none plays).
    float normalizedTime() const;
    /// Applies `name`'s pose at `seconds` into the clip (wrapped as the clip wraps)
    /// without raising events or changing what plays.
    void Sample(std::string_view name, float seconds);

    /// The clip played as `name`, inline clips first; nullptr when there is none.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    /// Adds a clip for widgets built in code; copies of the widget carry it.
    void AddClip(std::string name, std::shared_ptr<const AnimationClip> clip);

    Timing timing() const { return m_timing; }
    /// Switching clocks while a clip plays keeps its place in the clip.
    void SetTiming(Timing timing);
    const std::string& playAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(std::string name) { m_playAutomatically = std::move(name); }

    /// Plays the "playAutomatically" clip, if it names one.
    void Start() override;
    /// Every frame, at any time scale: applies the pose and raises the events that fell
    /// due. Not called while disabled or inactive.
    void Update() override;
    void OnDisable() override;

private:
    /// A track and what it moves; the target is empty once it has been destroyed.
    struct Binding {
        const AnimationTrack* track = nullptr;
        Handle<GameObject> object;
        Handle<Component> target;  ///< RectTransform, Graphic or CanvasGroup; none for the Transform
    };

    double Now() const;
    std::vector<Binding> Bind(const AnimationClip& clip, std::string_view name);
    static void Apply(const std::vector<Binding>& bindings, float localTime);
    /// Raises the events due after `from` up to `to` seconds of playing; stops early
    /// when a receiver starts or stops a clip.
    void RaiseEvents(const AnimationClip& clip, double from, double to);
    void Report(const AnimationTrack& track, std::string_view name, const std::string& problem);

    AnimationClipFiles m_clipFiles;
    InlineAnimationClips m_inlineClips;
    std::string m_playAutomatically;
    Timing m_timing = Timing::Unscaled;

    std::shared_ptr<const AnimationClip> m_playing;
    std::string m_playingName;
    std::vector<Binding> m_bindings;
    double m_startTime = 0.0;
    /// Events up to this many seconds of playing have been raised.
    double m_raisedUntil = 0.0;
    /// Moves on with every Play and Stop, so event raising sees that a receiver changed the clip.
    uint64_t m_playCount = 0;
    std::set<const AnimationTrack*> m_reportedTracks;
};

void ReadField(const PropertyReader& properties, std::string_view key, Animation::Timing& timing);

}  // namespace tw
