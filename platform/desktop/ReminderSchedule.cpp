/*
 * Turns the local time of leaving the game into seven delays in seconds, each with one variant of
 * its text. The delays are worked out from the seconds since midnight, and the list comes back
 * grouped by text, not sorted by time.
 */
#include "platform/desktop/ReminderSchedule.h"

namespace tw::platform {

namespace {

constexpr std::string_view kVariantSeparator = "|||";
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int64_t kSecondsPerHour = 60 * 60;
/// Before this hour the night still belongs to the day before.
constexpr int kMorningHour = 6;
constexpr int kEveningHour = 22;
constexpr int kNoonHour = 12;
constexpr int kSupperHour = 18;

std::string PickVariant(std::string_view text, const VariantPicker& pick) {
    const std::vector<std::string> variants = ReminderVariants(text);
    if (variants.empty()) return {};
    // The picker is not asked when there is a single variant, and an index out of range falls back
    // to the first.
    const size_t chosen = variants.size() == 1 ? 0 : pick(variants.size());
    return variants[chosen < variants.size() ? chosen : 0];
}

}  // namespace

std::vector<std::string> ReminderVariants(std::string_view text) {
    std::vector<std::string> variants;
    while (true) {
        const size_t separator = text.find(kVariantSeparator);
        // Without a further separator this takes the whole rest. "a||||||b" gives "a", an empty
        // piece that is dropped, and "b".
        const std::string_view variant = text.substr(0, separator);
        if (!variant.empty()) variants.emplace_back(variant);
        if (separator == std::string_view::npos) break;
        text.remove_prefix(separator + kVariantSeparator.size());
    }
    return variants;
}

std::vector<Reminder> ReminderSchedule(const DateTime& now, std::string_view nextDay, std::string_view days357,
                                       std::string_view days468, const VariantPicker& pick) {
    const int64_t secondOfDay = now.hour * kSecondsPerHour + now.minute * 60 + now.second;
    // Seconds from now to `hour` o'clock `daysLater` days after today.
    auto until = [secondOfDay](int daysLater, int hour) {
        // At 10:30, 37800 seconds into the day, noon two days later is 172800 + 43200 - 37800 =
        // 178200 seconds away, or 49.5 hours.
        return daysLater * kSecondsPerDay + hour * kSecondsPerHour - secondOfDay;
    };
    std::vector<Reminder> reminders;
    auto add = [&](int64_t delay, std::string_view text) {
        reminders.push_back({delay, PickVariant(text, pick), std::string(kReminderSound)});
    };

    if (now.hour < kMorningHour) {
        add(until(0, kEveningHour), nextDay);
    } else if (now.hour > kEveningHour) {
        add(until(1, kEveningHour), nextDay);
    } else {
        add(kSecondsPerDay, nextDay);
    }
    // At 02:00 day 1 is yesterday, so day 3 is until(1, 12), which is tomorrow's noon, 34 hours
    // on.
    const int dayOne = now.hour < kMorningHour ? -1 : 0;
    for (const int day : {3, 5, 7}) add(until(dayOne + day - 1, kNoonHour), days357);
    for (const int day : {4, 6, 8}) add(until(dayOne + day - 1, kSupperHour), days468);
    return reminders;
}

}  // namespace tw::platform
