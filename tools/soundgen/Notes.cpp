/*
 * Turns note names into frequencies and step patterns into lists of timed notes. ParsePattern
 * splits the text at white space, advances one step per token and asks NoteFrequency about each
 * chord part that is not a hit. Notes stay in steps here; the caller converts them to seconds.
 */
#include "tools/soundgen/Notes.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tw::soundgen {

std::optional<double> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    size_t position = 1;
    if (name[position] == '#') {
        ++semitone;
        ++position;
    } else if (name[position] == 'b') {
        --semitone;
        ++position;
    }
    if (position >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[position] == '-') {
        negative = true;
        ++position;
    }
    // A name needs at least one octave digit, so "C#" and "C-" are refused.
    if (position >= name.size()) return std::nullopt;
    for (; position < name.size(); ++position) {
        if (!std::isdigit(static_cast<unsigned char>(name[position]))) return std::nullopt;
        octave = octave * 10 + (name[position] - '0');
    }
    if (negative) octave = -octave;
    // Number 60 is C4 and 69 is A4. C#5 gives (5 + 1) * 12 + 1 = 73, four semitones above A4, so
    // about 554.4 Hz. A flat may cross the octave: Cb4 gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) ++position;
        const size_t begin = position;
        while (position < text.size() && !std::isspace(static_cast<unsigned char>(text[position]))) ++position;
        if (position > begin) tokens.push_back(text.substr(begin, position - begin));
    }
    return tokens;
}

}  // namespace

std::vector<PatternNote> ParsePattern(std::string_view pattern, int firstStep, int* stepCount) {
    std::vector<PatternNote> notes;
    // Indices rather than pointers, since notes may reallocate as it grows. A rest empties the
    // list, so a "-" after it lengthens nothing but still takes up a step.
    std::vector<size_t> sounding;  // notes a "-" extends
    int step = firstStep;
    for (std::string_view token : Tokens(pattern)) {
        if (token == "-") {
            for (size_t index : sounding) ++notes[index].steps;
        } else if (token == ".") {
            sounding.clear();
        } else {
            sounding.clear();
            double velocity = 1.0;
            if (const size_t at = token.find('@'); at != std::string_view::npos) {
                velocity = std::stod(std::string(token.substr(at + 1)));
                token = token.substr(0, at);
            }
            size_t begin = 0;
            // With <= an empty part after a trailing "+" is still looked at, and refused as an
            // unknown note.
            while (begin <= token.size()) {
                size_t end = token.find('+', begin);
                if (end == std::string_view::npos) end = token.size();
                const std::string_view part = token.substr(begin, end - begin);
                PatternNote note;
                note.step = step;
                note.velocity = velocity;
                if (part != "x") {
                    const std::optional<double> frequency = NoteFrequency(part);
                    if (!frequency) throw std::runtime_error("unknown note '" + std::string(part) + "' in a pattern");
                    note.frequency = *frequency;
                }
                sounding.push_back(notes.size());
                notes.push_back(note);
                begin = end + 1;
            }
        }
        ++step;
    }
    if (stepCount) *stepCount = step - firstStep;
    return notes;
}

}  // namespace tw::soundgen
