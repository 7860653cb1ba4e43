#pragma once
#include <cstdint>
#include <string>

#include "game/progress/SkinTypes.h"

namespace tw::game {

/// The ownership of one skin.
struct SkinData {
    ESkinLimitType LimitType = ESkinLimitType::Own;
    std::string Key;
    /// 0 for a skin owned for good; for a time-limited one, the expiry in Unix seconds (UTC).
    std::int64_t Value = 0;

    friend bool operator==(const SkinData&, const SkinData&) = default;
};

}  // namespace tw::game
