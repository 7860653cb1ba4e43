/*
 * Checks what PrefStore::Open does with a file it cannot use. A damaged or foreign file is moved
 * aside byte for byte and an empty store takes its place; a folder that cannot be used, or a file
 * locked by someone else, gives a store that lives in memory only. In each of these cases Open
 * still returns a store, and its message tells what happened. The helpers read, write and alter
 * the file behind the store's back, so they run while no store has it open.
 */
#include "engine/prefs/PrefStore.h"

#include "tests/unit/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tw {
namespace {

std::filesystem::path StoreFile(const std::filesystem::path& folder) { return folder / PrefStore::kFileName; }

// Reads in binary mode so the bytes can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a connection of the test's own, outside the store.
void Execute(const std::filesystem::path& file, const char* sql) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(connection, sql, nullptr, nullptr, &error);
    // The error text stays null on success, and streaming a null char pointer is not allowed.
    EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(connection);
}

// Fills a store with 200-character values, whose letter starts again at 'a' from index 26, plus
// the "coins" entry that later tests damage or read back. The store closes on return, which leaves
// the file free for the caller.
void SaveSampleStore(const std::filesystem::path& folder, int keyCount) {
    PrefStoreOpenResult opened = PrefStore::Open(folder);
    for (int index = 0; index < keyCount; ++index) {
        opened.store.SetString("key." + std::to_string(index), std::string(200, static_cast<char>('a' + index % 26)));
    }
    opened.store.SetInt("coins", 12);
    ASSERT_TRUE(opened.store.Save());
}

// Aside copies of the main file, leaving out the log files moved with it.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool isLog = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.sqlite.corrupt-") && !isLog) {
            found.push_back(entry.path());
        }
    }
    return found;
}

struct DamageCase {
    const char* label;
    // Leaves an unusable store file in the folder. This is a plain function pointer, so the
    // lambdas in the table cannot capture anything.
    void (*damage)(const std::filesystem::path& folder);
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamageCase& testCase, std::ostream* stream) { *stream << testCase.label; }

class PrefRecoveryTest : public testing::TestWithParam<DamageCase> {};

