/*
 * Keeps a list of reminders in memory and in a JSON file, and shows those that fall due from a
 * worker thread. Register, Schedule and Clear take m_mutex and load the given folder when it
 * differs from the held one; Schedule and Clear then change the list, save it and wake the worker.
 * The worker sleeps until the front entry's time, so m_waiting has to stay sorted by it. m_mutex
 * guards the folder, the list and m_stopping, while m_worker and m_connected are used without it,
 * so the calls that start and end the worker belong on one thread.
 */
#include "platform/desktop/DesktopReminders.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/desktop/DesktopFiles.h"

namespace tw::platform {

namespace {

std::vector<PendingReminder> ReadSchedule(const std::filesystem::path& file) {
    std::vector<PendingReminder> reminders;
    std::ifstream input(file);
    // A file that cannot be opened, as before the first save, gives an empty list without a
    // warning.
    if (!input) return reminders;
    // With exceptions turned off, malformed JSON yields a discarded value, which is no object and
    // so ends in the warning below.
    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    if (!document.is_object() || !document.contains("reminders") || !document["reminders"].is_array()) {
        Log::Warning("the reminders in " + file.string() + " cannot be read; none are kept");
        return reminders;
    }
    for (const nlohmann::json& entry : document["reminders"]) {
        if (!entry.is_object() || !entry.contains("due") || !entry["due"].is_number_integer()) continue;
        reminders.push_back({entry["due"].get<int64_t>(), entry.value("text", std::string{}),
                             entry.value("sound", std::string(kReminderSound))});
    }
    return reminders;
}

}  // namespace

DesktopReminders::DesktopReminders(std::unique_ptr<ReminderNotifier> notifier, VariantPicker pick)
    : m_notifier(std::move(notifier)), m_pick(std::move(pick)) {}

DesktopReminders::~DesktopReminders() {
    {
        // Set under the mutex, so that the worker cannot find m_stopping false, miss the
        // notification and then go to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void DesktopReminders::UseFolder(const std::filesystem::path& dataFolder) {
    // m_folder holds no value before the first call, so even an empty path counts as a change
    // then.
    if (m_folder == dataFolder) return;
    m_folder = dataFolder;
    m_waiting.clear();
    if (dataFolder.empty()) return;
    std::vector<PendingReminder> stored = ReadSchedule(dataFolder / kFileName);
    // Those whose time passed while the game was not running are not shown late.
    const int64_t now = WallClock::UnixSeconds();
    std::erase_if(stored, [now](const PendingReminder& reminder) { return reminder.dueUnixSeconds <= now; });
    Hold(std::move(stored));
}

void DesktopReminders::Hold(std::vector<PendingReminder> reminders) {
    const int64_t now = WallClock::UnixSeconds();
    const SteadyTime steadyNow = std::chrono::steady_clock::now();
    m_waiting.clear();
    for (PendingReminder& reminder : reminders) {
        // The wall-clock time becomes a steady one: due at 1000 with the clock at 400 means 600
        // seconds from now, and a later change of the system's clock does not move it.
        const SteadyTime due = steadyNow + std::chrono::seconds(reminder.dueUnixSeconds - now);
        m_waiting.push_back({std::move(reminder), due});
    }
    std::stable_sort(m_waiting.begin(), m_waiting.end(),
                     [](const Waiting& first, const Waiting& second) { return first.due < second.due; });
}

bool DesktopReminders::Save() const {
    // Having no file to write counts as success, which also keeps SaveOrWarn from using an
    // m_folder without a value.
    if (!m_folder || m_folder->empty()) return true;
    nlohmann::json list = nlohmann::json::array();
    for (const Waiting& waiting : m_waiting) {
        list.push_back({{"due", waiting.reminder.dueUnixSeconds},
                        {"text", waiting.reminder.text},
                        {"sound", waiting.reminder.sound}});
    }
    const nlohmann::json document = {{"reminders", list}};
    return WriteFileDurably(*m_folder / kFileName, document.dump(2) + "\n");
}

void DesktopReminders::SaveOrWarn() const {
    if (!Save())
        Log::Warning("cannot write " + (*m_folder / kFileName).string() + "; the reminders last only for this run");
}

void DesktopReminders::Register(const std::filesystem::path& dataFolder) {
    {
        std::lock_guard lock(m_mutex);
        UseFolder(dataFolder);
    }
    StartShowing();
}

void DesktopReminders::Schedule(const std::filesystem::path& dataFolder, std::string_view nextDay,
                                std::string_view days357, std::string_view days468) {
    const int64_t now = WallClock::UnixSeconds();
    std::vector<PendingReminder> reminders;
    for (Reminder& reminder : ReminderSchedule(WallClock::LocalNow(), nextDay, days357, days468, m_pick)) {
        reminders.push_back({now + reminder.delaySeconds, std::move(reminder.text), std::move(reminder.sound)});
    }
    {
        std::lock_guard lock(m_mutex);
        // Comes first so that the save below goes to this folder; whatever it loads is replaced at
        // once by Hold.
        UseFolder(dataFolder);
        Hold(std::move(reminders));
        SaveOrWarn();
    }
    // The worker may be asleep until the old front entry's time and has to look at the new list.
    m_changed.notify_all();
    StartShowing();
}

void DesktopReminders::Clear(const std::filesystem::path& dataFolder) {
    {
        std::lock_guard lock(m_mutex);
        UseFolder(dataFolder);
        m_waiting.clear();
        SaveOrWarn();
    }
    m_changed.notify_all();
}

std::vector<PendingReminder> DesktopReminders::Pending() const {
    std::lock_guard lock(m_mutex);
    std::vector<PendingReminder> pending;
    for (const Waiting& waiting : m_waiting) pending.push_back(waiting.reminder);
    return pending;
}

void DesktopReminders::StartShowing() {
    if (m_worker.joinable() || !m_notifier) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting.empty()) return;
    }
    // The answer is kept, so a missing service is asked for and logged once however often
    // reminders are scheduled.
    if (!m_connected) {
        m_connected = m_notifier->Connect();
        if (!*m_connected) Log::Warning("no desktop notification service; reminders are kept but not shown");
    }
    if (*m_connected) m_worker = std::thread([this] { ShowWhenDue(); });
}

void DesktopReminders::ShowWhenDue() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_waiting.empty()) {
            m_changed.wait(lock);
            continue;
        }
        // A copy, because the wait releases the mutex and the list may be replaced meanwhile. A
        // wait can also end early, so the loop checks everything again after it.
        const SteadyTime due = m_waiting.front().due;
        if (std::chrono::steady_clock::now() < due) {
            m_changed.wait_until(lock, due);
            continue;
        }
        const PendingReminder reminder = m_waiting.front().reminder;
        m_waiting.erase(m_waiting.begin());
        // No log from this thread: the log is the main thread's. A failed write only
        // means a later run drops this reminder as past.
        Save();
        lock.unlock();
        // Runs without the mutex so that a slow notifier does not hold up the other methods. The
        // entry has already left the list and cannot be shown twice.
        m_notifier->Show(reminder.text, reminder.sound);
        lock.lock();
    }
}

}  // namespace tw::platform
