/*
 * Supplies the current date and time, converts instants to calendar fields and reads and writes
 * ISO 8601 text. Every "now" goes through Now, which uses the system clock unless Set has
 * installed a replacement in g_fixed; UseSystemClock removes it again. Calendar work is done in
 * whole days since 1970, with DaysFromCivil and ToDateTime as opposite directions.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

namespace tw {

namespace {
struct FixedClock {
    WallClock::TimePoint instant;
    // When empty, the clock stands still at the instant.
    std::function<double()> elapsed;
    double elapsedAtSet = 0.0;
    std::optional<int> localOffset;
};
std::optional<FixedClock> g_fixed;

/// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year becomes 1969, era 4, year of era 369 and day of year 306, so day of
    // era is 135080 and the result is 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    if (!g_fixed) return std::chrono::system_clock::now();
    // If the source read 10 when it was set and reads 12.5 now, the result is the instant plus 2.5
    // seconds.
    const double seconds = g_fixed->elapsed ? g_fixed->elapsed() - g_fixed->elapsedAtSet : 0.0;
    return g_fixed->instant +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

int64_t WallClock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int WallClock::LocalOffsetMinutes() {
    if (g_fixed && g_fixed->localOffset) return *g_fixed->localOffset;
    // Uses Now, so daylight saving follows a replaced date as well.
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime WallClock::ToDateTime(TimePoint instant, int offsetMinutes) {
    const int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(instant.time_since_epoch()).count() + offsetMinutes * 60LL;
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a correction: -1 second becomes
    // day -1, second 86399, which is 1969-12-31 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Civil date from days (inverse of DaysFromCivil).
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months since March, so 0 is March and 10 is January. Day of year 306 gives 10, and from that
    // day 1 of month 1.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    DateTime result;
    result.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    result.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    result.year = static_cast<int>(yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    // Sunday is 0. Adding 11 keeps the sum positive for negative days: day 0 gives 4 and day -1
    // gives 3.
    result.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return result;
}

DateTime WallClock::UtcNow() { return ToDateTime(Now(), 0); }

DateTime WallClock::LocalNow() { return ToDateTime(Now(), LocalOffsetMinutes()); }

void WallClock::Set(TimePoint instant, std::function<double()> elapsedSeconds, std::optional<int> localOffsetMinutes) {
    FixedClock fixed{instant, std::move(elapsedSeconds), 0.0, localOffsetMinutes};
    if (fixed.elapsed) fixed.elapsedAtSet = fixed.elapsed();
    g_fixed = std::move(fixed);
}

void WallClock::UseSystemClock() { g_fixed.reset(); }

std::optional<WallClock::Parsed> WallClock::ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    // sscanf needs a terminated string, which a string_view does not guarantee.
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6) {
        return std::nullopt;
    }
    // Second 60 is let through for leap seconds and counts as the start of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::string_view zone = text.substr(static_cast<size_t>(consumed));
    if (!zone.empty() && zone.front() == '.') {  // fractional seconds are accepted and dropped
        zone.remove_prefix(1);
        while (!zone.empty() && zone.front() >= '0' && zone.front() <= '9') zone.remove_prefix(1);
    }
    int offset = 0;
    if (zone == "Z" || zone.empty()) {
        offset = 0;
    } else if (zone.front() == '+' || zone.front() == '-') {
        int offsetHours = 0, offsetMinutes = 0;
        const std::string zoneText(zone.substr(1));
        // Takes both "+05:30" and "+0530": the second form fails at the colon in the first pattern
        // and is read by the next, giving 330.
        if (std::sscanf(zoneText.c_str(), "%2d:%2d", &offsetHours, &offsetMinutes) != 2 &&
            std::sscanf(zoneText.c_str(), "%2d%2d", &offsetHours, &offsetMinutes) != 2) {
            return std::nullopt;
        }
        offset = (offsetHours * 60 + offsetMinutes) * (zone.front() == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // Subtracting the offset turns local time into UTC: 12:00 at +02:00 becomes 10:00.
    const int64_t seconds =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset * 60LL;
    return Parsed{TimePoint{std::chrono::seconds{seconds}}, offset};
}

std::string WallClock::FormatIso8601(TimePoint instant) {
    const DateTime t = ToDateTime(instant, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace tw
