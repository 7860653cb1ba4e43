/*
 * Exercises PrefStore on real temporary folders by setting values, saving them and reading them
 * back through another store opened on the same folder. The round-trip tests keep the earlier
 * stores in inner blocks, so each one is destroyed before the next opens the folder. ExpectStored
 * and ExpectMissing do the checking: they probe a key through HasKey and all three typed getters,
 * so a value that comes back as the wrong type is noticed. A table of values and keys drives the
 * parameterized test, and the plain tests below it cover replacement, ordering, bulk deletion,
 * closing with unsaved changes and two stores open at once.
 */
#include "engine/prefs/PrefStore.h"

#include "tests/unit/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace tw {
namespace {

// The fallbacks differ from the getters' own defaults (0, 0.0f and the empty string) and from
// every value stored in these tests, so a getter that ignored its fallback argument would fail.
// -7.5f is exact in binary, so it can be compared with EXPECT_EQ.
constexpr std::int32_t kIntFallback = -77;
constexpr float kFloatFallback = -7.5f;
constexpr const char* kStringFallback = "fallback";

// Holds both kinds of quote, a semicolon and a comment mark, so it would end a string literal
// early if it were pasted into SQL text instead of being bound as a parameter.
const std::string kInjectionKey = "it's \"x\"; DROP TABLE prefs;--";

PrefStore OpenClean(const std::filesystem::path& folder) {
    PrefStoreOpenResult opened = PrefStore::Open(folder);
    // The streamed operand is evaluated only when the expectation fails, so the empty optional is
    // not dereferenced on success.
    EXPECT_FALSE(opened.message.has_value()) << *opened.message;
    EXPECT_TRUE(opened.store.IsPersistent());
    // The store is a member of a local, which a plain return would copy rather than move.
    return std::move(opened.store);
}

// Calls the setter that matches the alternative held by the variant. The last branch assumes a
// string; std::get would throw for any further alternative added to PrefValue.
void Set(PrefStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *integer);
    } else if (const auto* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Floats compare by bits so -0.0 and 0.0 differ; any NaN matches any NaN.
void ExpectSameFloat(float actual, float expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else {
        // A plain float comparison treats -0.0f and 0.0f as equal. Their bits are 0x80000000 and
        // 0x00000000, so a lost sign shows up here.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
            << actual << " vs " << expected;
    }
}

void ExpectSameValue(const PrefValue& actual, const PrefValue& expected) {
    // Stops this helper on a type mismatch, because std::get<float> below would throw if actual
    // held something else.
    ASSERT_EQ(actual.index(), expected.index());
    if (const auto* real = std::get_if<float>(&expected)) {
        ExpectSameFloat(std::get<float>(actual), *real);
    } else {
        // Variant equality is enough for integers and strings; floats take the branch above
        // because NaN is not equal to itself.
        EXPECT_EQ(actual, expected);
    }
}

// Reads of the stored type give the value, reads of the other types their
// fallback.
void ExpectStored(const PrefStore& store, const std::string& key, const PrefValue& expected) {
    ASSERT_TRUE(store.HasKey(key));
    // Exactly one of the three pointers is non-null. For a stored integer 3, GetInt must give 3,
    // GetFloat -7.5 and GetString "fallback".
    const auto* integer = std::get_if<std::int32_t>(&expected);
    const auto* real = std::get_if<float>(&expected);
    const auto* text = std::get_if<std::string>(&expected);
    EXPECT_EQ(store.GetInt(key, kIntFallback), integer ? *integer : kIntFallback);
    ExpectSameFloat(store.GetFloat(key, kFloatFallback), real ? *real : kFloatFallback);
    EXPECT_EQ(store.GetString(key, kStringFallback), text ? *text : kStringFallback);
}

void ExpectMissing(const PrefStore& store, const std::string& key) {
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, kIntFallback), kIntFallback);
    EXPECT_EQ(store.GetFloat(key, kFloatFallback), kFloatFallback);
    EXPECT_EQ(store.GetString(key, kStringFallback), kStringFallback);
}

// Keys close to the ones under test (case, wildcard, prefix) that a sloppy
// delete or lookup would hit.
const std::vector<PrefEntry> kBystanders = {
    {"IT'S \"X\"; drop table prefs;--", 1},
    {"level_1", 2},
    {"note ", std::string("bystander")},
};

// Each neighbour pairs with a key of the table: the first differs from kInjectionKey only in case,
// "level_1" would match "level_%" used as a LIKE pattern, and "note " is "note" with a trailing
// space.
void SetBystanders(PrefStore& store) {
    for (const PrefEntry& entry : kBystanders) {
        Set(store, entry.key, entry.value);
    }
}

