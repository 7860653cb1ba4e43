/*
 * Loads a sound recipe from JSON into a Recipe, refusing what it does not know or cannot use.
 * LoadRecipe parses the text, reads the top-level values and the instruments, then lets ReadEvents
 * and ReadTracks add to one common list of note events. Readers carry their place in the document
 * along, so an error names the exact entry. Tempo has to be read before lengths in beats, events
 * and tracks, because it converts their beats to seconds. Instrument names used by the events are
 * checked last.
 */
#include "tools/soundgen/Recipe.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/soundgen/Notes.h"

namespace tw::soundgen {

using Json = nlohmann::json;

// A time of 0 gives the end value at once and also avoids the division below. Both ends must be
// above 0. Going from 2 to 1 in 0.1 s, the value halfway at 0.05 s is 2 * 0.5^0.5, about 1.41.
double Glide::At(double seconds) const {
    if (time <= 0.0 || seconds >= time) return to;
    if (seconds <= 0.0) return from;
    // Exponential, so a pitch glide sounds even from start to end.
    return from * std::pow(to / from, seconds / time);
}

namespace {

/// Reads one JSON object, naming its place in every complaint.
class Reader {
public:
    Reader(const Json& json, std::string place) : m_json(json), m_place(std::move(place)) {
        if (!json.is_object()) Fail("", "expected an object");
    }

    // Refuses keys outside the list, so a misspelt optional key is reported instead of silently
    // leaving its default in force.
    void Allow(std::initializer_list<std::string_view> keys) const {
        for (const auto& [key, value] : m_json.items()) {
            bool known = false;
            for (std::string_view allowed : keys) known = known || key == allowed;
            if (!known) Fail(key, "unknown key");
        }
    }
    bool Has(std::string_view key) const { return m_json.contains(key); }
    // A missing key makes the JSON library throw its own exception without the place, so optional
    // keys are tested with Has first.
    const Json& At(std::string_view key) const { return m_json.at(key); }

