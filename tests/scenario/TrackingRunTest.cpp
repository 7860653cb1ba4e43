/*
 * Runs the game against a real collector on loopback and checks which tracking events arrive,
 * through the collector's report program or by SQL on its tables. The helpers prepare the data
 * folder (settings, login award, script) before a game process starts, since the two share only
 * files. RunGame serves runs that end by themselves; SpawnGame, WaitFor and Kill serve the test
 * that must stop the game midway. That test reads the saved queue back and looks for each entry
 * among the collector's rows.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "LevelScripts.h"
#include "engine/prefs/PrefStore.h"
#include "tests/unit/collector/RunningCollector.h"

namespace tw::test {
namespace {

using collector::test::RunningCollector;

/// tracking.ini sending to `collector`, or without an endpoint (events kept) when null.
void WriteTrackingSettings(const DataFolder& data, const RunningCollector* collector) {
    // Opening the stream empties an existing file, so a second call replaces the settings: the
    // kill test first writes them without an endpoint and later with one.
    std::ofstream ini(data.path() / "tracking.ini");
    ini << "# the collector of this test\n";
    if (collector) {
        // Both endpoints get the same address, so events arrive whichever of the two the game
        // uses.
        const std::string address = "http://127.0.0.1:" + std::to_string(collector->port());
        ini << "endpoint = " << address << "\ndomestic_endpoint = " << address << "\n";
    }
    ini << "key = " << collector::test::kTestKey << "\n";
}

void CollectTodaysLoginAward(const DataFolder& data) {
    PrefStoreOpenResult opened = PrefStore::Open(data.path());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0, and nothing is padded: tm_year 126,
    // tm_mon 2 and tm_mday 5 give "2026-3-5".
    opened.store.SetString("LoginDate", std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) +
                                            "-" + std::to_string(local.tm_mday));
    opened.store.SetInt("LoginAwardGET", 1);
    // The game is another process and sees these values only through the file, so they must be
    // saved before it starts.
    ASSERT_TRUE(opened.store.Save());
}

std::string WriteScript(const DataFolder& data, const std::string& script) {
    const std::filesystem::path file = data.path() / "tracking-run.txt";
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before its path is handed to a game.
    std::ofstream(file) << script;
    return file.string();
}

/// What `tumblewick-collector report --json` prints for the collector's database.
nlohmann::json Report(const RunningCollector& collector) {
    const std::string command =
        std::string(TW_TEST_COLLECTOR_PROGRAM) + " report --json --db '" + collector.databaseFile() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    if (pipe) pclose(pipe);
    // With exceptions off, text that is not JSON, including the empty text left by a failed popen,
    // gives a discarded value; the caller notices it with is_object().
    return nlohmann::json::parse(text, nullptr, false);
}

std::vector<std::string> SavedQueue(const DataFolder& data) {
    PrefStoreOpenResult opened = PrefStore::Open(data.path());
    const std::string saved = opened.store.GetString("BMJsonName");
    std::vector<std::string> entries;
    // Splits at "+++". For "a+++b" the first pass takes "a" and moves start to 4; the second finds
    // no separator, takes "b" and ends the loop. An empty string gives no entries, and a trailing
    // separator adds no empty one.
    for (std::size_t start = 0; start < saved.size();) {
        const std::size_t end = saved.find("+++", start);
        // Without a further separator the count is huge, and substr cuts it to the rest of the
        // string.
        entries.push_back(saved.substr(start, end - start));
        start = end == std::string::npos ? saved.size() : end + 3;
    }
    return entries;
}

/// Starts the game headless in the background; standard error goes nowhere.
pid_t SpawnGame(const DataFolder& data, std::vector<std::string> arguments) {
    // Connected whatever this machine's routes say: the collector is on loopback.
    std::vector<std::string> options = {"--headless", "--online", "--data-dir", data.path().string()};
    options.insert(options.end(), arguments.begin(), arguments.end());
    return SpawnGameProcess(options, "/dev/null");
}

void Kill(pid_t game) {
    // SIGKILL cannot be handled, so the game gets no chance to save or send anything on its way
    // out.
    kill(game, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure it has ended before its files are read or another
    // game uses the folder.
    waitpid(game, &status, 0);
}

/// Checks `done` every 100 ms for up to a minute.
bool WaitFor(const std::function<bool()>& done) {
    for (int wait = 0; wait < 600; ++wait) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last check, for a condition that came true during the final sleep.
    return done();
}

std::string Quoted(std::string text) {
    // Doubles each single quote, as an SQL string literal needs: in "it's" the quote at 2 becomes
    // two and the search goes on from 4. Continuing from at + 1 would find the inserted pair again
    // and never end.
    for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
        text.insert(at, 1, '\'');
    return "'" + text + "'";
}

TEST(TrackingRun, TenLevelsPlayedReachTheCollectorsLevelFunnel) {
    RunningCollector collector;
    DataFolder data;
    CollectTodaysLoginAward(data);
    WriteTrackingSettings(data, &collector);
    const GameRun run = RunGame(
        data, {"--seed", "3", "--script", WriteScript(data, FirstLevelsScript(10)), "--ads", "interstitialFill=0"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_EQ(run.state["prefs"]["LevelIndex"], 10);

    const nlohmann::json report = Report(collector);
    ASSERT_TRUE(report.is_object()) << "the report did not read";
    ASSERT_EQ(report["levels"].size(), 10u) << report.dump();
    for (int number = 1; number <= 10; ++number) {
        const nlohmann::json& level = report["levels"][number - 1];
        SCOPED_TRACE("level " + std::to_string(number));
        // The report numbers levels from 1001, so the entry at index 0 must be 1001 and the one at
        // index 9 must be 1010.
        EXPECT_EQ(level["level"], 1000 + number);
        EXPECT_EQ(level["starts"], 1);
        EXPECT_EQ(level["wins"], 1);
        EXPECT_EQ(level["losses"], 0);
    }
    EXPECT_EQ(report["rejectedSignatures"], 0);
    EXPECT_EQ(report["malformedRequests"], 0);
    EXPECT_EQ(report["installRequests"], 1);
}

TEST(TrackingRun, EventsKeptWhenTheGameIsKilledAreSentOnceAtTheNextStart) {
    DataFolder data;
    WriteTrackingSettings(data, nullptr);
    // The long wait after the level keeps the process running, so what reaches the queue was saved
    // during play and not by a normal exit.
    const std::string script = WriteScript(data, PlayLevelScript(1) + "wait 10000000 frames\n");
    const pid_t game = SpawnGame(data, {"--seed", "3", "--script", script});
    // Killed once the level's end is in the saved queue.
    const bool saved = WaitFor([&] {
        for (const std::string& entry : SavedQueue(data))
            if (entry.find(R"("action":"levelEnd")") != std::string::npos) return true;
        return false;
    });
    // Killed before the assertion, which would otherwise leave the test with the game still
    // running.
    Kill(game);
    ASSERT_TRUE(saved) << "the level's end never reached the saved queue";
    // Read again after the kill, when the game can no longer change the queue; this list is what
    // the next start has to deliver.
    const std::vector<std::string> kept = SavedQueue(data);
    ASSERT_GE(kept.size(), 4u) << "install, deviceinfo, levelStart and levelEnd at least";

    RunningCollector collector;
    WriteTrackingSettings(data, &collector);
    const auto arrivals = [&](const std::string& entry) {
        // Matches the whole stored body against the queue entry, so an event altered on the way
        // counts as not arrived. The count comes back as text, hence the comparisons with "0" and
        // "1".
        return collector.Rows("SELECT COUNT(*) FROM events WHERE body = " + Quoted(entry)).at(0).at(0);
    };
    const pid_t next = SpawnGame(data, {"--frames", "100000000"});
    const bool delivered = WaitFor([&] {
        return std::all_of(kept.begin(), kept.end(), [&](const std::string& entry) { return arrivals(entry) != "0"; });
    });
    // A moment more, to see that nothing comes twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Kill(next);
    ASSERT_TRUE(delivered);
    for (const std::string& entry : kept) EXPECT_EQ(arrivals(entry), "1") << entry;
}

TEST(TrackingRun, MidnightOnTheGamesWallClockClosesOneSessionAndOpensTheNext) {
    RunningCollector collector;
    DataFolder data;
    WriteTrackingSettings(data, &collector);
    // Starts two seconds before midnight UTC; 240 frames are four seconds, so the run crosses
    // midnight halfway through.
    const GameRun run = RunGame(data, {"--now", "2026-12-25T23:59:58+00:00", "--frames", "240"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // Sorted by name, so this proves that each action came exactly once but not in which order.
    EXPECT_EQ(collector.Rows("SELECT action FROM events WHERE action IN ('background', 'sessionRecord', 'login') "
                             "ORDER BY action"),
              (std::vector<std::vector<std::string>>{{"background"}, {"login"}, {"sessionRecord"}}));
    EXPECT_EQ(run.state["prefs"]["SessionIndex"], 1);
    // The expected time is 20813 * 86400, a whole number of days since the epoch: the login is
    // stamped with midnight itself, not with the start of the run.
    EXPECT_EQ(collector.Rows("SELECT time FROM events WHERE action = 'login'"),
              (std::vector<std::vector<std::string>>{{"1798243200"}}));
}

}  // namespace
}  // namespace tw::test
