/*
 * Covers reminders in two layers. ReminderSchedule is plain arithmetic: from the time of leaving,
 * three texts and a picker it makes seven reminders with delays in seconds. DesktopReminders turns
 * these into due times, keeps them in reminders.json and shows each through a notifier when it
 * falls due. The tests fix the wall clock and the picker so that results are exact, and imitate a
 * restart by destroying one object and calling Register on another with the same folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopReminders.h"
#include "platform/desktop/ReminderSchedule.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

// Year and month are fixed, so cases differ by day and time alone. The latest expected day is the
// 17th, well inside the month.
DateTime At(int day, int hour, int minute) { return {2026, 12, day, hour, minute, 0, 0}; }

/// Day of the month and hour at which a reminder scheduled at `now` falls.
std::pair<int, int> DayAndHourOf(const DateTime& now, const Reminder& reminder) {
    // Starts from midnight and adds the time of leaving and the delay. Noon on the 10th plus 86400
    // seconds gives {11, 12}. The minutes of the due time are dropped here, so exact delays have a
    // test of their own.
    const auto parsed = WallClock::ParseIso8601("2026-12-" + std::to_string(now.day) + "T00:00:00");
    const auto instant = parsed->instant + std::chrono::hours(now.hour) + std::chrono::minutes(now.minute) +
                         std::chrono::seconds(reminder.delaySeconds);
    const DateTime due = WallClock::ToDateTime(instant, 0);
    return {due.day, due.hour};
}

// Picks the first variant, which takes chance out of the schedule.
size_t First(size_t) { return 0; }

TEST(ReminderScheduleTest, DaysAndHoursFollowTheTimeOfLeaving) {
    struct Case {
        const char* what;
        DateTime now;
        std::vector<std::pair<int, int>> expected;  // next day, 12:00 ×3, 18:00 ×3
    };
    // From 06:00 to 22:59 the first reminder keeps the hour of leaving on the next day; outside
    // that span it moves to 22:00. Times before 06:00 belong to the day before, so leaving at
    // 03:00 on the 10th counts as the 9th and the whole series comes a day earlier: noons on the
    // 11th, 13th and 15th, not the 12th, 14th and 16th.
    const std::vector<Case> cases = {
        {"noon", At(10, 12, 0), {{11, 12}, {12, 12}, {14, 12}, {16, 12}, {13, 18}, {15, 18}, {17, 18}}},
        {"23:30: tomorrow at 22:00",
         At(10, 23, 30),
         {{11, 22}, {12, 12}, {14, 12}, {16, 12}, {13, 18}, {15, 18}, {17, 18}}},
        {"03:00: tonight at 22:00, a day earlier",
         At(10, 3, 0),
         {{10, 22}, {11, 12}, {13, 12}, {15, 12}, {12, 18}, {14, 18}, {16, 18}}},
        {"05:59 still counts as the day before",
         At(10, 5, 59),
         {{10, 22}, {11, 12}, {13, 12}, {15, 12}, {12, 18}, {14, 18}, {16, 18}}},
        {"06:00 is the new day", At(10, 6, 0), {{11, 6}, {12, 12}, {14, 12}, {16, 12}, {13, 18}, {15, 18}, {17, 18}}},
        {"22:59 is a day on", At(10, 22, 59), {{11, 22}, {12, 12}, {14, 12}, {16, 12}, {13, 18}, {15, 18}, {17, 18}}},
    };
    for (const Case& test : cases) {
        const std::vector<Reminder> reminders = ReminderSchedule(test.now, "next", "odd", "even", First);
        ASSERT_EQ(reminders.size(), 7u) << test.what;
        std::vector<std::pair<int, int>> times;
        for (const Reminder& reminder : reminders) times.push_back(DayAndHourOf(test.now, reminder));
        EXPECT_EQ(times, test.expected) << test.what;
        // Indices 0, 1 and 4 are the first of each group: one "next", three "odd" and three
        // "even". The list is grouped by text, not sorted by time.
        EXPECT_EQ(reminders[0].text, "next");
        EXPECT_EQ(reminders[1].text, "odd");
        EXPECT_EQ(reminders[4].text, "even");
        for (const Reminder& reminder : reminders) EXPECT_EQ(reminder.sound, "notifi.mp3");
    }
}

TEST(ReminderScheduleTest, DelaysAreWholeSecondsFromNow) {
    const std::vector<Reminder> late = ReminderSchedule(At(10, 23, 30), "a", "b", "c", First);
    EXPECT_EQ(late[0].delaySeconds, 22 * 3600 + 30 * 60) << "23:30 to 22:00 the next day";
    // Half an hour to midnight, a full day and twelve hours more: 36.5 hours, or 131400 seconds.
    EXPECT_EQ(late[1].delaySeconds, 36 * 3600 + 30 * 60) << "to 12:00 two days on";
    const std::vector<Reminder> night = ReminderSchedule(At(10, 3, 0), "a", "b", "c", First);
    EXPECT_EQ(night[0].delaySeconds, 19 * 3600);
    EXPECT_EQ(ReminderSchedule(At(10, 12, 0), "a", "b", "c", First)[0].delaySeconds, 24 * 3600);
}

TEST(ReminderScheduleTest, EachReminderDrawsOneVariant) {
    // Six bars in a row are two separators with nothing between them, and the empty piece is
    // dropped. A single bar is ordinary text.
    EXPECT_EQ(ReminderVariants("one|||two||||||three"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(ReminderVariants("no separator | here"), (std::vector<std::string>{"no separator | here"}));
    EXPECT_TRUE(ReminderVariants("|||").empty());

    std::vector<size_t> counts;
    size_t turn = 0;
    // Records how many variants each draw chose from and then takes them in turn. "only" needs no
    // draw, so turns 0 to 2 over two variants give x, y, x, and turns 3 to 5 over three give p, q,
    // r.
    const VariantPicker cycling = [&](size_t count) {
        counts.push_back(count);
        return turn++ % count;
    };
    const std::vector<Reminder> reminders = ReminderSchedule(At(10, 12, 0), "only", "x|||y", "p|||q|||r", cycling);
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2, 2, 3, 3, 3})) << "a single text needs no draw";
    std::vector<std::string> texts;
    for (const Reminder& reminder : reminders) texts.push_back(reminder.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"only", "x", "y", "x", "p", "q", "r"}));
}

/// Records what it shows; can stand for a desktop without a service.
class RecordingNotifier final : public ReminderNotifier {
public:
    // The notifier is handed over to DesktopReminders, so the record is shared and stays readable
    // by the test. The mutex is needed because Show can run on another thread while the test
    // waits.
    struct Shared {
        std::mutex mutex;
        std::condition_variable shown;
        std::vector<std::string> texts;
        int connects = 0;
    };
    RecordingNotifier(std::shared_ptr<Shared> shared, bool available)
        : m_shared(std::move(shared)), m_available(available) {}
    // Counts attempts, so a test can prove that a missing service is not tried again.
    bool Connect() override {
        std::lock_guard lock(m_shared->mutex);
        ++m_shared->connects;
        return m_available;
    }
    void Show(const std::string& text, const std::string&) override {
        std::lock_guard lock(m_shared->mutex);
        m_shared->texts.push_back(text);
        // The text is added first and under the same lock, so a woken waiter finds it there.
        m_shared->shown.notify_all();
    }

private:
    std::shared_ptr<Shared> m_shared;
    bool m_available;
};

class DesktopRemindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::SetSink([this](std::string_view level, std::string_view message) {
            m_log.push_back(std::string(level) + ": " + std::string(message));
        });
        SetClock("2026-12-10T23:30:00+01:00");
    }
    void TearDown() override {
        WallClock::UseSystemClock();
        Log::SetSink(nullptr);
    }
    static void SetClock(const std::string& text) {
        const auto parsed = WallClock::ParseIso8601(text);
        // Passing on the text's offset gives the clock its local time, which the schedule works
        // in.
        WallClock::Set(parsed->instant, nullptr, parsed->offsetMinutes);
    }
    std::unique_ptr<ReminderNotifier> Notifier(bool available) {
        return std::make_unique<RecordingNotifier>(m_shown, available);
    }

    test::TemporaryFolder m_folder{"tw-reminders"};
    std::shared_ptr<RecordingNotifier::Shared> m_shown = std::make_shared<RecordingNotifier::Shared>();
    std::vector<std::string> m_log;
};

TEST_F(DesktopRemindersTest, TheStoredScheduleOutlivesTheProcessUntilCleared) {
    std::vector<PendingReminder> scheduled;
    {
        DesktopReminders reminders(Notifier(false), First);
        reminders.Schedule(m_folder.folder(), "next|||later", "odd", "even");
        scheduled = reminders.Pending();
    }
    ASSERT_EQ(scheduled.size(), 7u);
    const int64_t now = WallClock::UnixSeconds();
    // In UTC the clock reads 22:30, and 22:00 on the next day would be 23.5 hours off. The
    // expected 22.5 hours prove that local 23:30 was used.
    EXPECT_EQ(scheduled[0].dueUnixSeconds - now, 22 * 3600 + 30 * 60) << "local time is the clock's +01:00";
    EXPECT_EQ(scheduled[0].text, "next");
    EXPECT_TRUE(std::filesystem::exists(m_folder.folder() / "reminders.json"));
    // No temporary file may stay behind beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(m_folder.folder() / "reminders.json.tmp"));

    {
        DesktopReminders reloaded(Notifier(false), First);
        reloaded.Register(m_folder.folder());
        EXPECT_EQ(reloaded.Pending(), scheduled);
        // Has to empty the stored file as well as the list in memory, or the third object would
        // load the schedule again.
        reloaded.Clear(m_folder.folder());
        EXPECT_TRUE(reloaded.Pending().empty());
    }
    DesktopReminders afterClearing(Notifier(false), First);
    afterClearing.Register(m_folder.folder());
    EXPECT_TRUE(afterClearing.Pending().empty());
}

TEST_F(DesktopRemindersTest, RemindersWhoseTimePassedWhileAwayAreDropped) {
    {
        DesktopReminders reminders(Notifier(false), First);
        reminders.Schedule(m_folder.folder(), "next", "odd", "even");
    }
    SetClock("2026-12-13T12:30:00+01:00");  // after the next-day one and the first 12:00
    DesktopReminders reloaded(Notifier(false), First);
    reloaded.Register(m_folder.folder());
    const std::vector<PendingReminder> pending = reloaded.Pending();
    ASSERT_EQ(pending.size(), 5u);
    // The 11th at 22:00 and the 12th at 12:00 have passed. Pending is ordered by due time, so the
    // 13th at 18:00 comes before the 14th at 12:00, although the schedule lists the "odd" texts
    // first.
    EXPECT_EQ(pending[0].text, "even") << "18:00 on day 4 comes next";
}

TEST_F(DesktopRemindersTest, AnUnreadableFileKeepsNothingAndSaysSo) {
    m_folder.Write("reminders.json", "{ not json");
    DesktopReminders reminders(Notifier(false), First);
    reminders.Register(m_folder.folder());
    EXPECT_TRUE(reminders.Pending().empty());
    // One line in all: with nothing pending, the unavailable notifier is not reported.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("reminders.json"), std::string::npos) << m_log[0];
}

TEST_F(DesktopRemindersTest, WithoutANotificationServiceTheScheduleIsKeptAndThatIsLoggedOnce) {
    DesktopReminders reminders(Notifier(false), First);
    reminders.Schedule(m_folder.folder(), "a", "b", "c");
    reminders.Clear(m_folder.folder());
    reminders.Schedule(m_folder.folder(), "a", "b", "c");
    EXPECT_EQ(reminders.Pending().size(), 7u);
    // The second Schedule reuses the result of the first failed attempt instead of connecting
    // again.
    EXPECT_EQ(m_shown->connects, 1);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(DesktopRemindersTest, AReminderIsShownWhenItsTimeComes) {
    const int64_t due = WallClock::UnixSeconds() + 1;
    // Written by hand, so this also pins down the stored format, with "due" in Unix seconds.
    m_folder.Write("reminders.json",
                   R"({"reminders":[{"due":)" + std::to_string(due) + R"(,"text":"come back","sound":"notifi.mp3"}]})");
    DesktopReminders reminders(Notifier(true), First);
    reminders.Register(m_folder.folder());
    // Declared after the reminders, so it is released before they are destroyed if the assertion
    // returns early.
    std::unique_lock lock(m_shown->mutex);
    // The predicate covers a reminder shown before the wait began. Thirty seconds is a limit for
    // slow machines; the wait ends as soon as the text arrives.
    ASSERT_TRUE(m_shown->shown.wait_for(lock, std::chrono::seconds(30), [&] { return !m_shown->texts.empty(); }));
    EXPECT_EQ(m_shown->texts, (std::vector<std::string>{"come back"}));
    // Show needs this mutex, so it is let go before calling back into the reminders.
    lock.unlock();
    EXPECT_TRUE(reminders.Pending().empty());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(DesktopRemindersTest, WithoutADataFolderTheScheduleLivesInMemory) {
    DesktopReminders reminders(Notifier(false), First);
    // An empty path stands for having no data folder.
    reminders.Schedule({}, "a", "b", "c");
    EXPECT_EQ(reminders.Pending().size(), 7u);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.folder()));
}

TEST_F(DesktopRemindersTest, ThePlatformKeepsItsScheduleInTheDataFolder) {
    PrefStore store = PrefStore::Open(m_folder.path()).store;
    PlayerPrefs::Attach(&store);
    {
        DesktopPlatform platform;
        platform.ScheduleNotifications("next", "odd", "even");
        EXPECT_EQ(platform.reminders().Pending().size(), 7u);
    }
    DesktopPlatform later;
    later.RegisterNotifications();
    EXPECT_EQ(later.reminders().Pending().size(), 7u);
    later.ClearNotifications();
    DesktopReminders reread(Notifier(false), First);
    reread.Register(m_folder.folder());
    EXPECT_TRUE(reread.Pending().empty());
    // This fixture's TearDown leaves PlayerPrefs alone, so the test detaches its local store
    // itself.
    PlayerPrefs::Attach(nullptr);
}

}  // namespace
}  // namespace tw::platform
