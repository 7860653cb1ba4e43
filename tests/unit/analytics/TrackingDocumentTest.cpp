/*
 * Checks the pure text functions behind a tracking request: the JSON body, its sign, number and
 * URL formatting, texture format runs and the settings parser. The expected texts are exact
 * because the service reads the body in a set member order and the sign covers its bytes. Login()
 * supplies a valid event that the body tests change one part at a time. Only the settings test
 * that loads a file touches the disk and the process environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/net/Md5.h"
#include "game/analytics/BrightmoorDocument.h"
#include "game/analytics/DeviceDescription.h"
#include "game/analytics/JsonWriter.h"
#include "game/analytics/TextureFormatRuns.h"
#include "game/analytics/TrackValue.h"
#include "game/analytics/TrackingSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

// Baseline event without values; tests that need values or another action change their own copy.
BrightmoorEvent Login() {
    BrightmoorEvent event;
    event.appId = "1098";
    event.deviceId = "desk-01";
    event.version = "1.1.0";
    event.configurationVersion = "1100";
    event.action = "login";
    event.level = 1004;
    event.unixSeconds = 1798243200;
    return event;
}

TEST(TrackingDocument, ALoginHasTheMembersInTheServicesOrderWithoutWhitespace) {
    // The level and confVersion are bare numbers while the time is a quoted string, and fbid is
    // null. Changing any of these changes the text that gets signed.
    EXPECT_EQ(BrightmoorBody(Login()),
              R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
              R"("events":[{"action":"login","level":1004,"time":"1798243200"}]})");
}

TEST(TrackingDocument, ValuesFollowTheTimeNumberedFromOneAndEscaped) {
    BrightmoorEvent event = Login();
    event.action = "getSkin";
    event.values = {3, "Ball \"Q\"\\", "line\nbreak\x01", 0.5f};
    EXPECT_EQ(BrightmoorBody(event),
              R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
              R"("events":[{"action":"getSkin","level":1004,"time":"1798243200","v1":"3","v2":"Ball \"Q\"\\",)"
              R"("v3":"line\nbreak\u0001","v4":"0.5"}]})");
}

TEST(TrackingDocument, EscapingLeavesPlainTextAndUtf8AsTheyStand) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"Forest", "Forest"},         {"统计", "统计"},    {"a\"b", "a\\\"b"}, {"back\\slash", "back\\\\slash"},
        {"\t\r\b\f", "\\t\\r\\b\\f"}, {"\x1f", "\\u001f"}, {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeJson(text), escaped) << text;
}

TEST(TrackingDocument, NoValueCanHoldTheQueuesSeparator) {
    BrightmoorEvent event = Login();
    // A single plus sign is escaped too, as in GMT+8. Otherwise a value could join with its
    // neighbours to form the +++ that ends a queue entry.
    event.values = {"C+++", "+++", "GMT+8"};
    const std::string body = BrightmoorBody(event);
    EXPECT_EQ(body.find("+++"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("v3":"GMT\u002b8")"), std::string::npos) << body;
}

// Floats keep 7 significant digits and doubles 15, so a third is written differently for each;
// true becomes 1, and large values switch to an exponent.
TEST(TrackingDocument, NumbersAreWrittenInTheGeneralFormatOfTheirPrecision) {
    const struct {
        TrackValue value;
        std::string text;
    } cases[] = {
        {7, "7"},
        {-12, "-12"},
        {true, "1"},
        {2.5f, "2.5"},
        {1.0f / 3.0f, "0.3333333"},
        {1.0 / 3.0, "0.333333333333333"},
        {20.25, "20.25"},
        {1e20f, "1e+20"},
        {0.0f, "0"},
        {"Ball_02", "Ball_02"},
        {std::string("Forest"), "Forest"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.text(), text);
}

TEST(TrackingDocument, TheSignIsTheMd5OfTheTextFollowedByTheKey) {
    // The key follows the text directly, with no separator between them.
    EXPECT_EQ(BrightmoorSign("body", "key"), Md5Hex("bodykey"));
    EXPECT_EQ(BrightmoorSign("", ""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TrackingDocument, TheVersionLosesItsDotsAndIsPaddedToFourDigits) {
    // Removing the dots leaves 110, which zeros on the right extend to 1100; 2.0 becomes 20 and
    // then 2000. 11025 already has five digits and is not cut.
    EXPECT_EQ(VersionWithoutDots("1.1.0"), "1100");
    EXPECT_EQ(VersionWithoutDots("2.0"), "2000");
    EXPECT_EQ(VersionWithoutDots("1.10.25"), "11025");
}

// The figure after the dash is the length of the run, not its last format: 10 to 26 is 17 formats,
// or 11 in hexadecimal, written A-11. A single format has no dash.
TEST(TrackingDocument, TextureFormatsAreWrittenAsRunsInHexadecimal) {
    const struct {
        std::vector<int> formats;
        std::string runs;
    } cases[] = {
        {{1, 2, 3, 5}, "1-3|5"},
        {{}, ""},
        {{4}, "4"},
        {{1, 3, 5}, "1|3|5"},
        {{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}, "A-11"},
        {{9, 10, 12}, "9-2|C"},
    };
    for (const auto& [formats, runs] : cases) EXPECT_EQ(TextureFormatRuns(formats), runs);
}

TEST(TrackingDocument, UrlEscapingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(UrlEscaped("Dell XPS 13/9310"), "Dell%20XPS%2013%2F9310");
    EXPECT_EQ(UrlEscaped("a-b_c.d~e"), "a-b_c.d~e");
    // The letter is two bytes in UTF-8, and each byte is escaped on its own.
    EXPECT_EQ(UrlEscaped("é"), "%C3%A9");
}

TEST(TrackingSettings, ReadsTheThreeKeysAndSkipsCommentsAndStrangers) {
    // The text mixes spaces around keys and values, a carriage return, both comment marks, an
    // unknown key and a line without an equals sign; none of them may disturb the three settings.
    const TrackingSettings settings = TrackingSettings::Parse(
        "# where the events go\n endpoint = http://127.0.0.1:8088 \r\n; the install request\n"
        "domestic_endpoint=https://installs.example\nkey = 0123456789abcdef\ncolour = blue\nnot a setting\n");
    EXPECT_EQ(settings.endpoint, "http://127.0.0.1:8088");
    EXPECT_EQ(settings.domesticEndpoint, "https://installs.example");
    EXPECT_EQ(settings.key, "0123456789abcdef");
    EXPECT_TRUE(TrackingSettings::Parse("").endpoint.empty());
}

TEST(TrackingSettings, TheEnvironmentsKeyWinsOverTheFiles) {
    const tw::test::TemporaryFolder scratch{"tw-tracking-settings"};
    const std::filesystem::path folder = scratch.path();
    std::ofstream(folder / "tracking.ini") << "endpoint = http://127.0.0.1:9\nkey = fromthefile000000\n";
    // The machine running the tests may have the variable set, which would hide the key in the
    // file.
    unsetenv(TrackingSettings::kKeyVariable);
    EXPECT_EQ(TrackingSettings::Load(folder).key, "fromthefile000000");
    setenv(TrackingSettings::kKeyVariable, "fromtheenvironmnt", 1);
    const TrackingSettings settings = TrackingSettings::Load(folder);
    // Removed before the checks, since the environment belongs to the whole process and later
    // tests would see it.
    unsetenv(TrackingSettings::kKeyVariable);
    EXPECT_EQ(settings.key, "fromtheenvironmnt");
    // The variable replaces only the key; the endpoint still comes from the file.
    EXPECT_EQ(settings.endpoint, "http://127.0.0.1:9");
    // A folder that does not exist gives default settings, not an error.
    EXPECT_TRUE(TrackingSettings::Load(folder / "missing").endpoint.empty());
}

}  // namespace
}  // namespace tw::game
