#pragma once
// Write-and-flush helpers and the clamped sum shared by the saved-data sources.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameDate.h"

namespace tw::game::saved {

/// Sums are clamped to the stored 32-bit range instead of wrapping.
inline int ClampedSum(std::int64_t left, std::int64_t right) {
    const std::int64_t sum = left + right;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

inline void WriteInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

inline void WriteString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

inline void WriteFlag(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }

/// A flag is true only when the stored integer is exactly 1.
inline bool ReadFlag(std::string_view key, bool fallback) { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; }

/// Reads a date key; a missing or unreadable text gives 1970-1-1 (unreadable ones
/// are warned about).
GameDate ReadDate(std::string_view key);

/// Puts the in-memory A/B group back as it is before InitABType first runs.
void ForgetABGroup();

/// Adds one to an integer key, writes it durably and returns the new value.
inline int Increment(std::string_view key) {
    const int value = ClampedSum(PlayerPrefs::GetInt(key, 0), 1);
    WriteInt(key, value);
    return value;
}

}  // namespace tw::game::saved
