#pragma once
#include <string>
#include <vector>

namespace tw::game {

/// Supported texture-format numbers (ascending) as runs: each run is its first
/// number in upper-case hexadecimal, then "-" and its length in hexadecimal when it
/// is longer than one, runs joined by "|". 1, 2, 3, 5 → "1-3|5".
std::string TextureFormatRuns(const std::vector<int>& supportedNumbers);

}  // namespace tw::game
