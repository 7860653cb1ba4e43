/*
 * Poses an object and those below it from the tracks of a clip, driven by the time since a start
 * stamp. Play looks the clip up, binds its tracks to components and shows the pose at 0; Update
 * then samples those bindings and raises the events that lie between m_raisedUntil and now. A
 * receiver may call Play or Stop in the middle of this, so m_playCount is compared after receivers
 * have run. Sample shares Bind and Apply but leaves the playing state alone.
 */
#include "engine/ui/UiAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/PropertyReader.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {

/// The component a property sets, or nullptr for the Transform's own properties;
/// `missing` names what the object lacks when the property needs a component.
Component* TargetOf(const GameObject& object, AnimatedProperty property, std::string& missing) {
    switch (property) {
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY:
            missing = "a RectTransform";
            return object.GetComponent<RectTransform>();
        case AnimatedProperty::Alpha:
            missing = "a CanvasGroup or a Graphic";
            // A CanvasGroup wins over a Graphic on the same object, so the fade then reaches the
            // children too.
            if (auto* group = object.GetComponent<CanvasGroup>()) return group;
            return object.GetComponent<Graphic>();
        case AnimatedProperty::Color: missing = "a Graphic"; return object.GetComponent<Graphic>();
        // `missing` stays empty here, which is how Bind tells a Transform property from a
        // component that was not found.
        default: return nullptr;
    }
}

void SetScaleAxis(Transform& transform, int axis, float value) {
    Vector3 scale = transform.localScale();
    scale[axis] = value;
    transform.SetLocalScale(scale);
}

}  // namespace

double Animation::Now() const {
    if (!Runtime::HasCurrent()) return 0.0;
    const FrameClock& clock = Runtime::Current().clock();
    return clock.Now(m_timing == Timing::Game ? Clock::Game : Clock::Unscaled);
}

void Animation::Play(std::string_view name) {
    std::shared_ptr<const AnimationClip> clip = FindClip(name);
    if (!clip) {
        Log::Warning("Animation on '" + gameObject().name() + "': no clip '" + std::string(name) + "'");
        return;
    }
    // Stopped only after the lookup, so an unknown name leaves the current clip running. It also
    // has to come before the new state is stored, because Stop clears that state.
    Stop();
    m_playing = std::move(clip);
    m_playingName = std::string(name);
    m_bindings = Bind(*m_playing, name);
    m_startTime = Now();
    m_raisedUntil = -1.0;  // an event at 0 is due on the first frame
    Apply(m_bindings, 0.0f);
}

void Animation::Stop() {
    // Counted even when nothing plays, so a receiver's call is noticed in either case.
    ++m_playCount;
    if (!m_playing) return;
    // Runs while the bindings still exist. When Play replaces a clip, the new clip's first pose
    // comes after this one and wins where both move the same property.
    if (m_playing->wrap == WrapMode::Once) Apply(m_bindings, m_playing->length);
    m_playing.reset();
    m_playingName.clear();
    m_bindings.clear();
}

bool Animation::IsPlaying(std::string_view name) const { return m_playing && m_playingName == name; }

float Animation::Length(std::string_view name) const {
    const std::shared_ptr<const AnimationClip> clip = FindClip(name);
    return clip ? clip->length : 0.0f;
}

float Animation::normalizedTime() const {
    if (!m_playing) return 0.0f;
    return m_playing->LocalTime(Now() - m_startTime) / m_playing->length;
}

void Animation::Sample(std::string_view name, float seconds) {
    const std::shared_ptr<const AnimationClip> clip = FindClip(name);
    if (!clip) {
        Log::Warning("Animation on '" + gameObject().name() + "': no clip '" + std::string(name) + "' to sample");
        return;
    }
    // Binds afresh on each call, and the local `clip` keeps the tracks alive that the bindings
    // point into.
    Apply(Bind(*clip, name), clip->LocalTime(seconds));
}

