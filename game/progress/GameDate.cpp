/*
 * Converts calendar days between clock readings, the saved text and a running day number. Parse
 * checks a text completely before building a date, so DaysSinceEpoch can work on its result
 * without checks of its own.
 */
#include "game/progress/GameDate.h"

#include <charconv>

#include "engine/core/WallClock.h"

namespace tw::game {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

/// One field of digits only; from_chars alone would also take a leading '-'.
std::optional<int> ParseField(std::string_view field) {
    // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
    // overflow.
    if (field.empty() || field.size() > 9) return std::nullopt;
    for (const char digit : field) {
        if (digit < '0' || digit > '9') return std::nullopt;
    }
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

}  // namespace

GameDate GameDate::FromDateTime(const DateTime& moment) { return GameDate{moment.year, moment.month, moment.day}; }

std::string GameDate::ToText() const {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

std::optional<GameDate> GameDate::Parse(std::string_view text) {
    const size_t firstDash = text.find('-');
    if (firstDash == std::string_view::npos) return std::nullopt;
    const size_t secondDash = text.find('-', firstDash + 1);
    if (secondDash == std::string_view::npos) return std::nullopt;
    const auto year = ParseField(text.substr(0, firstDash));
    const auto month = ParseField(text.substr(firstDash + 1, secondDash - firstDash - 1));
    // Everything after the second dash belongs to the day, so "2026-10-6-1" fails on the field
    // "6-1".
    const auto day = ParseField(text.substr(secondDash + 1));
    if (!year || !month || !day) return std::nullopt;
    // The month range is tested before DaysInMonth is called, which keeps its table index in
    // bounds.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    return GameDate{*year, *month, *day};
}

std::int64_t GameDate::DaysSinceEpoch() const {
    // Howard Hinnant's days-from-civil.
    const std::int64_t shiftedYear = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years.
    const std::int64_t era = (shiftedYear >= 0 ? shiftedYear : shiftedYear - 399) / 400;
    const std::int64_t yearOfEra = shiftedYear - era * 400;
    // Years start in March here, putting the leap day last. For 1970-1-1 the shifted year is 1969,
    // era 4, year of era 369 and day of year 306; that gives 584388 + 135080 - 719468 = 0.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace tw::game
