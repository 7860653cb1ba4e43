/*
 * Checks a log that appends one JSON object per event to a file in the data folder. FormatLine is
 * tested by parsing its output back with a JSON parser, so escaping is judged by the round trip
 * and not by exact text. The file tests attach a preference store first, because the log takes its
 * folder from the attached store: one opened on a folder gives a path, an in-memory one gives
 * none. The wall clock is pinned and log messages are captured in m_logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/LocalEventLog.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

// Returns the lines without their newlines; a final newline adds no empty element, and a file that
// cannot be opened gives an empty vector.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LocalEventLogLine, AwkwardNamesAndValuesReadBackAsTheyWere) {
    // The string with an embedded NUL is given its length, 8, because the constructor without a
    // length would stop after "nul".
    const std::vector<std::string> texts = {
        "GDPR Not Accept ", "say \"hi\"", "back\\slash", "line\nbreak\ttab", std::string("nul\0byte", 8), "第3天",
    };
    for (const std::string& text : texts) {
        const std::string line = LocalEventLog::FormatLine("2026-03-14T09:00:00Z", text, {{text, text}});
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one event, one line";
        // Passing false turns parser exceptions off, so bad JSON comes back as a discarded value
        // that the assertion can report together with the line.
        const nlohmann::json read = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(read.is_discarded()) << line;
        EXPECT_EQ(read["time"], "2026-03-14T09:00:00Z");
        EXPECT_EQ(read["event"], text);
        EXPECT_EQ(read["parameters"][text], text);
    }
}

TEST(LocalEventLogLine, BrokenUtf8StillGivesValidJson) {
    // The byte 0xff never occurs in UTF-8, so a serialiser that insists on valid text would fail
    // here.
    const std::string line = LocalEventLog::FormatLine("t", "bad \xff byte", {});
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

class LocalEventLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](std::string_view, std::string_view message) { m_logged.emplace_back(message); });
        WallClock::Set(WallClock::ParseIso8601("2026-03-14T09:00:00Z")->instant, nullptr, 0);
    }
    void TearDown() override {
        // The store is a local of the test body and is already destroyed when TearDown runs, so
        // the pointer to it must not stay attached.
        PlayerPrefs::Attach(nullptr);
        WallClock::UseSystemClock();
        Log::SetSink(nullptr);
    }
    test::TemporaryFolder m_folder{"tw-event-log"};
    std::vector<std::string> m_logged;
};

TEST_F(LocalEventLogFile, EachEventIsOneLineAddedToWhatEarlierRunsLeft) {
    PrefStore store = PrefStore::Open(m_folder.folder()).store;
    PlayerPrefs::Attach(&store);
    m_folder.Write("events.jsonl", "{\"event\":\"from an earlier run\"}\n");
    LocalEventLog log("events.jsonl");
    EXPECT_EQ(log.Path(), m_folder.folder() / "events.jsonl");
    log.Append("first", {});
    // A second log object on the same name stands for a later run: it must add to the file, not
    // truncate it.
    LocalEventLog("events.jsonl").Append("second", {{"level", "12"}});

    const std::vector<std::string> lines = Lines(log.Path());
    ASSERT_EQ(lines.size(), 3u);
    // The members come out sorted by name, as nlohmann's default object keeps them, and the pinned
    // clock makes the time exact.
    EXPECT_EQ(lines[1], R"({"event":"first","parameters":{},"time":"2026-03-14T09:00:00Z"})");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["parameters"]["level"], "12");
}

TEST_F(LocalEventLogFile, NothingIsWrittenWithoutADataFolder) {
    PrefStore store = PrefStore::InMemory();
    PlayerPrefs::Attach(&store);
    LocalEventLog log("events.jsonl");
    EXPECT_TRUE(log.Path().empty());
    log.Append("lost", {});
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.folder()));
}

TEST_F(LocalEventLogFile, AFileThatCannotBeWrittenIsWarnedAboutOnce) {
    PrefStore store = PrefStore::Open(m_folder.folder()).store;
    PlayerPrefs::Attach(&store);
    std::filesystem::create_directory(m_folder.folder() / "events.jsonl");  // in the way of the file
    LocalEventLog log("events.jsonl");
    log.Append("one", {});
    log.Append("two", {});
    // Both appends fail on the directory, yet only one message may mention it, so a lasting fault
    // cannot flood the log.
    EXPECT_EQ(std::ranges::count_if(
                  m_logged, [](const std::string& line) { return line.find("cannot append") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace tw::game
