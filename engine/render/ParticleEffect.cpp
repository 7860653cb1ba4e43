/*
 * Turns the JSON text of a particle effect into immutable, shared settings, and samples their
 * curves over a particle's life. Load finds the file and hands its text to Parse, which calls
 * ReadEmitter for each entry, and that in turn uses the small Read helpers. Helpers report bad
 * input by throwing, and Parse turns both their exceptions and the JSON library's into an error
 * Result. Keys are clamped and sorted while reading, which the two Evaluate methods rely on.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace tw {

namespace {

using Json = nlohmann::json;

// Its messages already carry the source name and the place, so Parse passes them on unchanged,
// whereas the JSON library's exceptions get the source name added there.
class EffectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns -1 for a character that is not a hex digit, which ReadColor turns into an error.
int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

Color ReadColor(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            // Each channel takes two digits after the '#'. "#FF8000" has 7 characters, so channels
            // 0 to 2 are read as 255, 128 and 0 over 255, and alpha keeps its initial 1; with 9
            // characters the fourth pass reads alpha too.
            for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
                const int high = HexDigit(text[1 + channel * 2]);
                const int low = HexDigit(text[2 + channel * 2]);
                if (high < 0 || low < 0) throw EffectError(where + ": bad colour \"" + text + "\"");
                channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
            }
            return {channels[0], channels[1], channels[2], channels[3]};
        }
        throw EffectError(where + ": bad colour \"" + text + "\"");
    }
    // Array channels are taken as they are, with no clamping to 0..1. An element that is not a
    // number makes get throw a JSON exception, which Parse catches.
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Color color;
        color.r = value[0].get<float>();
        color.g = value[1].get<float>();
        color.b = value[2].get<float>();
        if (value.size() == 4) color.a = value[3].get<float>();
        return color;
    }
    throw EffectError(where + ": a colour is \"#RRGGBB(AA)\" or [r, g, b(, a)]");
}

// An absent key leaves low and high untouched, so the defaults in ParticleEmitterSettings stand.
void ReadRange(const Json& object, const char* key, float& low, float& high, const std::string& where) {
    if (!object.contains(key)) return;
    const Json& value = object[key];
    if (value.is_number()) {
        low = high = value.get<float>();
    } else if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        low = value[0].get<float>();
        high = value[1].get<float>();
        // Keeps low <= high for the code that draws from the range: [0.7, 0.4] reads the same as
        // [0.4, 0.7].
        if (high < low) std::swap(low, high);
    } else {
        throw EffectError(where + "/" + key + ": expected a number or [low, high]");
    }
}

// Reads [time, value] pairs, leaving the value to `read`, so that number curves and colour
// gradients share the checks and the ordering.
template <class Value, class ReadValue>
std::vector<std::pair<float, Value>> ReadKeys(const Json& value, const std::string& where, ReadValue read) {
    if (!value.is_array()) throw EffectError(where + ": expected [[time, value], ...]");
    std::vector<std::pair<float, Value>> keys;
    for (const Json& key : value) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
            throw EffectError(where + ": each key is [time, value]");
        }
        // Times outside a particle's life are pulled to its ends: a key at 1.5 becomes a key at 1.
        keys.emplace_back(std::clamp(key[0].get<float>(), 0.0f, 1.0f), read(key[1]));
    }
    // EvaluateKeys needs ascending times. The sort is stable so that keys with equal times stay in
    // written order, which lets two keys at 0.5 make a sudden step from the first value to the
    // second.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

// The position of the text in `names` becomes the enum's value, so the list must follow the order
// of the enumerators, starting at 0. For ParticleShape, "cone" is found at index 2, which is Cone.
// Reordering or inserting an enumerator means changing the list at the call as well.
template <class Enum>
Enum ReadName(const Json& object, const char* key, Enum fallback, std::initializer_list<const char*> names,
              const std::string& where) {
    if (!object.contains(key)) return fallback;
    const std::string text = object[key].get<std::string>();
    int index = 0;
    for (const char* name : names) {
        if (text == name) return static_cast<Enum>(index);
        ++index;
    }
    throw EffectError(where + "/" + key + ": unknown value \"" + text + "\"");
}

// Only the keys that are present are checked: a missing one gets its default, while one of the
// wrong type throws. Unknown keys are ignored, so a misspelt name goes unreported. The defaults
// passed here repeat those in ParticleEmitterSettings and must be kept in step with them.
ParticleEmitterSettings ReadEmitter(const Json& object, const std::string& where) {
    if (!object.is_object()) throw EffectError(where + ": an emitter is an object");
    ParticleEmitterSettings emitter;
    emitter.name = object.value("name", std::string{});
    emitter.burstCount = object.value("burst", 0);
    emitter.burstTime = object.value("burstTime", 0.0f);
    emitter.rate = object.value("rate", 0.0f);
    ReadRange(object, "lifetime", emitter.lifetimeMin, emitter.lifetimeMax, where);
    ReadRange(object, "speed", emitter.speedMin, emitter.speedMax, where);
    ReadRange(object, "size", emitter.sizeMin, emitter.sizeMax, where);
    ReadRange(object, "rotationSpeed", emitter.rotationSpeedMin, emitter.rotationSpeedMax, where);
    if (object.contains("sizeOverLife")) {
        emitter.sizeOverLife.keys =
            ReadKeys<float>(object["sizeOverLife"], where + "/sizeOverLife", [&](const Json& v) {
                if (!v.is_number()) throw EffectError(where + "/sizeOverLife: values are numbers");
                return v.get<float>();
            });
    }
    if (object.contains("colorOverLife")) {
        emitter.colorOverLife.keys =
            ReadKeys<Color>(object["colorOverLife"], where + "/colorOverLife",
                            [&](const Json& v) { return ReadColor(v, where + "/colorOverLife"); });
    }
    if (object.contains("startColors")) {
        // The colours must sit in an outer array: [1, 0.5, 0.2] on its own would be read as three
        // separate entries, and a bare number is not a colour.
        for (const Json& color : object["startColors"])
            emitter.startColors.push_back(ReadColor(color, where + "/startColors"));
    }
    emitter.gravity = object.value("gravity", 0.0f);
    emitter.drag = object.value("drag", 0.0f);
    emitter.shape = ReadName(object, "shape", ParticleShape::Sphere, {"point", "sphere", "cone", "circle"}, where);
    emitter.radius = object.value("radius", 0.0f);
    emitter.coneAngle = object.value("coneAngle", 25.0f);
    emitter.blend = ReadName(object, "blend", ParticleBlend::Alpha, {"alpha", "additive"}, where);
    emitter.look = ReadName(object, "look", ParticleLook::Soft, {"soft", "spark", "star", "ring"}, where);
    emitter.stretch = object.value("stretch", 0.0f);
    emitter.drawOrder = ReadName(object, "drawOrder", DrawOrder::InScene, {"inScene", "onTop"}, where);
    return emitter;
}

// Needs keys sorted by time. Finds the first key at or after `time` and blends from the one before
// it: with keys (0, 1) and (1, 0), time 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
template <class Value>
Value EvaluateKeys(const std::vector<std::pair<float, Value>>& keys, float time, Value fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().first) return keys.front().second;
    for (size_t index = 1; index < keys.size(); ++index) {
        if (time <= keys[index].first) {
            const auto& [t0, v0] = keys[index - 1];
            const auto& [t1, v1] = keys[index];
            const float span = t1 - t0;
            // Keys almost at the same time would mean dividing by nearly zero, so the later value
            // is taken whole.
            const float factor = span > 1e-6f ? (time - t0) / span : 1.0f;
            if constexpr (std::is_same_v<Value, Color>) {
                return Lerp(v0, v1, factor);
            } else {
                return v0 + (v1 - v0) * factor;
            }
        }
    }
    return keys.back().second;
}

}  // namespace

// The result multiplies the start size, so an empty curve must give 1 to leave it unchanged.
float FloatCurve::Evaluate(float time) const { return EvaluateKeys(keys, time, 1.0f); }

Color ColorGradient::Evaluate(float time) const { return EvaluateKeys(keys, time, Color{}); }

Result<std::shared_ptr<const ParticleEffect>> ParticleEffect::Parse(std::string_view jsonText,
                                                                    std::string_view sourceName) {
    const std::string where(sourceName);
    try {
        const Json document = Json::parse(jsonText);
        if (!document.is_object()) throw EffectError(where + ": an effect is a JSON object");
        auto effect = std::make_shared<ParticleEffect>();
        // A negative duration becomes 0, which still lets bursts at time 0 happen.
        effect->duration = std::max(document.value("duration", 1.0f), 0.0f);
        effect->loop = document.value("loop", false);
        if (!document.contains("emitters") || !document["emitters"].is_array()) {
            throw EffectError(where + ": \"emitters\" must be an array");
        }
        int index = 0;
        for (const Json& emitter : document["emitters"]) {
            // The index goes into the place, so that an error in the second emitter reads
            // "<source>: /emitters/1...".
            effect->emitters.push_back(ReadEmitter(emitter, where + ": /emitters/" + std::to_string(index++)));
        }
        return std::shared_ptr<const ParticleEffect>(std::move(effect));
    } catch (const EffectError& failure) {
        return Error{failure.what()};
    } catch (const Json::exception& failure) {
        return Error{where + ": " + failure.what()};
    }
}

// The lock is held while the file is read and parsed, so two threads asking for the same name
// cannot both load it. Successful effects stay in the map for the rest of the program, so later
// edits to a file are not picked up; failures are not stored, and the next call tries again.
Result<std::shared_ptr<const ParticleEffect>> ParticleEffect::Load(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ParticleEffect>, std::less<>> loaded;
    std::lock_guard lock(mutex);
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;
    const std::string resource = "Particles/" + std::string(name);
    const std::optional<std::string> path = Resources::Locate(resource, "json");
    if (!path) return Error{"no particle effect " + resource + ".json under " + Resources::root()};
    std::ifstream file(*path);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which Parse then reports as a JSON
    // error.
    text << file.rdbuf();
    Result<std::shared_ptr<const ParticleEffect>> parsed = ParticleEffect::Parse(text.str(), *path);
    if (!parsed) return parsed;
    // Parse leaves the name empty and returns a const effect, so a copy is made to fill it in
    // before it is shared.
    auto named = std::make_shared<ParticleEffect>(**parsed);
    named->name = std::string(name);
    loaded.emplace(std::string(name), named);
    return std::shared_ptr<const ParticleEffect>(std::move(named));
}

// Gives 0 for an effect without emitters.
float ParticleEffect::maximumLifetime() const {
    float longest = 0.0f;
    for (const ParticleEmitterSettings& emitter : emitters) longest = std::max(longest, emitter.lifetimeMax);
    return longest;
}

}  // namespace tw
