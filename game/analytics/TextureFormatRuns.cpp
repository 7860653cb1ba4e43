/*
 * Packs a list of numbers into short text by a single pass that grows each run as far as it goes.
 */
#include "game/analytics/TextureFormatRuns.h"

#include <cstdio>

namespace tw::game {

namespace {

std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::string TextureFormatRuns(const std::vector<int>& supportedNumbers) {
    std::string runs;
    std::size_t index = 0;
    while (index < supportedNumbers.size()) {
        // For 10, 11, 12, 20 the run from 10 grows to length 3 and gives "A-3", then 20 gives
        // "14". A repeated number ends the run, so 4, 4 gives "4|4".
        const int first = supportedNumbers[index];
        int length = 1;
        while (index + length < supportedNumbers.size() && supportedNumbers[index + length] == first + length) ++length;
        if (!runs.empty()) runs += '|';
        runs += Hex(first);
        if (length > 1) {
            runs += '-';
            runs += Hex(length);
        }
        index += static_cast<std::size_t>(length);
    }
    return runs;
}

}  // namespace tw::game
