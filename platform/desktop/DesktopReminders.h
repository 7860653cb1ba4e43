#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/desktop/ReminderNotifier.h"
#include "platform/desktop/ReminderSchedule.h"

namespace tw::platform {

/// A reminder waiting for its time, on the engine's wall clock.
struct PendingReminder {
    int64_t dueUnixSeconds = 0;
    std::string text;
    std::string sound;

    friend bool operator==(const PendingReminder&, const PendingReminder&) = default;
};

/// The desktop's reminders: the schedule is kept in "reminders.json" in the data
/// folder, so it outlives the process, and each one whose time comes while the game
/// runs is shown by the notifier from a thread of its own. Without a notification
/// service the schedule is still kept; that is logged once.
class DesktopReminders {
public:
    static constexpr std::string_view kFileName = "reminders.json";

    DesktopReminders(std::unique_ptr<ReminderNotifier> notifier, VariantPicker pick);
    ~DesktopReminders();
    DesktopReminders(const DesktopReminders&) = delete;
    DesktopReminders& operator=(const DesktopReminders&) = delete;

    /// Reads what an earlier run left in `dataFolder` (an empty folder keeps the
    /// schedule in memory) and starts showing it.
    void Register(const std::filesystem::path& dataFolder);
    /// Replaces the schedule with the reminders for leaving the game now.
    void Schedule(const std::filesystem::path& dataFolder, std::string_view nextDay, std::string_view days357,
                  std::string_view days468);
    void Clear(const std::filesystem::path& dataFolder);

    /// What is still to come, soonest first.
    std::vector<PendingReminder> Pending() const;

private:
    using SteadyTime = std::chrono::steady_clock::time_point;
    struct Waiting {
        PendingReminder reminder;
        SteadyTime due;
    };

    /// Loads the folder's schedule when it is not the one held; the caller holds m_mutex.
    void UseFolder(const std::filesystem::path& dataFolder);
    /// The caller holds m_mutex. False when the file could not be written.
    bool Save() const;
    void SaveOrWarn() const;
    void Hold(std::vector<PendingReminder> reminders);
    void StartShowing();
    void ShowWhenDue();

    std::unique_ptr<ReminderNotifier> m_notifier;
    VariantPicker m_pick;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::filesystem::path> m_folder;  // the one loaded; empty path: memory only
    std::vector<Waiting> m_waiting;                 // soonest first
    std::optional<bool> m_connected;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace tw::platform
