/*
 * Checks how pausing, resuming and passing midnight divide play into numbered sessions, and which
 * events each step sends. Tests move the wall clock through clockShift, so minutes away cost no
 * real time, then read the events from the collector and the counters from the preferences.
 * Start() sends nothing by itself, so a login seen here comes from a resume or a new day.
 */
#include <string>
#include <vector>

#include "TrackingClientFixture.h"

namespace tw::game::test {
namespace {

class SessionRun : public TrackingClientFixture {
protected:
    // The clock moves before each call, so the pause sees the time played and the resume sees the
    // time away. No frame runs in between.
    void PauseAndResume(double playedSeconds, double awaySeconds) {
        clockShift += playedSeconds;
        runtime.SetApplicationPause(true);
        clockShift += awaySeconds;
        runtime.SetApplicationPause(false);
    }
    /// What arrived, by event name: posts travel side by side, so they may arrive in any order.
    std::vector<std::vector<std::string>> Sent() const {
        return collector.Rows("SELECT action, v1, v2 FROM events ORDER BY action, v2, v1");
    }
};

TEST_F(SessionRun, ComingBackWithinAMinuteKeepsTheSessionIndex) {
    PlayerPrefs::SetInt("SessionIndex", 4);
    PlayerPrefs::SetInt("BM_BackgroundPlay", 2);
    Start();
    PauseAndResume(10.0, 30.0);
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 3 && Settled(); }));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][0], "background");
    // Real time passing during the test adds a small fraction, so only the leading characters are
    // compared; sessionRecord below carries whole seconds.
    EXPECT_EQ(sent[0][1].substr(0, 4), "10.0") << "seconds since the session started, with the fraction";
    EXPECT_EQ(sent[0][2], "2");
    EXPECT_EQ(sent[1], (std::vector<std::string>{"login", "NULL", "NULL"}));
    EXPECT_EQ(sent[2], (std::vector<std::string>{"sessionRecord", "10", "4"}));
    EXPECT_EQ(prefs.GetInt("SessionIndex"), 4);
    // The session's end is the moment of the pause, 10 seconds in, not the resume 30 seconds
    // later.
    EXPECT_EQ(prefs.GetInt("SessionOver"), kStartSeconds + 10);
    EXPECT_EQ(prefs.GetInt("BM_BackgroundPlay"), 0) << "the levels started since resume count again from 0";
}

TEST_F(SessionRun, ComingBackAfterMoreThanAMinuteStartsANewSession) {
    PlayerPrefs::SetInt("SessionIndex", 4);
    Start();
    PauseAndResume(5.0, 61.0);
    EXPECT_EQ(prefs.GetInt("SessionIndex"), 5);
    // The new session counts from the resume.
    PauseAndResume(3.0, 1.0);
    // Two rounds of background, sessionRecord and login make six events.
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 6 && Settled(); }));
    // The second record says 3 seconds under index 5; counting from the first start would have
    // given 69.
    EXPECT_EQ(collector.Rows("SELECT v1, v2 FROM events WHERE action = 'sessionRecord' ORDER BY v2"),
              (std::vector<std::vector<std::string>>{{"5", "4"}, {"3", "5"}}));
}

TEST_F(SessionRun, APauseWithinTheFirstSecondSendsNoSessionRecord) {
    Start();
    // Half a second is no whole second of play, so the session record is left out while background
    // and login are still sent.
    PauseAndResume(0.5, 2.0);
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 2 && Settled(); }));
    EXPECT_EQ(Column("SELECT action FROM events ORDER BY action"), (std::vector<std::string>{"background", "login"}));
    EXPECT_EQ(Column("SELECT v1 FROM events WHERE action = 'background'").at(0).substr(0, 3), "0.5");
}

TEST_F(SessionRun, MidnightClosesTheDaysSessionAndOpensTheNext) {
    SetClock(kStartSeconds + 12 * 3600 - 2);  // 2026-12-25T23:59:58Z, local time UTC
    PlayerPrefs::SetInt("SessionIndex", 7);
    Start();
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 3 && Settled(); }));
    EXPECT_EQ(Column("SELECT action FROM events ORDER BY action"),
              (std::vector<std::string>{"background", "login", "sessionRecord"}));
    // Sent() sorts by action, which puts sessionRecord last. It carries the old index 7, although
    // the stored index has already moved to 8.
    EXPECT_EQ(Sent().at(2), (std::vector<std::string>{"sessionRecord", "1", "7"}));
    EXPECT_EQ(prefs.GetInt("SessionIndex"), 8);
    EXPECT_FALSE(prefs.HasKey("SessionOver")) << "the roll-over does not end the session";
    EXPECT_EQ(prefs.GetString("LoginDate"), "2026-12-26");
}

TEST_F(SessionRun, TwoTicksReadingMidnightCountOneNewDay) {
    SetClock(kStartSeconds + 12 * 3600 - 1);  // 2026-12-25T23:59:59Z: the first tick reads midnight
    PlayerPrefs::SetInt("SessionIndex", 7);
    Start();
    ASSERT_TRUE(RunUntil([&] { return prefs.GetInt("SessionIndex") == 8; }));
    // The next tick comes a little early against the wall clock and reads the same second.
    clockShift -= 1.0;
    // 1.5 seconds of frames let at least one more tick run after the clock was set back. Had it
    // counted a second new day, the index would be 9 and another login would arrive.
    Frames(90);
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() >= 1 && Settled(); }));
    EXPECT_EQ(prefs.GetInt("SessionIndex"), 8);
    EXPECT_EQ(Column("SELECT action FROM events"), (std::vector<std::string>{"login"}));
}

}  // namespace
}  // namespace tw::game::test