    double Number(std::string_view key, double fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = At(key);
        if (!value.is_number()) Fail(key, "expected a number");
        return value.get<double>();
    }
    // Zero passes, in spite of the name; callers that need more than zero test for it themselves.
    // The negated comparison would also catch a NaN.
    double Positive(std::string_view key, double fallback) const {
        const double value = Number(key, fallback);
        if (!(value >= 0.0)) Fail(key, "must not be negative");
        return value;
    }
    std::string Text(std::string_view key, std::string fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = At(key);
        if (!value.is_string()) Fail(key, "expected a text");
        return value.get<std::string>();
    }
    bool Flag(std::string_view key, bool fallback) const {
        if (!Has(key)) return fallback;
        const Json& value = At(key);
        if (!value.is_boolean()) Fail(key, "expected true or false");
        return value.get<bool>();
    }
    // The child's constructor checks that the value is an object, and its place is extended by the
    // key.
    Reader Child(std::string_view key) const { return Reader(At(key), Place(key)); }
    const Json& Array(std::string_view key) const {
        const Json& value = At(key);
        if (!value.is_array()) Fail(key, "expected an array");
        return value;
    }
    std::string Place(std::string_view key) const { return m_place + "/" + std::string(key); }
    // Produces messages such as "button.json:/tracks/0/pattern: expected a text or an array of
    // texts". With an empty key the complaint is about the object as a whole.
    [[noreturn]] void Fail(std::string_view key, std::string_view message) const {
        throw std::runtime_error((key.empty() ? m_place : Place(key)) + ": " + std::string(message));
    }

private:
    // A reference, not a copy: the parsed document must outlive its readers. LoadRecipe keeps it
    // until all reading is done.
    const Json& m_json;
    std::string m_place;
};

Wave ReadWave(const Reader& reader) {
    const std::string name = reader.Text("wave", "sine");
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    if (name == "crackle") return Wave::Crackle;
    reader.Fail("wave", "expected sine, triangle, square, saw, noise or crackle");
}

Glide ReadGlide(const Reader& reader) {
    reader.Allow({"from", "to", "time"});
    Glide glide;
    glide.from = reader.Number("from", 1.0);
    glide.to = reader.Number("to", 1.0);
    glide.time = reader.Positive("time", 0.0);
    // Glide::At divides by the start value and raises the ratio to a power, so zero and negative
    // multipliers are refused here.
    if (!(glide.from > 0.0) || !(glide.to > 0.0)) reader.Fail("", "glide multipliers must be above 0");
    return glide;
}

Envelope ReadEnvelope(const Reader& reader) {
    reader.Allow({"attack", "hold", "decay", "sustain", "release"});
    Envelope envelope;
    // Keys left out keep the defaults of the Envelope type, passed in as the fallback.
    envelope.attack = reader.Positive("attack", envelope.attack);
    envelope.hold = reader.Positive("hold", envelope.hold);
    envelope.decay = reader.Positive("decay", envelope.decay);
    envelope.sustain = reader.Positive("sustain", envelope.sustain);
    envelope.release = reader.Positive("release", envelope.release);
    if (envelope.sustain > 1.0) reader.Fail("sustain", "a level of 0 to 1");
    return envelope;
}

Filter ReadFilter(const Reader& reader) {
    reader.Allow({"type", "cutoff", "q", "to", "time"});
    Filter filter;
    const std::string type = reader.Text("type", "lowpass");
    if (type == "lowpass") {
        filter.type = FilterType::Lowpass;
    } else if (type == "highpass") {
        filter.type = FilterType::Highpass;
    } else if (type == "bandpass") {
        filter.type = FilterType::Bandpass;
    } else {
        reader.Fail("type", "expected lowpass, highpass or bandpass");
    }
    filter.cutoff = reader.Positive("cutoff", filter.cutoff);
    filter.q = reader.Positive("q", filter.q);
    if (!(filter.cutoff > 0.0) || !(filter.q > 0.0)) reader.Fail("", "cutoff and q must be above 0");
    if (reader.Has("to")) {
        // The sweep is stored as a multiplier of the cutoff, not in hertz: a cutoff of 800 with
        // "to" 200 gives 0.25. The check above has ruled out a cutoff of 0. The key "time" takes
        // effect just together with "to".
        filter.sweep.to = reader.Positive("to", filter.cutoff) / filter.cutoff;
        filter.sweep.time = reader.Positive("time", 0.0);
        if (!(filter.sweep.to > 0.0)) reader.Fail("to", "must be above 0");
    }
    return filter;
}

Layer ReadLayer(const Reader& reader) {
    reader.Allow({"wave", "ratio", "frequency", "detune", "gain", "start", "pulseWidth", "pitch", "vibrato", "fm",
                  "density", "envelope", "filter"});
    Layer layer;
    layer.wave = ReadWave(reader);
    layer.ratio = reader.Positive("ratio", layer.ratio);
    layer.frequency = reader.Positive("frequency", 0.0);
    layer.detuneCents = reader.Number("detune", 0.0);
    layer.gain = reader.Number("gain", 1.0);
    layer.start = reader.Positive("start", 0.0);
    layer.pulseWidth = reader.Number("pulseWidth", 0.5);
    // Both ends are excluded: at 0 or 1 a pulse would never change level.
    if (!(layer.pulseWidth > 0.0 && layer.pulseWidth < 1.0)) reader.Fail("pulseWidth", "between 0 and 1");
    layer.density = reader.Positive("density", layer.density);
    if (reader.Has("pitch")) layer.pitch = ReadGlide(reader.Child("pitch"));
    // The fallbacks here count once the object is present: an empty "vibrato" means 5 for the rate
    // and 10 cents, while leaving it out keeps the Layer defaults. The "fm" object works the same
    // way.
    if (reader.Has("vibrato")) {
        const Reader vibrato = reader.Child("vibrato");
        vibrato.Allow({"rate", "cents"});
        layer.vibratoRate = vibrato.Positive("rate", 5.0);
        layer.vibratoCents = vibrato.Positive("cents", 10.0);
    }
    if (reader.Has("fm")) {
        const Reader fm = reader.Child("fm");
        fm.Allow({"ratio", "index", "decay"});
        layer.fmRatio = fm.Positive("ratio", 1.0);
        layer.fmIndex = fm.Positive("index", 1.0);
        layer.fmDecay = fm.Positive("decay", 0.0);
    }
    if (reader.Has("envelope")) layer.envelope = ReadEnvelope(reader.Child("envelope"));
    if (reader.Has("filter")) layer.filter = ReadFilter(reader.Child("filter"));
    return layer;
}

// Layers are numbered from 0 in error places. An empty array is refused, as such an instrument
// could make no sound.
Instrument ReadInstrument(const Json& json, const std::string& place) {
    Instrument instrument;
    if (!json.is_array()) throw std::runtime_error(place + ": expected an array of layers");
    for (size_t index = 0; index < json.size(); ++index) {
        instrument.layers.push_back(ReadLayer(Reader(json[index], place + "/" + std::to_string(index))));
    }
    if (instrument.layers.empty()) throw std::runtime_error(place + ": an instrument needs a layer");
    return instrument;
}

/// A note's frequency: "note" by name or "frequency" in hertz; 440 Hz for hits.
double ReadPitch(const Reader& reader) {
    // A "note" wins over a "frequency" when both are given.
    if (reader.Has("note")) {
        const std::optional<double> frequency = NoteFrequency(reader.Text("note", ""));
        if (!frequency) reader.Fail("note", "not a note name such as \"C#5\"");
        return *frequency;
    }
    return reader.Positive("frequency", 440.0);
}

void ReadEvents(const Reader& top, double secondsPerBeat, Recipe& recipe) {
    const Json& events = top.Array("events");
    for (size_t index = 0; index < events.size(); ++index) {
        const Reader reader(events[index], top.Place("events") + "/" + std::to_string(index));
        reader.Allow({"instrument", "time", "beat", "note", "frequency", "length", "gain"});
        NoteEvent event;
        event.instrument = reader.Text("instrument", "");
        // A "beat" wins over a "time". At tempo 120 a beat lasts 0.5 s, so beat 3 starts at 1.5 s;
        // "length" below is in seconds either way.
        event.time = reader.Has("beat") ? reader.Positive("beat", 0.0) * secondsPerBeat : reader.Positive("time", 0.0);
        event.frequency = ReadPitch(reader);
        event.length = reader.Positive("length", event.length);
        event.gain = reader.Number("gain", 1.0);
        recipe.events.push_back(event);
    }
}

/// A small, fixed generator for the humanising offsets, so every build is the same.
double Jitter(uint64_t& state) {
    // Unsigned arithmetic wraps at 64 bits, which is part of the sequence. The state is the
    // caller's and moves on with each call.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 53 bits fit a double exactly; they give a value from 0 up to but not including 1,
    // stretched to the range from -1 up to 1.
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
}

void ReadTracks(const Reader& top, double secondsPerBeat, Recipe& recipe) {
    const Json& tracks = top.Array("tracks");
    // One state runs through all tracks in order, so adding or removing a note changes the offsets
    // of the notes after it.
    uint64_t jitterState = recipe.seed ^ 0x9E3779B97F4A7C15ULL;
    for (size_t index = 0; index < tracks.size(); ++index) {
        const Reader reader(tracks[index], top.Place("tracks") + "/" + std::to_string(index));
        reader.Allow({"instrument", "step", "start", "gain", "legato", "repeat", "pattern", "humanize"});
        if (secondsPerBeat <= 0.0) reader.Fail("", "tracks need the recipe's \"tempo\"");
        const std::string instrument = reader.Text("instrument", "");
        const double stepBeats = reader.Positive("step", 0.5);
        const double startBeat = reader.Positive("start", 0.0);
        const double gain = reader.Number("gain", 1.0);
        const double legato = reader.Positive("legato", 1.0);
        // Fractions are cut off: 2.7 plays the pattern twice, 0.5 not at all.
        const int repeat = static_cast<int>(reader.Positive("repeat", 1.0));
        double timeJitter = 0.0;
        double gainJitter = 0.0;
        if (reader.Has("humanize")) {
            const Reader humanize = reader.Child("humanize");
            humanize.Allow({"time", "gain"});
            timeJitter = humanize.Positive("time", 0.0);
            gainJitter = humanize.Positive("gain", 0.0);
        }
        std::string pattern;
        const Json& written = reader.At("pattern");
        if (written.is_string()) {
            pattern = written.get<std::string>();
        } else if (written.is_array()) {
            for (const Json& bar : written) {
                if (!bar.is_string()) reader.Fail("pattern", "expected texts, one per bar");
                // The added space keeps the last token of a bar apart from the first of the next;
                // "C4" and "E4" would otherwise join into "C4E4".
                pattern += bar.get<std::string>() + " ";
            }
        } else {
            reader.Fail("pattern", "expected a text or an array of texts");
        }
        int steps = 0;
        std::vector<PatternNote> notes;
        // The pattern parser knows nothing of the file, so its errors are thrown again with the
        // track's place in front.
        try {
            notes = ParsePattern(pattern, 0, &steps);
        } catch (const std::exception& error) {
            reader.Fail("pattern", error.what());
        }
        for (int round = 0; round < repeat; ++round) {
            for (const PatternNote& note : notes) {
                NoteEvent event;
                event.instrument = instrument;
                // The step count includes rests, so a repeat starts after the whole pattern. With
                // start 4, 8 steps of 0.5 beats and round 1, the note at step 2 falls on beat 4 +
                // (8 + 2) * 0.5 = 9, which is 4.5 s at tempo 120.
                const double beat = startBeat + (round * steps + note.step) * stepBeats;
                // Early notes are never moved before the start of the clip.
                event.time = std::max(0.0, beat * secondsPerBeat + timeJitter * Jitter(jitterState));
                event.frequency = note.frequency > 0.0 ? note.frequency : 440.0;
                // Two steps of 0.5 beats at 0.5 s per beat last 0.5 s; a legato of 0.9 shortens
                // that to 0.45 s.
                event.length = note.steps * stepBeats * secondsPerBeat * legato;
                // Jitter is drawn twice per note, time first, even when the amounts are 0.
                // Humanising one track therefore leaves the offsets of the others alone. An amount
                // of 0.1 varies the gain between 0.9 and 1.1 times.
                event.gain = gain * note.velocity * (1.0 + gainJitter * Jitter(jitterState));
                recipe.events.push_back(event);
            }
        }
    }
}

}  // namespace

Recipe LoadRecipe(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    try {
        json = Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }

    Recipe recipe;
    // The clip is named after the file without its extension: "button.json" gives "button".
    recipe.name = file.stem().string();
    const Reader top(json, file.string() + ":");
    top.Allow({"comment", "sampleRate", "seed", "peak", "length", "lengthBeats", "loop", "tempo", "instruments",
               "events", "tracks"});
    recipe.sampleRate = static_cast<int>(top.Positive("sampleRate", 44100));
    if (recipe.sampleRate < 8000 || recipe.sampleRate > 192000) top.Fail("sampleRate", "8000 to 192000");
    recipe.seed = static_cast<uint64_t>(top.Positive("seed", 1));
    recipe.peakDb = top.Number("peak", -3.0);
    if (recipe.peakDb > 0.0) top.Fail("peak", "a peak above 0 dBFS would clip");
    const double tempo = top.Positive("tempo", 0.0);
    // A value of 0 stands for "no tempo given", which the checks on "lengthBeats" and on tracks
    // rely on.
    const double secondsPerBeat = tempo > 0.0 ? 60.0 / tempo : 0.0;
    recipe.length = top.Positive("length", 0.0);
    // A length in beats replaces one in seconds when both are given: 16 beats at tempo 120 make 8
    // s.
    if (top.Has("lengthBeats")) {
        if (secondsPerBeat <= 0.0) top.Fail("lengthBeats", "needs the recipe's \"tempo\"");
        recipe.length = top.Positive("lengthBeats", 0.0) * secondsPerBeat;
    }
    recipe.loop = top.Flag("loop", false);
    if (recipe.loop && recipe.length <= 0.0) top.Fail("loop", "a loop needs its \"length\" or \"lengthBeats\"");

    if (!top.Has("instruments")) top.Fail("instruments", "missing");
    // Made before the loop so that a value other than an object is refused, and to supply the
    // place for each instrument's errors.
    const Reader instruments = top.Child("instruments");
    for (const auto& [name, value] : json.at("instruments").items()) {
        recipe.instruments.emplace(name, ReadInstrument(value, instruments.Place(name)));
    }
    if (top.Has("events")) ReadEvents(top, secondsPerBeat, recipe);
    if (top.Has("tracks")) ReadTracks(top, secondsPerBeat, recipe);
    // Looks at the resulting notes, not the keys, so tracks made of nothing but rests are refused
    // too.
    if (recipe.events.empty()) top.Fail("", "a recipe needs \"events\" or \"tracks\"");
    // Done once both sources are in, as events and tracks store just the name of their instrument.
    for (const NoteEvent& event : recipe.events) {
        if (!recipe.instruments.count(event.instrument)) {
            top.Fail("instruments", "no instrument named '" + event.instrument + "'");
        }
    }
    return recipe;
}

}  // namespace tw::soundgen
