/*
 * Tests the per-level records: how often a level was started, how many starts its first clear
 * took, and whether it was cleared. LevelDataManager changes the records and writes them as JSON
 * text through GameData, and PlayerLevelData converts between that text and the records. Many
 * checks compare the saved text byte for byte, so field order, spacing and record order are part
 * of the format. A manager sees stored text only when it loads, so tests put the text in place
 * first and use a second manager to stand for the next session.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/PlayerLevelData.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

// This is the text that SavedTextIsCompactAndInFieldOrder must produce from its calls, so a change
// of field order or spacing has to be made here too.
constexpr const char* kTwoLevels = R"({"List_Data":[{"Key":0,"TotalTimes":3,"FirstClearTimes":2,"IsClear":true},)"
                                   R"({"Key":1,"TotalTimes":1,"FirstClearTimes":1,"IsClear":false}]})";

/// Fresh preferences per test; warnings about "LevelData" are collected.
class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Attach(&m_store);
        Log::SetSink([this](std::string_view level, std::string_view message) {
            // Other warnings are let through unrecorded, so that a test can expect an exact count.
            if (level == "warning" && message.find("LevelData") != std::string_view::npos)
                m_warnings.emplace_back(message);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        PlayerPrefs::Attach(nullptr);
    }

    tw::test::FreshGameState m_freshState;
    PrefStore m_store = PrefStore::InMemory();
    std::vector<std::string> m_warnings;
};

// The record itself is checked apart from the counters, because GetFirstClearTimes also answers 0
// where a record exists but the level is not cleared. isClear has no meaning in cases without a
// record.
struct RecordCase {
    const char* events;  // S: the level starts, C: it is cleared
    int totalTimes;
    int firstClearTimes;  // as GetFirstClearTimes answers
    bool hasRecord;
    bool isClear;
};

// Both counters rise with a start until the first clear, which freezes the second. For "SSCS" they
// go 1/1, 2/2, stay there at the clear and end at 3/2. For "SS" the stored first-clear counter has
// risen as well, but the getter answers 0 until the level is cleared.
TEST_F(LevelRecordsTest, StartsCountTowardsTheFirstClearOnly) {
    const std::vector<RecordCase> cases = {
        {"SSCS", 3, 2, true, true},   // cleared on the second of three starts
        {"SCSSC", 3, 1, true, true},  // later starts and clears leave the first-clear count
        {"SS", 2, 0, true, false},    // never cleared
        {"", 0, 0, false, false},     // never started
        {"C", 0, 0, false, false},    // a clear without a start makes no record
    };
    for (const RecordCase& test : cases) {
        SCOPED_TRACE(test.events);
        PlayerPrefs::DeleteAll();
        LevelDataManager manager;
        manager.Load();
        // The loop ends at the terminating null, so an empty string plays no event at all.
        for (const char* event = test.events; *event; ++event) {
            if (*event == 'S') manager.AddPlayTimes(7);
            if (*event == 'C') manager.SetLevelClear(7);
        }
        EXPECT_EQ(manager.GetTotalTimes(7), test.totalTimes);
        EXPECT_EQ(manager.GetFirstClearTimes(7), test.firstClearTimes);
        const LevelData* record = manager.m_Data.Find(7);
        ASSERT_EQ(record != nullptr, test.hasRecord);
        if (record) {
            EXPECT_EQ(record->IsClear, test.isClear);
        }
    }
}

struct LimitCase {
    const char* saved;
    const char* afterOneStart;
};

// 2147483647 is the largest 32-bit signed value, and one more would overflow. The two counters are
// held separately: in the second case the total still moves up from 2147483646 while the other
// stays put. In the third the first-clear count stays at 5 for another reason, the level being
// cleared already. In the last, -1 becomes 0.
TEST_F(LevelRecordsTest, CountersAtTheLimitStayThereInsteadOfWrapping) {
    const std::vector<LimitCase> cases = {
        {R"({"List_Data":[{"Key":2,"TotalTimes":2147483647,"FirstClearTimes":2147483647,"IsClear":false}]})",
         R"({"List_Data":[{"Key":2,"TotalTimes":2147483647,"FirstClearTimes":2147483647,"IsClear":false}]})"},
        {R"({"List_Data":[{"Key":2,"TotalTimes":2147483646,"FirstClearTimes":2147483647,"IsClear":false}]})",
         R"({"List_Data":[{"Key":2,"TotalTimes":2147483647,"FirstClearTimes":2147483647,"IsClear":false}]})"},
        {R"({"List_Data":[{"Key":2,"TotalTimes":2147483647,"FirstClearTimes":5,"IsClear":true}]})",
         R"({"List_Data":[{"Key":2,"TotalTimes":2147483647,"FirstClearTimes":5,"IsClear":true}]})"},
        // A negative count from an edited save still moves up by one.
        {R"({"List_Data":[{"Key":2,"TotalTimes":-2147483648,"FirstClearTimes":-1,"IsClear":false}]})",
         R"({"List_Data":[{"Key":2,"TotalTimes":-2147483647,"FirstClearTimes":0,"IsClear":false}]})"},
    };
    for (const LimitCase& test : cases) {
        SCOPED_TRACE(test.saved);
        GameData::SetLevelData(test.saved);
        LevelDataManager manager;
        manager.Load();
        manager.AddPlayTimes(2);
        // No explicit save is needed before reading, because counting a start writes the records
        // at once.
        EXPECT_EQ(GameData::GetLevelData(), test.afterOneStart);
    }
}

// Level 0 is started twice, cleared and started again, which gives a total of 3 and a first-clear
// count of 2. Level 1 has a single start and no clear, so it reads 1, 1 and false.
TEST_F(LevelRecordsTest, SavedTextIsCompactAndInFieldOrder) {
    LevelDataManager manager;
    manager.Load();
    manager.AddPlayTimes(0);
    manager.AddPlayTimes(0);
    manager.SetLevelClear(0);
    manager.AddPlayTimes(0);
    manager.AddPlayTimes(1);
    EXPECT_EQ(GameData::GetLevelData(), kTwoLevels);
}

TEST_F(LevelRecordsTest, ClearIsSavedAtOnce) {
    LevelDataManager first;
    first.Load();
    first.AddPlayTimes(3);
    // The start has already saved the record with IsClear false; if clearing did not save as well,
    // the text below would still say false.
    first.SetLevelClear(3);

    // As if the game ended before another level started.
    EXPECT_EQ(GameData::GetLevelData(),
              R"({"List_Data":[{"Key":3,"TotalTimes":1,"FirstClearTimes":1,"IsClear":true}]})");
    LevelDataManager next;
    next.Load();
    EXPECT_EQ(next.GetFirstClearTimes(3), 1);
}

TEST_F(LevelRecordsTest, SavedTextsReadBackByteForByte) {
    const std::vector<const char*> texts = {
        kTwoLevels,
        // The order the keys first appeared in is kept, not sorted.
        R"({"List_Data":[{"Key":4,"TotalTimes":2,"FirstClearTimes":2,"IsClear":false},{"Key":1,"TotalTimes":9,"FirstClearTimes":5,"IsClear":true}]})",
        R"({"List_Data":[]})",
    };
    for (const char* text : texts) {
        const std::optional<PlayerLevelData> read = PlayerLevelData::FromJson(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->ToJson(), text);
    }
}

// The expected text is what the records give when written again, so it shows fields filled in and
// duplicates merged, not the input as it stood.
struct ReadCase {
    const char* text;
    std::optional<std::string> written;  // nullopt: the text is unreadable
};

// Blank text, a missing list and a null list count as no records, and a missing field takes 0 or
// false. A wrong type, a fraction for a counter or cut-off text refuses the whole text, not just
// one record. The key 4294967296 is 2 to the power of 32; cut down to 32 bits it would become 0
// and pass for the first level.
TEST_F(LevelRecordsTest, ReadingAcceptsGapsAndRefusesOtherShapes) {
    const std::string empty = R"({"List_Data":[]})";
    const std::vector<ReadCase> cases = {
        {"", empty},
        {" \n", empty},
        {"{}", empty},
        {R"({"List_Data":null})", empty},
        // A later record of the same key replaces the earlier one, in its place.
        {R"({"List_Data":[{"Key":0,"TotalTimes":1},{"Key":2,"TotalTimes":4},{"Key":0,"TotalTimes":6,"IsClear":true}]})",
         R"({"List_Data":[{"Key":0,"TotalTimes":6,"FirstClearTimes":0,"IsClear":true},{"Key":2,"TotalTimes":4,"FirstClearTimes":0,"IsClear":false}]})"},
        {R"({"List_Data":[{"IsClear":false,"Key":5}]})",
         R"({"List_Data":[{"Key":5,"TotalTimes":0,"FirstClearTimes":0,"IsClear":false}]})"},
        {"{\"List_Data\":[", std::nullopt},
        {"[]", std::nullopt},
        {R"({"List_Data":{}})", std::nullopt},
        {R"({"List_Data":[1]})", std::nullopt},
        {R"({"List_Data":[{"Key":"0"}]})", std::nullopt},
        {R"({"List_Data":[{"Key":0,"TotalTimes":1.5}]})", std::nullopt},
        {R"({"List_Data":[{"Key":0,"IsClear":1}]})", std::nullopt},
        {R"({"List_Data":[{"Key":4294967296}]})", std::nullopt},
    };
    for (const ReadCase& test : cases) {
        SCOPED_TRACE(test.text);
        const std::optional<PlayerLevelData> read = PlayerLevelData::FromJson(test.text);
        // Agreement here also guards the two dereferences below.
        ASSERT_EQ(read.has_value(), test.written.has_value());
        if (read) {
            EXPECT_EQ(read->ToJson(), *test.written);
        }
    }
}

// Loading a broken text leaves the manager empty, copies the text to KEY_UNREADABLE and warns
// once. The copy matters because the next start writes fresh records over the broken text under
// its usual key.
TEST_F(LevelRecordsTest, UnreadableTextIsKeptAsideAndPlayGoesOn) {
    const std::string broken = R"({"List_Data":[{"Key":0,"TotalTimes":3)";
    GameData::SetLevelData(broken);

    LevelDataManager manager;
    manager.Load();
    EXPECT_TRUE(manager.m_Data.Records().empty());
    EXPECT_EQ(PlayerPrefs::GetString(LevelDataManager::KEY_UNREADABLE), broken);
    EXPECT_EQ(m_warnings.size(), 1u);

    manager.AddPlayTimes(0);
    EXPECT_EQ(GameData::GetLevelData(),
              R"({"List_Data":[{"Key":0,"TotalTimes":1,"FirstClearTimes":1,"IsClear":false}]})");
    EXPECT_EQ(PlayerPrefs::GetString(LevelDataManager::KEY_UNREADABLE), broken)
        << "the save must not touch the kept text";
}

TEST_F(LevelRecordsTest, AwakeRegistersTheInstanceThenLoads) {
    GameData::SetLevelData(kTwoLevels);
    {
        LevelDataManager manager;
        manager.Awake();
        EXPECT_EQ(LevelDataManager::Instance, &manager);
        EXPECT_EQ(manager.GetTotalTimes(0), 3);
    }
    EXPECT_EQ(LevelDataManager::Instance, nullptr);
}

}  // namespace
}  // namespace tw::game
