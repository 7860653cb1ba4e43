/*
 * Pins down how strict the parser of tracking documents is. One test reads a complete document and
 * checks the members and the order of its values; the other runs through bodies that must each be
 * refused. Together they mark the limits: fixed members in a fixed order with fixed types, at
 * least one event, and one to eight values numbered without a gap when there are any.
 */
#include <gtest/gtest.h>

#include "tools/collector/TrackingDocument.h"

namespace tw::collector {
namespace {

// Ends in a comma, so each case adds its events array and the closing brace.
const std::string kHead = R"({"app":"1098","client":"Android","uid":"u","ver":"1.1.0","confVersion":1100,"fbid":null,)";

TEST(TrackingDocument, ReadsEveryMemberAndTheValuesInOrder) {
    Result<TrackingDocument> document = ParseTrackingDocument(
        kHead + R"("events":[{"action":"levelEnd","level":1003,"time":"1766664000","v1":"41.5","v2":"1",)"
                R"("v3":"1","v4":"2","v5":"1","v6":"30","v7":"0","v8":"x"}]})");
    // Must be fatal, since the lines below dereference the result.
    ASSERT_TRUE(document) << document.error();
    EXPECT_EQ(document->app, "1098");
    EXPECT_EQ(document->confVersion, 1100);
    // A JSON null reads as an absent fbid, though the member itself has to be there, as the
    // refusal of a document without it shows.
    EXPECT_FALSE(document->fbid);
    ASSERT_EQ(document->events.size(), 1u);
    EXPECT_EQ(document->events[0].action, "levelEnd");
    EXPECT_EQ(document->events[0].level, 1003);
    EXPECT_EQ(document->events[0].time, "1766664000");
    // The names v1 to v8 turn into positions 0 to 7, so "41.5" from v1 comes first and "x" from v8
    // last. Eight is the most an event may carry.
    EXPECT_EQ(document->events[0].values, (std::vector<std::string>{"41.5", "1", "1", "2", "1", "30", "0", "x"}));
}

TEST(TrackingDocument, RefusesWhatTheClientNeverSends) {
    // A well-formed event, so the cases that use it are refused for what surrounds it and not for
    // the event itself.
    const std::string event = R"({"action":"login","level":1001,"time":"1766664000"})";
    // Most bodies are valid JSON and break just one rule. Swapping app and client is enough for a
    // refusal, although JSON itself gives member order no meaning. Numbers and texts are not
    // converted into each other: level must be a number, while time must be a text made of digits.
    // Values v1 and v3 without v2 are refused, as is a ninth value.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"app\":"},
        {"an array", "[]"},
        {"a value unescaped", kHead + R"("events":[{"action":"a"b","level":1,"time":"1"}]})"},
        {"members out of order",
         R"({"client":"Android","app":"1098","uid":"u","ver":"1.1.0","confVersion":1100,"fbid":null,"events":[)" +
             event + "]}"},
        {"a member missing",
         R"({"app":"1098","client":"Android","uid":"u","ver":"1.1.0","confVersion":1100,"events":[)" + event + "]}"},
        {"an extra member", kHead + R"("events":[)" + event + R"(],"extra":1})"},
        {"app as a number",
         R"({"app":1098,"client":"Android","uid":"u","ver":"1.1.0","confVersion":1100,"fbid":null,"events":[)" + event +
             "]}"},
        {"confVersion as a text",
         R"({"app":"1098","client":"Android","uid":"u","ver":"1.1.0","confVersion":"1100","fbid":null,"events":[)" +
             event + "]}"},
        {"no events", kHead + R"("events":[]})"},
        {"level as a text", kHead + R"("events":[{"action":"login","level":"1001","time":"1766664000"}]})"},
        {"time as a number", kHead + R"("events":[{"action":"login","level":1001,"time":1766664000}]})"},
        {"time not digits", kHead + R"("events":[{"action":"login","level":1001,"time":"soon"}]})"},
        {"an empty action", kHead + R"("events":[{"action":"","level":1001,"time":"1"}]})"},
        {"no time", kHead + R"("events":[{"action":"login","level":1001}]})"},
        {"a value as a number", kHead + R"("events":[{"action":"a","level":1,"time":"1","v1":5}]})"},
        {"values with a gap", kHead + R"("events":[{"action":"a","level":1,"time":"1","v1":"x","v3":"y"}]})"},
        {"nine values", kHead + R"("events":[{"action":"a","level":1,"time":"1","v1":"1","v2":"2","v3":"3",)"
                                R"("v4":"4","v5":"5","v6":"6","v7":"7","v8":"8","v9":"9"}]})"},
    };
    for (const auto& [what, body] : cases) {
        // The check is not fatal, so one run names each body that was wrongly accepted.
        EXPECT_FALSE(ParseTrackingDocument(body)) << what;
    }
}

}  // namespace
}  // namespace tw::collector
