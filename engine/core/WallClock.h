#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// A calendar date and time of day.
struct DateTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;   ///< 0 to 23
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;  ///< 0 Sunday to 6 Saturday
};

/// The wall clock in UTC and in local time. Normally the system's; tests and the
/// `--now` switch set it to a fixed instant, from which it advances with the
/// elapsed time the frame loop reports.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static int64_t UnixSeconds();
    static DateTime UtcNow();
    static DateTime LocalNow();
    /// The offset of local time from UTC at this moment, in minutes.
    static int LocalOffsetMinutes();

    /// Fixes the clock at `instant` now; later readings add what `elapsedSeconds` has
    /// advanced by since. `localOffsetMinutes` fixes local time too (else the system's zone).
    static void Set(TimePoint instant, std::function<double()> elapsedSeconds,
                    std::optional<int> localOffsetMinutes = std::nullopt);
    /// Back to the system clock and zone.
    static void UseSystemClock();

    /// Reads "2026-12-23T13:05:00Z", "…+08:00", "…-0500" or a plain "2026-12-23T13:05:00"
    /// (taken as UTC). Returns the instant and the offset it named (0 for Z or none).
    struct Parsed {
        TimePoint instant;
        int offsetMinutes = 0;
    };
    static std::optional<Parsed> ParseIso8601(std::string_view text);
    static DateTime ToDateTime(TimePoint instant, int offsetMinutes);
    static std::string FormatIso8601(TimePoint instant);
};

}  // namespace tw
