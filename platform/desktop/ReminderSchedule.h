#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WallClock.h"

namespace tw::platform {

/// The sound every reminder plays.
inline constexpr std::string_view kReminderSound = "notifi.mp3";

/// One reminder, due `delaySeconds` from the moment it was scheduled.
struct Reminder {
    int64_t delaySeconds = 0;
    std::string text;
    std::string sound;

    friend bool operator==(const Reminder&, const Reminder&) = default;
};

/// The variants of a reminder's text, separated by "|||"; empty ones are left out.
std::vector<std::string> ReminderVariants(std::string_view text);

/// Chooses one of `count` variants (count is at least 1).
using VariantPicker = std::function<size_t(size_t count)>;

/// The reminders for leaving the game at local time `now`: the next-day one (24 h on
/// from 06:00 to 22:59, else the coming 22:00: today's before 06:00, tomorrow's at
/// 23:00), then 12:00 on days 3, 5 and 7 and 18:00 on days 4, 6 and 8, counting today
/// as day 1, or the day before when it is not yet 06:00. Each takes one variant of its
/// text.
std::vector<Reminder> ReminderSchedule(const DateTime& now, std::string_view nextDay, std::string_view days357,
                                       std::string_view days468, const VariantPicker& pick);

}  // namespace tw::platform