std::shared_ptr<const AnimationClip> Animation::FindClip(std::string_view name) const {
    for (const auto* list : {&m_inlineClips.clips, &m_clipFiles.clips}) {
        for (const NamedAnimationClip& named : *list) {
            if (named.name == name) return named.clip;
        }
    }
    return nullptr;
}

void Animation::AddClip(std::string name, std::shared_ptr<const AnimationClip> clip) {
    m_inlineClips.clips.push_back({std::move(name), std::move(clip)});
}

void Animation::SetTiming(Timing timing) {
    // The two clocks read differently, so the start is moved to keep the elapsed time. With a
    // start of 97 and the old clock at 100, 3 seconds have passed; if the new clock reads 40, the
    // start becomes 37.
    const double elapsed = Now() - m_startTime;
    m_timing = timing;
    m_startTime = Now() - elapsed;
}

void Animation::Start() {
    if (!m_playAutomatically.empty()) Play(m_playAutomatically);
}

void Animation::Update() {
    if (!m_playing) return;
    // Held here so that a receiver replacing the clip cannot free it under us.
    const std::shared_ptr<const AnimationClip> clip = m_playing;
    const uint64_t play = m_playCount;
    double elapsed = Now() - m_startTime;
    const bool ends = clip->wrap == WrapMode::Once && elapsed >= clip->length;
    // Cut back to the length so the last frame shows the end pose and still raises an event placed
    // there: a clip of 0.5 seconds seen at 0.52 is treated as 0.5.
    if (ends) elapsed = clip->length;
    Apply(m_bindings, clip->LocalTime(elapsed));
    const double from = m_raisedUntil;
    // Stored before the events are raised. A receiver that calls Play sets this to -1 for the new
    // clip, and a later write would undo that and lose its event at 0.
    m_raisedUntil = elapsed;
    RaiseEvents(*clip, from, elapsed);
    // Clears the state only if no receiver has started or stopped a clip meanwhile; otherwise it
    // would wipe out the clip just started. The end pose is already applied, so Stop is not
    // needed.
    if (ends && play == m_playCount) {
        m_playing.reset();
        m_playingName.clear();
        m_bindings.clear();
    }
}

void Animation::OnDisable() { Stop(); }

std::vector<Animation::Binding> Animation::Bind(const AnimationClip& clip, std::string_view name) {
    std::vector<Binding> bindings;
    for (const AnimationTrack& track : clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target) {
            Report(track, name, "names '" + track.path + "', which is not below the object");
            continue;
        }
        std::string missing;
        Component* component = TargetOf(target->gameObject(), track.property, missing);
        // A null component alone is no failure: scale and rotation tracks are bound without one
        // and go through the object's Transform.
        if (!component && !missing.empty()) {
            Report(track, name, "moves an object without " + missing);
            continue;
        }
        // Points into the clip's own track list, so the bindings must not outlive the clip;
        // m_playing holds it for m_bindings.
        bindings.push_back({&track, Handle<GameObject>(target->gameObject()), Handle<Component>(component)});
    }
    return bindings;
}

