#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

class PrefStore;

/// The game's key-value preferences, for game code: a static facade over the store
/// the host opened. Without a store (a bare unit test) it keeps values in memory.
class PlayerPrefs {
public:
    /// Points the facade at `store` (not owned); nullptr goes back to memory only.
    static void Attach(PrefStore* store);

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Makes every change durable before it returns. Game code cannot mend a disk
    /// that refuses, so a failure is logged and the changes wait for the next save.
    static void Save();
    static PrefStore& Store();
};

}  // namespace tw
