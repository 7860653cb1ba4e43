/*
 * Checks how a language is chosen from locale names, from the process environment and from the
 * command line. The locale table runs on plain strings. The environment cases go through
 * LocaleEnvironment, which replaces the real variables for one case and restores them, so neither
 * the machine's own settings nor an earlier case can change a result. The last test covers which
 * values the command line parser lets through.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostOptions.h"
#include "game/localization/DeviceLanguage.h"

namespace tw::game {
namespace {

TEST(DeviceLanguage, LocalesMapToChineseOrEnglish) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The region decides between the two Chinese scripts: CN, SG and a bare "zh" give Simplified,
    // TW and HK give Traditional. An encoding such as ".UTF-8" makes no difference, and a language
    // other than Chinese, Japanese included, falls back to English.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"ja_JP.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"", SystemLanguage::English},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

/// Sets the locale variables for one case and puts the process's back afterwards.
class LocaleEnvironment {
public:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    // Clears every listed variable that the case does not give. A LANG left over from the machine
    // would otherwise decide cases that expect it to be absent.
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kVariables) {
            const char* old = std::getenv(name);
            // Copied before the variable is changed, because the pointer from getenv may not
            // survive setenv. An empty optional marks a variable that was not set, which differs
            // from one set to an empty text.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (auto given = values.find(name); given != values.end()) {
                setenv(name, given->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // A variable that did not exist before is removed again, not left behind as an
                // empty one.
                unsetenv(name.c_str());
            }
        }
    }
    // A copy would restore the environment a second time, possibly over values set in between.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(DeviceLanguage, TheOptionComesFirstThenTheDesktopsLocale) {
    struct Case {
        const char* option;
        std::map<std::string, std::string> environment;
        SystemLanguage language;
    };
    // LANGUAGE, LC_ALL and LC_MESSAGES each win over LANG. LANGUAGE may hold a list, of which the
    // first entry counts: "zh_TW:en" gives Traditional Chinese. An option of "en" or "zh" beats
    // whatever the environment says.
    const Case cases[] = {
        {"", {{"LANGUAGE", "zh_TW:en"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::ChineseTraditional},
        {"", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, SystemLanguage::English},
        {"", {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::ChineseSimplified},
        {"", {{"LANGUAGE", ""}, {"LANG", "zh_HK.UTF-8"}}, SystemLanguage::ChineseTraditional},
        {"", {}, SystemLanguage::English},
        {"en", {{"LANG", "zh_CN.UTF-8"}}, SystemLanguage::English},
        {"zh", {{"LANG", "en_US.UTF-8"}}, SystemLanguage::ChineseSimplified},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Lives for one turn of the loop, so the real environment is back before the next case
        // saves it.
        LocaleEnvironment environment(c.environment);
        EXPECT_EQ(DeviceLanguage(c.option), c.language) << "case " << index;
        ++index;
    }
}

TEST(DeviceLanguage, TheCommandLineTakesEnglishOrChineseOnly) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        const char* language;
    };
    const Case cases[] = {
        {{"tumblewick"}, true, ""},
        {{"tumblewick", "--language", "zh"}, true, "zh"},
        {{"tumblewick", "--language", "en"}, true, "en"},
        {{"tumblewick", "--language", "fr"}, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // The parser takes writable char pointers, so the constant case is copied. argv points
        // into these strings, which must stay alive and unmoved until the call is done.
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        HostOptions options;
        const std::optional<int> exit = ParseHostOptions(static_cast<int>(argv.size()), argv.data(), options);
        // A returned value is an exit code and means the program should stop; no value means the
        // options were accepted.
        EXPECT_EQ(!exit.has_value(), c.accepted) << arguments.back();
        if (c.accepted) {
            EXPECT_EQ(options.language, c.language) << arguments.back();
        }
    }
}

}  // namespace
}  // namespace tw::game
