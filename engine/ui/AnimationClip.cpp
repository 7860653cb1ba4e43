/*
 * Reads animation clips from properties, and works out where a playing clip stands and what value
 * a track has there. Read takes the length first, since the times of keys and events are checked
 * against it, then passes each track and event to a helper that fails at the element at fault. In
 * playing, LocalTime turns elapsed seconds into a time within the clip, the scale on which Sample
 * searches a track's keys. That search relies on the time order enforced while reading.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/PropertyReader.h"

namespace tw {

namespace {

float Ease(float share, Interpolation interpolation) {
    if (interpolation == Interpolation::Smooth) return share * share * (3.0f - 2.0f * share);
    return share;
}

void ReadInterpolation(const PropertyReader& properties, Interpolation& interpolation) {
    properties.ReadEnum("interpolation", interpolation, {"Linear", "Smooth"});
}

/// A key that must be there; absent it fails at the object that lacks it.
void Require(const PropertyReader& properties, std::string_view key) {
    if (!properties.Has(key)) properties.Fail({}, "missing '" + std::string(key) + "'");
}

// Both ends are allowed: a time of 0 or of exactly the length passes.
void CheckTime(const PropertyReader& properties, float time, float length) {
    if (time < 0.0f || time > length) {
        properties.Fail("time", "the time " + std::to_string(time) + " is outside the clip's length of " +
                                    std::to_string(length) + " seconds");
    }
}

AnimationKey ReadKey(const PropertyReader& properties, AnimatedProperty property, Interpolation interpolation,
                     float length) {
    AnimationKey key;
    // The track's interpolation goes in first, so that a key's own one, read below, can replace
    // it.
    key.interpolation = interpolation;
    Require(properties, "time");
    Require(properties, "value");
    properties.Read("time", key.time);
    CheckTime(properties, key.time, length);
    if (property == AnimatedProperty::Color) {
        Color color;
        properties.Read("value", color);
        key.value = {color.r, color.g, color.b, color.a};
    } else {
        // A single number fills x alone; the other parts stay 0, so Sample can blend all four
        // alike.
        properties.Read("value", key.value.x);
    }
    ReadInterpolation(properties, key.interpolation);
    return key;
}

AnimationTrack ReadTrack(const PropertyReader& properties, float length) {
    AnimationTrack track;
    properties.Read("path", track.path);
    Require(properties, "property");
    properties.ReadEnum("property", track.property,
                        {"anchoredPosition.x", "anchoredPosition.y", "scale", "scale.x", "scale.y", "scale.z",
                         "rotation.z", "alpha", "color"});
    Interpolation interpolation = Interpolation::Linear;
    ReadInterpolation(properties, interpolation);
    const std::vector<PropertyReader> keys = properties.Elements("keys");
    if (keys.empty()) properties.Fail("keys", "a track needs at least one key");
    for (const PropertyReader& key : keys) {
        track.keys.push_back(ReadKey(key, track.property, interpolation, length));
        // Only a step back in time fails; two keys may share a time, which makes the value jump
        // there.
        if (track.keys.size() > 1 && track.keys.back().time < track.keys[track.keys.size() - 2].time) {
            key.Fail("time", "keys must be in time order");
        }
    }
    return track;
}

AnimationEvent ReadEvent(const PropertyReader& properties, float length) {
    AnimationEvent event;
    Require(properties, "time");
    properties.Read("time", event.time);
    CheckTime(properties, event.time, length);
    properties.Read("method", event.method);
    if (event.method.empty()) properties.Fail("method", "an event needs the name of the method it calls");
    properties.Read("text", event.argument.text);
    properties.Read("number", event.argument.number);
    return event;
}

}  // namespace

Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector4{0.0f};
    // The first key after `time`; the segment runs from the one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float at, const AnimationKey& key) { return at < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const AnimationKey& from = *(next - 1);
    // The search leaves from.time <= time < next->time, so the span is above 0 even where keys
    // share a time.
    const float span = next->time - from.time;
    const float share = Ease(std::clamp((time - from.time) / span, 0.0f, 1.0f), from.interpolation);
    return from.value + (next->value - from.value) * share;
}

float AnimationClip::LocalTime(double elapsed) const {
    // The division below needs a length above 0, which a clip that was never read does not have.
    if (length <= 0.0f || elapsed <= 0.0) return 0.0f;
    if (wrap == WrapMode::Once) return static_cast<float>(std::min<double>(elapsed, length));
    // Counts the whole passes done. With a length of 2, 3.5 seconds are pass 1 and 1.5 seconds
    // within it; PingPong runs odd passes backwards and gives 0.5. At exactly 2 seconds a Loop is
    // back at 0, while PingPong stands at 2.
    const double pass = std::floor(elapsed / length);
    const auto within = static_cast<float>(elapsed - pass * length);
    const bool backwards = wrap == WrapMode::PingPong && std::fmod(pass, 2.0) == 1.0;
    return backwards ? length - within : within;
}

void AnimationClip::Read(const PropertyReader& properties) {
    Require(properties, "length");
    properties.Read("length", length);
    // The negated test also turns away NaN, which `length <= 0` would let through.
    if (!(length > 0.0f)) properties.Fail("length", "a clip's length must be more than 0 seconds");
    properties.ReadEnum("wrap", wrap, {"Once", "Loop", "PingPong"});
    // Tracks and events are appended, so reading twice into one clip would add to what it holds.
    for (const PropertyReader& track : properties.Elements("tracks")) tracks.push_back(ReadTrack(track, length));
    for (const PropertyReader& event : properties.Elements("events")) {
        events.push_back(ReadEvent(event, length));
        if (events.size() > 1 && events.back().time < events[events.size() - 2].time) {
            event.Fail("time", "events must be in time order");
        }
    }
}

}  // namespace tw
