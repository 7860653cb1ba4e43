#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {
struct DateTime;
}

namespace tw::game {

/// A calendar day as the saved data writes it: "year-month-day" in decimal without
/// leading zeros ("2026-10-6").
struct GameDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend bool operator==(const GameDate&, const GameDate&) = default;

    /// The day of a clock reading.
    static GameDate FromDateTime(const DateTime& moment);
    /// The text written to the store.
    std::string ToText() const;
    /// Reads a text made of three decimal fields joined by '-'. Nothing else is
    /// accepted: no signs, spaces or empty fields, a month from 1 to 12 and a day
    /// that exists in that month, so the day can always be counted from.
    static std::optional<GameDate> Parse(std::string_view text);
    /// Days since 1970-1-1 (negative before it).
    std::int64_t DaysSinceEpoch() const;
};

}  // namespace tw::game
