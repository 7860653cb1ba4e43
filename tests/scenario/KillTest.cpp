#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EconomyStore.h"
#include "GameRun.h"
#include "engine/prefs/PrefStore.h"

namespace tw::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The game binary running headless on `data`, killed (if still running) when this ends.
class RunningGame {
public:
    RunningGame(const DataFolder& data, const std::filesystem::path& script) {
        m_pid = SpawnGameProcess({"--headless", "--data-dir", data.path().string(), "--seed", "3", "--frames", "400000",
                                  "--script", script.string()},
                                 data.path() / "killed-stderr.txt");
    }
    ~RunningGame() { Kill(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    /// Freezes the game where it is (SIGSTOP) and lets it go on (SIGCONT).
    void Stop() const {
        if (m_pid > 0) kill(m_pid, SIGSTOP);
    }
    void Continue() const {
        if (m_pid > 0) kill(m_pid, SIGCONT);
    }
    /// SIGKILL, as a crash or a pulled plug: no shutdown code runs. False when the game
    /// had already ended.
    bool Kill() {
        if (m_pid <= 0) return false;
        const bool running = waitpid(m_pid, nullptr, WNOHANG) == 0;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return running;
    }

private:
    pid_t m_pid = -1;
};

/// An integer the running game has committed to its store, read beside it as another
/// process would; nullopt while the key (or the store) is not there yet.
std::optional<int> CommittedInt(const DataFolder& data, const std::string& key) {
    sqlite3* connection = nullptr;
    std::optional<int> value;
    const std::string file = (data.path() / "prefs.sqlite").string();
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(connection, 50);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(connection, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(connection);
    return value;
}

/// Waits until the store shows `key` at `value`; false after `limit`.
bool AwaitCommitted(const DataFolder& data, const std::string& key, int value, milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (CommittedInt(data, key) == value) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

/// When the SIGKILL comes. Before the tap: a time after the start, while the script still
/// waits for its tap. Otherwise the game is frozen as soon as the tap's saved change (the
/// trigger) shows in the store, runs on for `runOn` and is killed: headless frames run
/// about a hundred a millisecond, and the opening's animation takes some 250 frames.
struct KillMoment {
    const char* name;
    bool beforeTheTap;
    std::chrono::microseconds runOn;
};
constexpr KillMoment kMoments[] = {{"before the tap", true, std::chrono::microseconds(200'000)},
                                   {"right after the tap", false, std::chrono::microseconds(0)},
                                   {"early in the animation", false, std::chrono::microseconds(300)},
                                   {"mid-animation", false, std::chrono::microseconds(1'000)},
                                   {"late in the animation", false, std::chrono::microseconds(2'000)},
                                   {"after the opening", false, std::chrono::microseconds(50'000)}};
/// The script idles this long before its tap (over half a second of headless frames), so
/// the "before" kill lands before it.
constexpr int kFramesBeforeTap = 60000;

/// What a killed run left, read by a fresh start of the game.
struct KilledRun {
    GameRun restarted;
    /// Whether the trigger was in the store when the game was killed.
    bool tapSaved = false;
};

/// Runs `script` on a store `prepare` fills, kills the game at `moment` and restarts it
/// to read back what was kept.
template <class Prepare>
KilledRun KillAndRestart(const std::string& script, Prepare prepare, const std::string& trigger, int triggerValue,
                         const KillMoment& moment) {
    DataFolder data;
    {
        PrefStoreOpenResult opened = PrefStore::Open(data.path());
        prepare(opened.store);
        EXPECT_TRUE(opened.store.Save());
    }
    const std::filesystem::path file = data.path() / "killed.txt";
    std::ofstream(file) << script;
    KilledRun killed;
    {
        RunningGame game(data, file);
        if (moment.beforeTheTap) {
            std::this_thread::sleep_for(moment.runOn);
        } else {
            EXPECT_TRUE(AwaitCommitted(data, trigger, triggerValue, milliseconds(20000)))
                << "the tap never reached the store";
            game.Stop();
            if (moment.runOn.count() > 0) {
                game.Continue();
                std::this_thread::sleep_for(moment.runOn);
            }
        }
        game.Stop();
        killed.tapSaved = CommittedInt(data, trigger) == triggerValue;
        EXPECT_TRUE(game.Kill()) << "the game had ended before the kill";
    }
    killed.restarted = RunGame(data, {"--frames", "5"});
    return killed;
}

std::string TapAfterWaiting(const std::string& tap) {
    return "wait " + std::to_string(kFramesBeforeTap) + " frames\ntap " + tap + "\n";
}

/// A key chest window after the first one: three keys, the best award held apart.
void PrepareChest(PrefStore& store) {
    store.SetInt("Coin", kStartDiamonds);
    store.SetInt("OwnKey", kStartKeys);
    store.SetInt("_PlayedKeyChest_", 1);
}

/// The diamonds one opening of the first chest pays with this seed and script.
int ReferenceChestAward(const std::string& script) {
    DataFolder data;
    {
        PrefStoreOpenResult opened = PrefStore::Open(data.path());
        PrepareChest(opened.store);
        EXPECT_TRUE(opened.store.Save());
    }
    const std::filesystem::path file = data.path() / "reference.txt";
    std::ofstream(file) << script << "wait 600 frames\nquit\n";
    const GameRun run = RunGame(data, {"--seed", "3", "--script", file.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(PrefInt(run.state["prefs"], "OwnKey"), kStartKeys - 1);
    return PrefInt(run.state["prefs"], "Coin") - kStartDiamonds;
}

TEST(Kill, AKilledKeyChestOpeningKeepsTheKeyOrTheWholeAward) {
    const std::string script = TapAfterWaiting("UIRoot/RootWindow/Key/Root_Chests/Chest_4/Root");
    const int award = ReferenceChestAward(script);
    ASSERT_GT(award, 0);

    for (const KillMoment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        const KilledRun killed = KillAndRestart(script, PrepareChest, "OwnKey", kStartKeys - 1, moment);
        const GameRun& restarted = killed.restarted;
        ASSERT_EQ(restarted.exitStatus, 0) << restarted.errors;
        EXPECT_EQ(killed.tapSaved, !moment.beforeTheTap);
        const nlohmann::json& prefs = restarted.state["prefs"];
        const int keys = PrefInt(prefs, "OwnKey");
        const int diamonds = PrefInt(prefs, "Coin");
        EXPECT_TRUE(OwnedSkins(prefs).empty()) << prefs.dump();
        if (moment.beforeTheTap) {
            EXPECT_EQ(keys, kStartKeys);
            EXPECT_EQ(diamonds, kStartDiamonds);
        } else {
            // The tap's spend was on disk before the kill: its award must be too, once.
            EXPECT_EQ(keys, kStartKeys - 1);
            EXPECT_EQ(diamonds, kStartDiamonds + award) << "the key is spent, so its award is kept, once";
        }
        // Three keys again or not, the chest window comes back only with a full row.
        EXPECT_EQ(DumpedWindows(restarted), std::vector<std::string>{keys >= kStartKeys ? "Key" : "MainMenu"});
    }
}

/// The day's login award still to collect, on the first day of the cycle.
void PrepareLogin(PrefStore& store) {
    store.SetInt("Coin", kStartDiamonds);
    store.SetInt("LevelIndex", kStartLevelIndex);
    store.SetInt("LevelLastPlay", kStartLevelIndex);
}

TEST(Kill, AKilledLoginCollectionAdvancesTheDayOnlyWithItsAward) {
    const nlohmann::json awards = ShippedAsset("Award Setting");
    const int firstDay = awards["LoginAward"][0]["Value"].get<int>();
    // The award show after the tap pays nothing more and closes on a tap.
    const std::string script = TapAfterWaiting("UIRoot/RootWindow/Login/Btn_GetItSmall") +
                               "wait 60 frames\ntap UIRoot/RootWindow/AwardShow/Btn_Mask\n";

    for (const KillMoment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        const KilledRun killed = KillAndRestart(script, PrepareLogin, "LoginAwardIndex", 1, moment);
        const GameRun& restarted = killed.restarted;
        ASSERT_EQ(restarted.exitStatus, 0) << restarted.errors;
        EXPECT_EQ(killed.tapSaved, !moment.beforeTheTap);
        const nlohmann::json& prefs = restarted.state["prefs"];
        if (moment.beforeTheTap) {
            EXPECT_EQ(PrefInt(prefs, "LoginAwardIndex"), 0);
            EXPECT_EQ(PrefInt(prefs, "LoginAwardGET"), 0);
            EXPECT_EQ(PrefInt(prefs, "Coin"), kStartDiamonds);
            EXPECT_EQ(DumpedWindows(restarted), std::vector<std::string>{"Login"}) << "still to collect";
        } else {
            EXPECT_EQ(PrefInt(prefs, "LoginAwardIndex"), 1);
            EXPECT_EQ(PrefInt(prefs, "LoginAwardGET"), 1);
            EXPECT_EQ(PrefInt(prefs, "Coin"), kStartDiamonds + firstDay) << "the day is paid once";
            EXPECT_EQ(DumpedWindows(restarted), std::vector<std::string>{"MainMenu"}) << "collected for today";
        }
    }
}

}  // namespace
}  // namespace tw::test
