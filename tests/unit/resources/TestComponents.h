#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/resources/PropertyReader.h"

namespace tw::test {

enum class SpinMode { Steady, Bounce, Wobbly };
void ReadField(const PropertyReader& properties, std::string_view key, SpinMode& mode);

/// A behaviour with scalar settings and a reference to an object of its own tree.
class Spinner : public Behaviour {
    TW_COMPONENT(Spinner)
    float speed = 1.0f;
    Vector3 axis{0, 1, 0};
    Color tint;
    SpinMode mode = SpinMode::Steady;
    Handle<GameObject> target;
    int awakeCount = 0;

    template <class Field>
    static void ListFields(Field& field) {
        field("speed", &Spinner::speed);
        field("axis", &Spinner::axis);
        field("tint", &Spinner::tint);
        field("mode", &Spinner::mode);
        field("target", &Spinner::target);
    }
    void Awake() override { ++awakeCount; }
};

/// A nested object of fields.
struct Limits {
    int low = 0;
    int high = 100;

    template <class Field>
    static void ListFields(Field& field) {
        field("low", &Limits::low);
        field("high", &Limits::high);
    }
};

/// An array of objects, read by a reader of its own: [{"at": 0.5}, ...].
struct Stops {
    std::vector<float> at;
};
void ReadField(const PropertyReader& properties, std::string_view key, Stops& stops);

/// The keys of an object, in file order.
struct KeyNames {
    std::vector<std::string> names;
};
void ReadField(const PropertyReader& properties, std::string_view key, KeyNames& names);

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
    Limits limits;
    Stops stops;
    KeyNames names;
    Handle<GameObject> lookout;

    template <class Field>
    static void ListFields(Field& field) {
        field("steps", &Counter::steps);
        field("labels", &Counter::labels);
        field("weights", &Counter::weights);
        field("path", &Counter::path);
        field("palette", &Counter::palette);
        field("size", &Counter::size);
        field("extra", &Counter::extra);
        field("precise", &Counter::precise);
        field("flag", &Counter::flag);
        field("limits", &Counter::limits);
        field("stops", &Counter::stops);
        field("names", &Counter::names);
        field("lookout", &Counter::lookout);
    }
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
