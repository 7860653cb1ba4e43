/*
 * Checks how ResolveDataFolder picks the folder for saved data and creates it. An override wins,
 * then an absolute XDG_DATA_HOME, then .local/share under HOME; with none of them it returns an
 * error. Each test sets the variables through ScopedVariable and most work in a temp folder, so
 * the user's real folders stay out of play. The variables belong to the whole process, which is
 * why they must be put back after each test.
 */
#include "engine/prefs/DataFolder.h"

#include "tests/unit/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace tw {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class ScopedVariable {
public:
    // Copies the old value before applying the new one, because the pointer from getenv may no
    // longer hold once the environment changes.
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
        }
        Apply(value);
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // Without a previous value the variable is removed again, not left behind as an empty string.
    ~ScopedVariable() { Apply(m_previous); }

private:
    // Unset and empty are kept apart: nullopt removes the variable, while "" sets it to nothing.
    // The 1 lets setenv replace an existing value.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(m_name, value->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_previous;
};

// One row of the table. A nullopt variable is unset for the test, an empty one is set to nothing,
// and both forms of XDG_DATA_HOME must lead to the folder under HOME.
struct EnvironmentCase {
    const char* label;
    // "@" stands for the test's temp folder.
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    // Relative to the temp folder.
    const char* expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const EnvironmentCase& testCase, std::ostream* stream) { *stream << testCase.label; }

class DataFolderEnvironmentTest : public testing::TestWithParam<EnvironmentCase> {};

// Puts the temp folder in place of a leading "@": with the root /tmp/x, "@/data" becomes
// "/tmp/x/data". Other values, such as "relative/data", pass through as they are.
std::optional<std::string> Expand(const std::optional<std::string>& value, const std::filesystem::path& root) {
    // The empty check must come before front(), which is undefined on an empty string.
    if (!value || value->empty() || value->front() != '@') {
        return value;
    }
    return root.string() + value->substr(1);
}

TEST_P(DataFolderEnvironmentTest, PicksAndCreatesFolder) {
    const EnvironmentCase& testCase = GetParam();
    test::TempFolder root;
    ScopedVariable dataHome("XDG_DATA_HOME", Expand(testCase.dataHome, root.Path()));
    ScopedVariable home("HOME", Expand(testCase.home, root.Path()));

    const Result<std::filesystem::path> result = ResolveDataFolder(std::nullopt);

    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, root.Path() / testCase.expected);
    EXPECT_TRUE(std::filesystem::is_directory(*result));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFolderEnvironmentTest,
    testing::Values(EnvironmentCase{"DataHomeWins", "@/data", "@/home", "data/tumblewick"},
                    EnvironmentCase{"DataHomeUnset", std::nullopt, "@/home", "home/.local/share/tumblewick"},
                    EnvironmentCase{"DataHomeEmpty", "", "@/home", "home/.local/share/tumblewick"},
                    EnvironmentCase{"DataHomeRelativeIgnored", "relative/data", "@/home",
                                    "home/.local/share/tumblewick"},
                    EnvironmentCase{"DataHomeWithoutHome", "@/data", std::nullopt, "data/tumblewick"}),
    [](const testing::TestParamInfo<EnvironmentCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST(DataFolderTest, OverrideIsUsedAsIsAndCreatedWithParents) {
    test::TempFolder root;
    // A usable XDG_DATA_HOME that must lose to the override; the last check sees that its folder
    // is not even created.
    ScopedVariable dataHome("XDG_DATA_HOME", (root.Path() / "ignored").string());
    const std::filesystem::path wanted = root.Path() / "a" / "b" / "saves";

    const Result<std::filesystem::path> result = ResolveDataFolder(wanted);

    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "ignored"));
}

TEST(DataFolderTest, NoHomeAndNoDataHomeIsAnError) {
    ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedVariable home("HOME", std::nullopt);

    const Result<std::filesystem::path> result = ResolveDataFolder(std::nullopt);

    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("HOME"), std::string::npos) << result.error();
}

TEST(DataFolderTest, FolderThatCannotBeCreatedIsAnErrorNamingIt) {
    test::TempFolder root;
    // A regular file in the way stops creation even for root.
    const std::filesystem::path blocker = root.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";

    // Two ways to fail: a folder below a regular file, and a path that is that file itself.
    for (const std::filesystem::path& wanted : {blocker / "saves", blocker}) {
        const Result<std::filesystem::path> result = ResolveDataFolder(wanted);
        ASSERT_FALSE(result) << wanted;
        EXPECT_NE(result.error().find(wanted.string()), std::string::npos) << result.error();
    }
}

}  // namespace
}  // namespace tw
