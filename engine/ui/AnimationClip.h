#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class PropertyReader;

/// What a clip does once its length has run: stop on its last frame, start again, or
/// run backwards to the start and then forwards again.
enum class WrapMode { Once, Loop, PingPong };

/// How a key moves to the next one: at a steady rate, or easing out of one key and
/// into the next (a cubic ease, 3u² - 2u³).
enum class Interpolation { Linear, Smooth };

/// What a track moves on its object. Scale and rotation are the Transform's local ones;
/// alpha is the object's CanvasGroup's, or its Graphic's colour alpha without a group.
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    Scale,  ///< all three axes alike
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,  ///< degrees about the screen's normal
    Alpha,
    Color,  ///< the Graphic's whole colour
};

/// The value of a property at a time. Single numbers use x; a colour uses all four
/// as r, g, b, a.
struct AnimationKey {
    float time = 0.0f;
    Vector4 value{0.0f};
    /// How the value moves from this key to the next.
    Interpolation interpolation = Interpolation::Linear;
};

/// One property of one object below the animated one, keyed over time.
struct AnimationTrack {
    /// Names from the animated object down to the target ("Frame/Icon"); "" is the
    /// animated object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Scale;
    /// In time order, at least one.
    std::vector<AnimationKey> keys;

    /// The value at `time` seconds: the first key's before it, the last key's after it.
    Vector4 Sample(float time) const;
};

/// What an event hands its receivers besides the method's name; either may be unset.
struct AnimationArgument {
    std::string text;
    float number = 0.0f;
};

/// A named call made when a clip passes a time.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    AnimationArgument argument;
};

/// An interface animation as data: its length, what happens at the end, the tracks
/// it moves and the events it raises. Read from a clip file (assets/UI/Clips) or from
/// an Animation component's template:
///
///   { "length": 0.25, "wrap": "Once",
///     "tracks": [ { "path": "", "property": "scale", "interpolation": "Smooth",
///                   "keys": [ { "time": 0, "value": 0.9 }, { "time": 0.25, "value": 1 } ] },
///                 { "path": "Label", "property": "color",
///                   "keys": [ { "time": 0, "value": [1, 1, 1, 0] }, { "time": 0.1, "value": "#FFFFFF" } ] } ],
///     "events": [ { "time": 0.25, "method": "OnBounced", "text": "Play", "number": 1 } ] }
///
/// Property names: anchoredPosition.x, anchoredPosition.y, scale, scale.x, scale.y,
/// scale.z, rotation.z, alpha, color. A key may name its own "interpolation".
struct AnimationClip {
    float length = 0.0f;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    /// In time order.
    std::vector<AnimationEvent> events;

    /// Where in the clip `elapsed` seconds of playing land, by the wrap mode: a once
    /// clip holds its length, a looping one starts again, a ping-pong one turns back.
    float LocalTime(double elapsed) const;

    /// Reads the clip; a value of the wrong kind, an unknown property, keys out of time
    /// order or outside the length throw a ResourceError naming the place.
    void Read(const PropertyReader& properties);
};

}  // namespace tw
