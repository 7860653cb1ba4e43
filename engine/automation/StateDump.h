#pragma once
#include <filesystem>
#include <functional>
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
///     "prefs": { "Key": value, ... }, plus one key per live StateDumpSection }
/// Positions are world positions; rotations Euler angles in degrees.
std::string DumpStateJson(const World& world, const std::vector<DumpedPref>& prefs, int sceneBuildIndex,
                          const std::string& sceneName, unsigned long long frame, double time);

/// A part of the dump that the game adds under its own key, such as the open windows:
/// while it lives, every dump carries `key` with the JSON text `write` gives (text
/// that is not JSON is kept as a string). A later section of the same key wins.
///
///   m_Section = std::make_unique<StateDumpSection>("windows", [this] { return DescribeWindows(); });
class StateDumpSection {
public:
    StateDumpSection(std::string key, std::function<std::string()> write);
    ~StateDumpSection();
    StateDumpSection(const StateDumpSection&) = delete;
    StateDumpSection& operator=(const StateDumpSection&) = delete;

    const std::string& key() const { return m_key; }
    std::string Write() const { return m_write(); }

private:
    std::string m_key;
    std::function<std::string()> m_write;
};

/// Writes through a temporary file and a rename, so a reader never sees half a dump.
Result<void> WriteFileAtomically(const std::filesystem::path& file, const std::string& contents);

}  // namespace tw
