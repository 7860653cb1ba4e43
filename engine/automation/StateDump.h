#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace tw {

class World;

/// One saved preference as the dump shows it.
struct DumpedPref {
    std::string key;
    std::variant<int, float, std::string> value;
};

/// The game's state as JSON, for tests and tools:
///   { "frame": N, "time": seconds, "scene": {...},
///     "objects": [ { "name", "tag", "layer", "active", "position", "rotation", "scale",
///                    "components": ["Type", ...], "children": [...] } ],
///     "prefs": { "Key": value, ... } }
/// Positions are world positions; rotations Euler angles in degrees.
std::string DumpStateJson(const World& world, const std::vector<DumpedPref>& prefs, int sceneBuildIndex,
                          const std::string& sceneName, unsigned long long frame, double time);

/// Writes through a temporary file and a rename, so a reader never sees half a dump.
Result<void> WriteFileAtomically(const std::filesystem::path& file, const std::string& contents);

}  // namespace tw