void Animation::Apply(const std::vector<Binding>& bindings, float localTime) {
    for (const Binding& binding : bindings) {
        GameObject* object = binding.object.Get();
        if (!object) continue;
        Component* target = binding.target.Get();
        const Vector4 value = binding.track->Sample(localTime);
        Transform& transform = object->transform();
        switch (binding.track->property) {
            case AnimatedProperty::AnchoredPositionX:
            case AnimatedProperty::AnchoredPositionY: {
                // The static cast relies on TargetOf having picked the component by this same
                // property. It is null once the component has been destroyed, even if the object
                // lives on.
                auto* rect = static_cast<RectTransform*>(target);
                if (!rect) break;
                // Reads the position back and changes one axis, so that separate X and Y tracks
                // can move the same object without undoing each other.
                Vector2 position = rect->anchoredPosition();
                position[binding.track->property == AnimatedProperty::AnchoredPositionX ? 0 : 1] = value.x;
                rect->SetAnchoredPosition(position);
                break;
            }
            case AnimatedProperty::Scale: transform.SetLocalScale(Vector3(value.x)); break;
            case AnimatedProperty::ScaleX: SetScaleAxis(transform, 0, value.x); break;
            case AnimatedProperty::ScaleY: SetScaleAxis(transform, 1, value.x); break;
            case AnimatedProperty::ScaleZ: SetScaleAxis(transform, 2, value.x); break;
            case AnimatedProperty::RotationZ: {
                const Vector3 angles = transform.localEulerAngles();
                transform.SetLocalEulerAngles({angles.x, angles.y, value.x});
                break;
            }
            case AnimatedProperty::Alpha:
                // The target may be either type here, so it takes a dynamic cast to tell which one
                // TargetOf found.
                if (auto* group = dynamic_cast<CanvasGroup*>(target)) {
                    group->SetAlpha(value.x);
                } else if (auto* graphic = dynamic_cast<Graphic*>(target)) {
                    Color color = graphic->color();
                    color.a = value.x;
                    graphic->SetColor(color);
                }
                break;
            case AnimatedProperty::Color:
                if (auto* graphic = static_cast<Graphic*>(target))
                    graphic->SetColor({value.r, value.g, value.b, value.a});
                break;
        }
    }
}

void Animation::RaiseEvents(const AnimationClip& clip, double from, double to) {
    if (clip.events.empty() || to <= from) return;
    const double length = clip.length;
    // Every pass of the clip the frame touched, so that a long frame misses no loop.
    double firstPass = 0.0;
    double lastPass = 0.0;
    if (clip.wrap != WrapMode::Once) {
        // The -1 that Play sets would give a negative pass, hence the lower bound of 0. For a
        // looping clip of 2 seconds and a frame from 1.9 to 6.1, passes 0 to 3 are searched, and
        // an event at 0.05 is raised for 2.05, 4.05 and 6.05.
        firstPass = std::max(0.0, std::floor(from / length));
        lastPass = std::floor(to / length);
    }
    struct Due {
        double at;
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        // Odd passes run backwards. With a length of 2, an event at 0.5 falls at 0.5, then at 2 +
        // 1.5 = 3.5, then at 4.5.
        const bool backwards = clip.wrap == WrapMode::PingPong && std::fmod(pass, 2.0) == 1.0;
        for (const AnimationEvent& event : clip.events) {
            const double offset = backwards ? length - event.time : event.time;
            // A ping-pong clip turns on an event at its start or end: the pass before
            // has raised it.
            if (clip.wrap == WrapMode::PingPong && pass > 0.0 && offset == 0.0) continue;
            const double at = pass * length + offset;
            // Open at `from` and closed at `to`, so an event exactly on a frame's time is raised
            // by that frame and not again by the next.
            if (at > from && at <= to) due.push_back({at, &event});
        }
    }
    // A backward pass collects its events in reverse, so they are sorted by time; the stable sort
    // keeps the clip's order for events at the same moment.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const uint64_t play = m_playCount;
    const std::vector<AnimationEventReceiver*> receivers = gameObject().GetComponents<AnimationEventReceiver>();
    for (const Due& each : due) {
        for (AnimationEventReceiver* receiver : receivers) {
            receiver->OnAnimationEvent(each.event->method, each.event->argument);
            // Drops the events still due, and the receivers not yet told of this one, because they
            // belong to a clip that no longer plays.
            if (play != m_playCount) return;
        }
    }
}

void Animation::Report(const AnimationTrack& track, std::string_view name, const std::string& problem) {
    // Remembered by the track's address, so a clip bound again on each Play or Sample does not
    // fill the log.
    if (!m_reportedTracks.insert(&track).second) return;
    Log::Warning("Animation on '" + gameObject().name() + "': a track of clip '" + std::string(name) + "' " + problem +
                 "; skipped");
}

void ReadField(const PropertyReader& properties, std::string_view key, Animation::Timing& timing) {
    // The names stand in the order of Timing's enumerators.
    properties.ReadEnum(key, timing, {"Unscaled", "Game"});
}

}  // namespace tw
