#pragma once
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace tw::collector {

/// The environment setting read when no key file is given.
inline constexpr const char* kTrackingKeySetting = "TUMBLEWICK_TRACKING_KEY";

/// The tracking key from `keyFile` (its first line, surrounding blanks removed) or,
/// without a file, from the environment setting. There is no built-in key, and no
/// message ever contains the key itself.
Result<std::string> LoadTrackingKey(const std::optional<std::string>& keyFile);

}  // namespace tw::collector
