#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace tw::test {

/// What the economy runs start from: level index 5 (the login window opens), today's
/// login award still to collect, this many diamonds and three keys, and the first key
/// chest window already played (so three openings hold back the best award).
constexpr int kStartDiamonds = 2000;
constexpr int kStartKeys = 3;
constexpr int kStartLevelIndex = 5;
/// False when the store could not be written.
bool PrepareEconomyStore(const DataFolder& data);

/// One skin of the saved "SkinOwn" list.
struct OwnedSkin {
    std::string key;
    int limitType = 0;       ///< 0 owned for good, 1 on trial
    std::int64_t value = 0;  ///< a trial's end, in seconds since 1970
};
std::vector<OwnedSkin> OwnedSkins(const nlohmann::json& prefs);

/// An integer of a dumped "prefs" object, or `fallback` when it is missing.
int PrefInt(const nlohmann::json& prefs, const std::string& key, int fallback = 0);

/// A configuration asset of the shipped game, e.g. "Award Setting".
nlohmann::json ShippedAsset(const std::string& name);

/// The window names of a dump, oldest first.
std::vector<std::string> DumpedWindows(const GameRun& run);

}  // namespace tw::test
