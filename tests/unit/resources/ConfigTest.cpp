/*
 * Checks how Resources reads a configuration and plain text, and how ComponentRegistry keeps
 * component types. The fixture first registers the shared test components and sets the data
 * folder, drops what earlier tests loaded, then redirects the log into m_log. Tests can thus tell
 * a quiet refusal from a logged one by the length of m_log, which starts empty for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "TestComponents.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test {
protected:
    // The sink goes in last, so that messages from the set-up steps stay out of m_log. Each entry
    // reads 'level: message'.
    void SetUp() override {
        UseTestData();
        Resources::UnloadAll();
        Log::SetSink([this](std::string_view level, std::string_view message) {
            m_log.push_back(std::string(level) + ": " + std::string(message));
        });
    }
    // The sink holds the fixture's address, so it has to go before the fixture is destroyed.
    void TearDown() override { Log::SetSink(nullptr); }

    std::vector<std::string> m_log;
};

TEST_F(ResourcesTest, ConfigKeepsDefaultsForAbsentKeys) {
    const GameSettings* settings = Resources::LoadConfig<GameSettings>("Game Setting");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->musicVolume, 0.25f);
    EXPECT_EQ(settings->title, "Tumble \u00e9 Wick");
    EXPECT_EQ(settings->difficulty, Difficulty::Hard);
    EXPECT_EQ(settings->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(settings->effectsVolume, 0.9f);
    EXPECT_EQ(settings->lives, 3);
    EXPECT_EQ(Resources::LoadConfig<GameSettings>("Game Setting"), settings) << "cached for the process";
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ResourcesTest, TextFilesResolveBelowTheRootOnly) {
    const std::optional<std::string> text = Resources::LoadText("Notes/readme", "txt");
    ASSERT_TRUE(text.has_value());
    // The length is given because the text holds a zero byte, where a plain literal would end: 7
    // characters before it, the zero itself, 5 letters and a newline make 14.
    EXPECT_EQ(*text, std::string("hello, \0bytes\n", 14)) << "bytes come back unchanged";
    EXPECT_TRUE(Resources::Exists("Notes/readme", "txt"));
    EXPECT_EQ(Resources::Locate("Notes/readme", "txt"), std::string(TW_TEST_DATA_DIR) + "/Notes/readme.txt");
    EXPECT_TRUE(m_log.empty());

    EXPECT_FALSE(Resources::Exists("Notes/missing", "txt"));
    EXPECT_FALSE(Resources::Exists("Notes", "txt")) << "a folder is not a file";
    EXPECT_FALSE(Resources::Exists("../resources/CMakeLists", "txt"));
    EXPECT_FALSE(Resources::Exists("Notes/readme", "/txt"));
    EXPECT_FALSE(Resources::Locate("/etc/passwd", "txt").has_value());
    EXPECT_TRUE(m_log.empty()) << "asking is not an error";

    EXPECT_FALSE(Resources::LoadText("../resources/CMakeLists", "txt").has_value());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_THAT(m_log[0], HasSubstr("leaves the assets folder"));
}

class Plain : public Component {
    TW_COMPONENT(Plain)
    int version = 0;
};

TEST_F(ResourcesTest, RegisteringATypeAgainReplacesItWithAWarning) {
    ComponentRegistry::Register("ResourcesTestPlain", [](const PropertyReader&) { return std::make_unique<Plain>(); });
    EXPECT_TRUE(m_log.empty());
    ComponentRegistry::Register("ResourcesTestPlain", [](const PropertyReader&) {
        auto made = std::make_unique<Plain>();
        made->version = 2;
        return made;
    });
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_THAT(m_log[0], HasSubstr("warning: component type 'ResourcesTestPlain' registered again"));

    const ComponentRegistry::Factory* factory = ComponentRegistry::Find("ResourcesTestPlain");
    ASSERT_NE(factory, nullptr);
    // Both factories ignore their reader, so one with no data behind it will do.
    const PropertyReader nothing(nullptr, nullptr, "");
    auto made = (*factory)(nothing);
    // The cast is valid because the factory just called makes a Plain; 2 shows that the second
    // registration won.
    EXPECT_EQ(static_cast<Plain&>(*made).version, 2);
    EXPECT_TRUE(ComponentRegistry::IsRegistered("Spinner"));
    EXPECT_FALSE(ComponentRegistry::IsRegistered("Spinne"));
    const std::vector<std::string> types = ComponentRegistry::RegisteredTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), "Counter"), types.end());
}

}  // namespace
}  // namespace tw::test
