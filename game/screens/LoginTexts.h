#pragma once
#include <string>
#include <string_view>

namespace tw::game::LoginTexts {

/// "Day {0}".
inline constexpr std::string_view kDayId = "2028";
inline constexpr std::string_view kNewSkinId = "2029";
inline constexpr std::string_view kChestId = "2030";

/// The title of day `day` (from 1) in the current language.
std::string DayTitle(int day);

}  // namespace tw::game::LoginTexts
