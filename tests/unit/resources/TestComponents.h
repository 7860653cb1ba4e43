#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ObjectReference.h"
#include "engine/resources/PropertyReader.h"

namespace tw::test {

enum class SpinMode { Steady, Bounce, Wobbly };

/// A behaviour with scalar settings and a reference to an object of its own tree.
class Spinner : public Behaviour {
    TW_COMPONENT(Spinner)
    float speed = 1.0f;
    Vector3 axis{0, 1, 0};
    Color tint;
    SpinMode mode = SpinMode::Steady;
    Handle<GameObject> target;
    int awakeCount = 0;

    void Read(const PropertyReader& properties) {
        properties.Read("speed", speed);
        properties.Read("axis", axis);
        properties.Read("tint", tint);
        properties.ReadEnum("mode", mode, {"Steady", "Bounce", "Wobbly"});
        properties.ReadObject("target", target);
    }
    void OnCloned(const CloneMap& map) override { RemapHandle(target, map); }
    void Awake() override { ++awakeCount; }
};

/// A component with one field of every list kind, a nested object and an array of objects.
class Counter : public Component {
    TW_COMPONENT(Counter)
    std::vector<int> steps;
    std::vector<std::string> labels;
    std::vector<float> weights;
    std::vector<Vector3> path;
    std::vector<Color> palette;
    Vector2 size{0.0f};
    Vector4 extra{0.0f};
    double precise = 0.0;
    bool flag = false;
    int low = 0;
    int high = 100;
    std::vector<float> stops;
    std::vector<std::string> names;
    Handle<GameObject> lookout;

    void Read(const PropertyReader& properties) {
        properties.Read("steps", steps);
        properties.Read("labels", labels);
        properties.Read("weights", weights);
        properties.Read("path", path);
        properties.Read("palette", palette);
        properties.Read("size", size);
        properties.Read("extra", extra);
        properties.Read("precise", precise);
        properties.Read("flag", flag);
        const PropertyReader limits = properties.Child("limits");
        limits.Read("low", low);
        limits.Read("high", high);
        for (const PropertyReader& stop : properties.Elements("stops")) {
            float at = 0.0f;
            stop.Read("at", at);
            stops.push_back(at);
        }
        names = properties.Child("names").Keys();
        properties.ReadObject("lookout", lookout);
    }
    void OnCloned(const CloneMap& map) override { RemapHandle(lookout, map); }
};

enum class Difficulty { Easy, Normal, Hard };

/// A configuration asset: every initialiser is the default for an absent key.
struct GameSettings {
    float musicVolume = 0.8f;
    float effectsVolume = 0.9f;
    int lives = 3;
    std::string title = "Untitled";
    Difficulty difficulty = Difficulty::Normal;
    std::vector<int> levels;

    void Read(const PropertyReader& properties) {
        properties.Read("musicVolume", musicVolume);
        properties.Read("effectsVolume", effectsVolume);
        properties.Read("lives", lives);
        properties.Read("title", title);
        properties.ReadEnum("difficulty", difficulty, {"Easy", "Normal", "Hard"});
        properties.Read("levels", levels);
    }
};

/// Registers the test components (once) and points Resources at the fixtures.
void UseTestData();

}  // namespace tw::test