void ExpectBystanders(const PrefStore& store) {
    for (const PrefEntry& entry : kBystanders) {
        ExpectStored(store, entry.key, entry.value);
    }
}

struct ValueCase {
    // Also becomes part of the test name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* label;
    std::string key;
    PrefValue value;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValueCase& testCase, std::ostream* stream) { *stream << testCase.label; }

class PrefValueTest : public testing::TestWithParam<ValueCase> {};

// Three stores open the folder in turn: the first writes, the second reads and deletes, and the
// third shows that the deletion reached the disk and hit only its own key.
TEST_P(PrefValueTest, StoresReadsByTypeAndDeletesAcrossReopen) {
    const ValueCase& testCase = GetParam();
    // Declared before the stores, so it is destroyed after them and the last store closes before
    // its folder is removed.
    test::TempFolder folder;
    {
        PrefStore store = OpenClean(folder.Path());
        SetBystanders(store);
        Set(store, testCase.key, testCase.value);
        ExpectStored(store, testCase.key, testCase.value);
        // Closing the store would write too, but an explicit Save returns a result to check and
        // must clear the unsaved mark.
        const Result<void> saved = store.Save();
        ASSERT_TRUE(saved) << saved.error();
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    {
        PrefStore store = OpenClean(folder.Path());
        ExpectStored(store, testCase.key, testCase.value);
        ExpectBystanders(store);
        const std::vector<PrefEntry> entries = store.Entries();
        // Three neighbours plus the key under test make four. A key that overwrote a neighbour
        // would give fewer.
        ASSERT_EQ(entries.size(), kBystanders.size() + 1);
        // The position of the key depends on how it sorts among the neighbours, so it is searched
        // for rather than indexed.
        for (const PrefEntry& entry : entries) {
            if (entry.key == testCase.key) {
                ExpectSameValue(entry.value, testCase.value);
            }
        }

        store.DeleteKey(testCase.key);
        ExpectMissing(store, testCase.key);
        const Result<void> saved = store.Save();
        ASSERT_TRUE(saved) << saved.error();
    }
    PrefStore store = OpenClean(folder.Path());
    ExpectMissing(store, testCase.key);
    ExpectBystanders(store);
    EXPECT_EQ(store.Entries().size(), kBystanders.size());
}

// The integers and floats sit at the edges of their ranges; FloatLargest is the negated maximum,
// the lowest finite float. StringLong puts a multi-byte character after 100000 ASCII bytes, so a
// cut at the end would be seen. The empty key is a valid key like the others.
INSTANTIATE_TEST_SUITE_P(Table, PrefValueTest,
                         testing::Values(ValueCase{"IntZero", "coins", 0},
                                         ValueCase{"IntMin", "min", std::numeric_limits<std::int32_t>::min()},
                                         ValueCase{"IntMax", "max", std::numeric_limits<std::int32_t>::max()},
                                         ValueCase{"FloatFraction", "volume", 0.35f},
                                         ValueCase{"FloatNegativeZero", "zero", -0.0f},
                                         ValueCase{"FloatDenormal", "tiny", std::numeric_limits<float>::denorm_min()},
                                         ValueCase{"FloatLargest", "huge", -std::numeric_limits<float>::max()},
                                         ValueCase{"FloatInfinity", "inf", std::numeric_limits<float>::infinity()},
                                         ValueCase{"FloatNaN", "nan", std::numeric_limits<float>::quiet_NaN()},
                                         ValueCase{"StringEmpty", "name", std::string()},
                                         ValueCase{"StringChinese", "玩家名字", std::string("你好，世界 🎲")},
                                         ValueCase{"StringInjection", "note", std::string("'); DELETE FROM prefs; --")},
                                         ValueCase{"StringControlCharacters", "lines", std::string("a\nb\tc\r\\0%_")},
                                         ValueCase{"StringLong", "long", std::string(100000, 'x') + "末"},
                                         ValueCase{"InjectionKey", kInjectionKey, std::string("value")},
                                         ValueCase{"WildcardKey", "level_%", 3}, ValueCase{"EmptyKey", "", 7}),
                         [](const testing::TestParamInfo<ValueCase>& caseInfo) {
                             return std::string(caseInfo.param.label);
                         });

TEST(PrefStoreTest, MissingKeysGiveDefaultsAndDeletingThemChangesNothing) {
    test::TempFolder folder;
    PrefStore store = OpenClean(folder.Path());

    // Without a fallback argument, the getters return the zero value of their type.
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    ExpectMissing(store, "absent");
    store.DeleteKey("absent");
    // A delete that finds nothing must not mark the store as changed, or it would cause a needless
    // write.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Entries().empty());
}

TEST(PrefStoreTest, SettingAnotherTypeReplacesTheKey) {
    test::TempFolder folder;
    {
        PrefStore store = OpenClean(folder.Path());
        store.SetInt("mode", 5);
        // Saves the integer first, so the string has to replace an entry that is already on disk
        // and not just a pending one.
        ASSERT_TRUE(store.Save());
        store.SetString("mode", "five");
        ExpectStored(store, "mode", std::string("five"));
        ASSERT_TRUE(store.Save());
    }
    PrefStore store = OpenClean(folder.Path());
    ExpectStored(store, "mode", std::string("five"));
    // Storage that kept one entry per key and type would give two here.
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(PrefStoreTest, EntriesAreSortedByKeyBytesWithTheirTypes) {
    test::TempFolder folder;
    PrefStore store = OpenClean(folder.Path());
    // The keys are set in exactly the reverse of the expected order, so insertion order cannot
    // pass. Byte order puts "B" (0x42) before "a" (0x61) and "b" (0x62). The first byte of "é" is
    // higher than those, which needs an unsigned comparison.
    store.SetString("é", "accent");
    store.SetFloat("b", 1.5f);
    store.SetInt("a", 1);
    store.SetInt("B", 2);

    const std::vector<PrefEntry> entries = store.Entries();

    ASSERT_EQ(entries.size(), 4u);
    const std::vector<std::pair<std::string, PrefType>> expected = {
        {"B", PrefType::Int}, {"a", PrefType::Int}, {"b", PrefType::Float}, {"é", PrefType::String}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(entries[index].key, expected[index].first);
        EXPECT_EQ(TypeOf(entries[index].value), expected[index].second) << entries[index].key;
    }
    EXPECT_EQ(PrefTypeName(TypeOf(entries[2].value)), "float");
}

TEST(PrefStoreTest, DeleteAllDropsSavedKeysButKeepsLaterSets) {
    test::TempFolder folder;
    {
        PrefStore store = OpenClean(folder.Path());
        store.SetInt("old.a", 1);
        store.SetString("old.b", "b");
        ASSERT_TRUE(store.Save());
    }
    {
        PrefStore store = OpenClean(folder.Path());
        store.DeleteAll();
        // The deletion is visible in memory at once, before anything is saved.
        EXPECT_TRUE(store.Entries().empty());
        // Set after DeleteAll and before Save, so saving must apply the deletion first; the other
        // order would lose this key.
        store.SetInt("new", 9);
        ASSERT_TRUE(store.Save());
    }
    {
        PrefStore store = OpenClean(folder.Path());
        ASSERT_EQ(store.Entries().size(), 1u);
        ExpectStored(store, "new", 9);
        // This time nothing is set afterwards, so the save has only the deletion to carry out.
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(OpenClean(folder.Path()).Entries().empty());
}

TEST(PrefStoreTest, UnsavedChangesAreWrittenWhenTheStoreCloses) {
    test::TempFolder folder;
    {
        PrefStore store = OpenClean(folder.Path());
        store.SetInt("gone", 1);
        store.SetInt("kept", 2);
        ASSERT_TRUE(store.Save());
    }
    {
        PrefStore store = OpenClean(folder.Path());
        store.DeleteKey("gone");
        store.SetFloat("volume", 0.5f);
        // There is no Save after these changes. The end of the block destroys the store, and that
        // has to write both the deletion and the new value.
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    PrefStore store = OpenClean(folder.Path());
    ExpectMissing(store, "gone");
    ExpectStored(store, "kept", 2);
    ExpectStored(store, "volume", 0.5f);
}

TEST(PrefStoreTest, TwoOpenStoresSaveOnlyTheirOwnChanges) {
    test::TempFolder folder;
    PrefStore first = OpenClean(folder.Path());
    // Both stores open before either saves, so the second one starts without "first". If Save
    // rewrote the folder from memory, the second save would drop that key.
    PrefStore second = OpenClean(folder.Path());

    first.SetInt("first", 1);
    const Result<void> firstSaved = first.Save();
    ASSERT_TRUE(firstSaved) << firstSaved.error();
    second.SetInt("second", 2);
    const Result<void> secondSaved = second.Save();
    ASSERT_TRUE(secondSaved) << secondSaved.error();

    // Opens while the other two stores are still alive, so opening cannot depend on having the
    // folder alone.
    PrefStore reopened = OpenClean(folder.Path());
    ExpectStored(reopened, "first", 1);
    ExpectStored(reopened, "second", 2);
}

}  // namespace
}  // namespace tw
