/*
 * Exercises the collector's HTTP interface end to end: each test starts its own server, sends
 * requests to it, and then checks both the answered status and the rows left in the database.
 * Signed documents and install requests must be stored intact, while bad signs and malformed
 * documents must be refused and recorded for different reasons. The last tests make the server
 * fail or hold requests on demand, including a shutdown while a client is still waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/unit/collector/RunningCollector.h"
#include "tools/collector/CollectorReport.h"

namespace tw::collector {
namespace {

using test::kTestKey;
using test::RunningCollector;
using Rows = std::vector<std::vector<std::string>>;

// Goes through the report rather than the table, so it also checks what the report counts as a
// signature rejection. The -1 matches no expected count, so a failed report fails the test.
int RejectedSignatures(const RunningCollector& collector) {
    Result<CollectorReport> report = BuildReport(collector.databaseFile());
    return report ? report->rejectedSignatures : -1;
}

TEST(CollectorServer, StoresASignedDocumentWithItsMembersAndBody) {
    RunningCollector collector;
    const std::string body =
        R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
        R"("events":[{"action":"levelStart","level":1003,"time":"1766664000","v1":"1","v2":"Ball_02","v3":"1",)"
        R"("v4":"Forest"}]})";
    EXPECT_EQ(collector.Post(body, ExpectedSign(body, kTestKey)), 200);

    // Rows answers everything as text, so the numeric confVersion and level appear as "1100" and
    // "1003". The null fbid and the unused values v5 and v8 must be stored as SQL nulls, and the
    // body must be kept exactly as it was sent.
    EXPECT_EQ(collector.Rows("SELECT app, client, uid, ver, conf_version, fbid, action, level, time,"
                             " v1, v2, v3, v4, v5, v8, body FROM events"),
              (Rows{{"1098", "Android", "desk-01", "1.1.0", "1100", "NULL", "levelStart", "1003", "1766664000", "1",
                     "Ball_02", "1", "Forest", "NULL", "NULL", body}}));
}

TEST(CollectorServer, RefusesAndCountsAWrongOrMissingSign) {
    RunningCollector collector;
    const std::string body =
        R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
        R"("events":[{"action":"login","level":1004,"time":"1766664000"}]})";
    // An empty sign sends no header at all. The third sign is the digest of the body with an empty
    // key, and the last is the right digest with its letters in upper case.
    const std::pair<const char*, std::string> signs[] = {
        {"missing", ""},
        {"another key", ExpectedSign(body, "0000000000000000")},
        {"the body alone", ExpectedSign(body, "")},
        {"upper case", "515C32FEEF9D0D380A37A2BA9286DC48"},
    };
    for (const auto& [what, sign] : signs) EXPECT_EQ(collector.Post(body, sign), 400) << what;

    EXPECT_TRUE(collector.Rows("SELECT * FROM events").empty());
    EXPECT_EQ(RejectedSignatures(collector), 4);
    // Each refusal leaves one row, in the order of the requests: a request without the header is
    // recorded apart from the three with a wrong one.
    EXPECT_EQ(collector.Rows("SELECT reason FROM rejections ORDER BY id"),
              (Rows{{"missing sign"}, {"wrong sign"}, {"wrong sign"}, {"wrong sign"}}));
    // The same digest in lower case passes, so the letter case alone caused the last refusal.
    EXPECT_EQ(collector.Post(body, "515c32feef9d0d380a37a2ba9286dc48"), 200);
}

TEST(CollectorServer, RefusesASignedMalformedDocumentWithoutCountingItAsASign) {
    RunningCollector collector;
    const std::string body = R"({"app":"1098","events":[]})";
    // The sign is correct, so the document gets past the signature check and is refused for its
    // content: it has no client member.
    EXPECT_EQ(collector.PostSigned(body), 400);
    EXPECT_TRUE(collector.Rows("SELECT * FROM events").empty());
    // The refusal is recorded as malformed, with a detail naming the absent member, and must not
    // raise the count of rejected signatures.
    EXPECT_EQ(RejectedSignatures(collector), 0);
    const Rows rejections = collector.Rows("SELECT reason, detail FROM rejections");
    ASSERT_EQ(rejections.size(), 1u);
    EXPECT_EQ(rejections[0][0], "malformed");
    EXPECT_NE(rejections[0][1].find("client"), std::string::npos) << rejections[0][1];
}

TEST(CollectorServer, KeepsQuotesBackslashesAndOtherScriptsIntact) {
    RunningCollector collector;
    const std::string body =
        R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
        R"("events":[{"action":"getSkin","level":1002,"time":"1766664000","v1":"say \"hi\"","v2":"C:\\skins\\ball",)"
        "\"v3\":\"\xE7\x9A\xAE\xE8\x82\xA4\",\"v4\":\"\\u00e9\"}]}";
    ASSERT_EQ(collector.PostSigned(body), 200);
    EXPECT_EQ(collector.Rows("SELECT v1, v2, v3, v4 FROM events"),
              (Rows{{"say \"hi\"", "C:\\skins\\ball", "\xE7\x9A\xAE\xE8\x82\xA4", "\xC3\xA9"}}));
}

TEST(CollectorServer, StoresASignedInstallRequestAndRefusesAnUnsignedOne) {
    RunningCollector collector;
    const std::string target =
        "/installs.do/lantern/1098?id=desk-01&network=desktop&country=CN&deviceName=Linux%20PC&osName=android"
        "&osVersion=12";
    EXPECT_EQ(collector.Get(target, ""), 400);
    // The sign must cover the query as well: a digest of the path alone is refused.
    EXPECT_EQ(collector.Get(target, ExpectedSign("/installs.do/lantern/1098", kTestKey)), 400);
    // Computed outside the project: printf '%s%s' PATH_AND_QUERY KEY | md5sum.
    EXPECT_EQ(collector.Get(target, "454f5e3feae366d93df8bc2158998781"), 200);

    // The device name is stored decoded, "Linux%20PC" as "Linux PC", but path_and_query keeps the
    // target as sent, which is the text the sign was made from.
    EXPECT_EQ(collector.Rows("SELECT app_id, device_id, network, country, device_name, os_name, os_version,"
                             " path_and_query FROM installs"),
              (Rows{{"1098", "desk-01", "desktop", "CN", "Linux PC", "android", "12", target}}));
    EXPECT_EQ(RejectedSignatures(collector), 2);

    // A correct sign does not make up for a missing id. The request is refused and the table still
    // holds only the first install.
    const std::string withoutId = "/installs.do/lantern/1098?network=desktop";
    EXPECT_EQ(collector.Get(withoutId, ExpectedSign(withoutId, kTestKey)), 400);
    EXPECT_EQ(collector.Rows("SELECT COUNT(*) FROM installs"), (Rows{{"1"}}));
}

TEST(CollectorServer, AnswersFiveHundredForTheNextRequestsAsked) {
    RunningCollector collector;
    const std::string body =
        R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
        R"("events":[{"action":"login","level":1004,"time":"1766664000"}]})";
    collector.faults().FailNext(2);
    EXPECT_EQ(collector.PostSigned(body), 500);
    // The fault takes effect ahead of the signature check: this request would otherwise get 400.
    // It uses up the second of the two failures, so the next request is served normally and stored
    // once.
    EXPECT_EQ(collector.Post(body, "not even signed"), 500);
    EXPECT_TRUE(collector.Rows("SELECT * FROM events").empty());
    EXPECT_EQ(collector.PostSigned(body), 200);
    EXPECT_EQ(collector.Rows("SELECT COUNT(*) FROM events"), (Rows{{"1"}}));
}

TEST(CollectorServer, HoldsTheNextRequestsWithoutAnAnswer) {
    RunningCollector collector;
    const std::string body =
        R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
        R"("events":[{"action":"login","level":1004,"time":"1766664000"}]})";
    collector.faults().HoldNext(1);
    httplib::Client client = collector.Client();
    // The timeout is 300,000 microseconds, so the client gives up after 0.3 seconds instead of the
    // five that Client() sets.
    client.set_read_timeout(0, 300'000);
    // The request is correctly signed, so only the hold can explain the missing answer and the
    // empty table.
    httplib::Result held = client.Post("/track.do", {{"sign", ExpectedSign(body, kTestKey)}}, body, "application/json");
    ASSERT_FALSE(held);
    EXPECT_EQ(held.error(), httplib::Error::Read);
    EXPECT_TRUE(collector.Rows("SELECT * FROM events").empty());
    // Only the next request was held; the server still answers.
    EXPECT_EQ(collector.PostSigned(body), 200);
}

TEST(CollectorServer, LetsAHeldRequestGoWhenItStops) {
    int status = 0;
    // Declared outside the block so that the thread outlives the collector. It writes status,
    // which is read only after the join.
    std::thread client;
    {
        RunningCollector collector;
        collector.faults().HoldNext(1);
        // The port is copied because the collector is destroyed while this thread is still
        // waiting. The 60 second timeout keeps the client from giving up before the server stops.
        client = std::thread([port = collector.port(), &status] {
            httplib::Client held("127.0.0.1", port);
            held.set_read_timeout(60, 0);
            httplib::Result result = held.Post("/track.do", "{}", "application/json");
            status = result ? result->status : -1;
        });
        while (collector.log().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    client.join();
    EXPECT_EQ(status, 503);
}

}  // namespace
}  // namespace tw::collector
