/*
 * Builds the day title by putting the number into the localized text.
 */
#include "game/screens/LoginTexts.h"

#include "game/localization/LocalizationSetting.h"

namespace tw::game::LoginTexts {

std::string DayTitle(int day) {
    std::string text = LocalizationSetting::Instance().GetString(kDayId);
    const std::string number = std::to_string(day);
    const size_t at = text.find("{0}");
    if (at == std::string::npos) return text + " " + number;
    // The placeholder is three characters long: "Day {0}" with 3 gives "Day 3", and so does a
    // plain "Day" through the fallback above.
    return text.replace(at, 3, number);
}

}  // namespace tw::game::LoginTexts
