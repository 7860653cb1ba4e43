#pragma once
#include <vector>

#include "tools/soundgen/Recipe.h"

namespace tw::soundgen {

/// Plays every note of the recipe into one mono buffer at the recipe's rate, with
/// no mastering yet: a loop's buffer is exactly its length, with the tails of late
/// notes wrapped round to the start; otherwise the buffer ends with the last tail
/// (or at the recipe's length).
std::vector<float> Render(const Recipe& recipe);

/// Envelope level `seconds` after note-on for a note released at `noteOff`.
double EnvelopeLevel(const Envelope& envelope, double seconds, double noteOff);

}  // namespace tw::soundgen
