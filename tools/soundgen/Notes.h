#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace tw::soundgen {

/// The frequency of a note name such as "A4", "C#5" or "Bb2" (A4 = 440 Hz, equal
/// temperament); nullopt when it is not one.
std::optional<double> NoteFrequency(std::string_view name);

/// One note of a step pattern, in steps from the pattern's start.
struct PatternNote {
    int step = 0;
    int steps = 1;
    /// 0 for a hit ("x"): the instrument's fixed frequencies apply.
    double frequency = 0.0;
    double velocity = 1.0;
};

/// Reads a step pattern: tokens separated by spaces, one per step. A token is a
/// note ("C4"), a chord ("C4+E4+G4"), a hit ("x"), a rest (".") or "-", which holds
/// the notes before it one step longer. "@0.6" after a note or hit sets its velocity.
/// Throws std::runtime_error for an unknown token.
std::vector<PatternNote> ParsePattern(std::string_view pattern, int firstStep, int* stepCount);

}  // namespace tw::soundgen