TEST_P(PrefRecoveryTest, MovesTheBadFileAsideIntactAndStartsEmpty) {
    test::TempFolder folder;
    GetParam().damage(folder.Path());
    const std::filesystem::path file = StoreFile(folder.Path());
    // Read before Open, which moves the file away; the copy is later compared with the one set
    // aside.
    const std::string original = ReadBytes(file);
    // With no bytes to begin with, the comparison below would prove nothing.
    ASSERT_FALSE(original.empty());

    {
        PrefStoreOpenResult opened = PrefStore::Open(folder.Path());

        ASSERT_TRUE(opened.message.has_value());
        EXPECT_TRUE(opened.store.IsPersistent());
        EXPECT_TRUE(opened.store.Entries().empty());
        const std::vector<std::filesystem::path> aside = AsideFiles(folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        // The message must name both the old path and the new one, so the user can find the data.
        EXPECT_NE(opened.message->find(file.string()), std::string::npos) << *opened.message;
        EXPECT_NE(opened.message->find(aside[0].string()), std::string::npos) << *opened.message;

        // The replacement must be a working store on disk, not just an empty one: this value has
        // to be there after reopening.
        opened.store.SetInt("fresh", 1);
        const Result<void> saved = opened.store.Save();
        ASSERT_TRUE(saved) << saved.error();
    }
    PrefStoreOpenResult reopened = PrefStore::Open(folder.Path());
    EXPECT_FALSE(reopened.message.has_value()) << *reopened.message;
    EXPECT_EQ(reopened.store.GetInt("fresh"), 1);
    // Still one copy: opening the healthy new file must not move anything aside again.
    EXPECT_EQ(AsideFiles(folder.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrefRecoveryTest,
    testing::Values(DamageCase{"GarbageBytes",
                               [](const std::filesystem::path& folder) {
                                   std::string garbage = "definitely not a database\n";
                                   for (int index = 0; index < 4096; ++index) {
                                       // As 37 is odd, the low byte takes all 256 values before it
                                       // repeats, 16 rounds in 4096 steps. The same bytes come out
                                       // on each run.
                                       garbage.push_back(static_cast<char>(index * 37 + 11));
                                   }
                                   WriteBytes(StoreFile(folder), garbage);
                               }},
                    DamageCase{"TruncatedDatabase",
                               [](const std::filesystem::path& folder) {
                                   // The values alone come to 300 * 200 = 60,000 bytes, so cutting
                                   // the file in half takes away real content.
                                   SaveSampleStore(folder, 300);
                                   const std::filesystem::path file = StoreFile(folder);
                                   // The start of the file survives, so it still looks like a
                                   // SQLite database but lacks many of its pages.
                                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                               }},
                    DamageCase{"ForeignDatabase",
                               [](const std::filesystem::path& folder) {
                                   // A sound SQLite file that even has a table called prefs, but
                                   // without the key and value columns the store uses.
                                   Execute(StoreFile(folder),
                                           "CREATE TABLE prefs (id INTEGER PRIMARY KEY, blob BLOB);"
                                           "INSERT INTO prefs (blob) VALUES (x'00ff');");
                               }},
                    DamageCase{"ValueNotMatchingItsType",
                               [](const std::filesystem::path& folder) {
                                   // One bad row next to a good one: "key.0" is still intact, yet
                                   // the whole file must go aside and the store start empty.
                                   SaveSampleStore(folder, 1);
                                   Execute(StoreFile(folder), "UPDATE prefs SET value = 'twelve' WHERE key = 'coins';");
                               }}),
    [](const testing::TestParamInfo<DamageCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST(PrefRecoveryFallbackTest, UnusableFolderGivesAWorkingInMemoryStore) {
    test::TempFolder root;
    // A regular file where the folder should be stops SQLite even for root.
    const std::filesystem::path notAFolder = root.Path() / "file";
    WriteBytes(notAFolder, "x");

    PrefStoreOpenResult opened = PrefStore::Open(notAFolder);

    ASSERT_TRUE(opened.message.has_value());
    EXPECT_NE(opened.message->find((notAFolder / PrefStore::kFileName).string()), std::string::npos);
    PrefStore& store = opened.store;
    EXPECT_FALSE(store.IsPersistent());
    // The fallback store takes and returns values as usual; only Save fails, and it has to say
    // why.
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    const Result<void> saved = store.Save();
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    // The file in the way is the user's and must stay as it was.
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST(PrefRecoveryFallbackTest, LockedFileIsLeftAloneNotMovedAside) {
    test::TempFolder folder;
    SaveSampleStore(folder.Path(), 1);
    const std::filesystem::path file = StoreFile(folder.Path());

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Holds the file so that others can neither read nor write it. In WAL mode BEGIN EXCLUSIVE
    // alone would still let readers in; the locking mode shuts them out too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        PrefStoreOpenResult opened = PrefStore::Open(folder.Path());
        EXPECT_TRUE(opened.message.has_value());
        // The file is healthy, only busy, so the store must fall back to memory and leave the file
        // where it is.
        EXPECT_FALSE(opened.store.IsPersistent());
    }
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlasts COMMIT, so it is closing the connection that
    // frees the file.
    sqlite3_close(holder);

    EXPECT_TRUE(AsideFiles(folder.Path()).empty());
    PrefStoreOpenResult reopened = PrefStore::Open(folder.Path());
    EXPECT_FALSE(reopened.message.has_value()) << *reopened.message;
    // The 12 from SaveSampleStore shows that the data came through the failed open unchanged.
    EXPECT_EQ(reopened.store.GetInt("coins"), 12);
}

}  // namespace
}  // namespace tw
