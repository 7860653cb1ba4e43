/*
 * Feeds a fixed set of signed tracking documents to an in-process collector over HTTP, then checks
 * the report built from the database it wrote. The fixture posts the documents before each test,
 * so each test starts from the same rows and only reads. The expected counts and medians follow
 * from that list, and adding a document there changes them in several tests. One test stands apart
 * from the fixture and asks for a report on a database that does not exist.
 */
#include <gtest/gtest.h>

#include "tests/unit/collector/RunningCollector.h"
#include "tools/collector/CollectorReport.h"
#include "tools/collector/ReportFormat.h"

namespace tw::collector {
namespace {

using test::RunningCollector;

/// A document as the client writes it: one event, its values as texts.
std::string Document(const std::string& uid, const std::string& action, int level,
                     const std::vector<std::string>& values) {
    // Values go into the JSON without escaping, so they must hold no quotes or backslashes.
    // Members keep the order the collector's parser insists on.
    std::string body = R"({"app":"1098","client":"Android","uid":")" + uid +
                       R"(","ver":"1.1.0","confVersion":1100,"fbid":null,"events":[{"action":")" + action +
                       R"(","level":)" + std::to_string(level) + R"(,"time":"1766664000")";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Value names count from one: {"1", "Ball_01"} becomes "v1":"1","v2":"Ball_01". An empty
        // list adds nothing, as in the login events.
        body += ",\"v" + std::to_string(i + 1) + "\":\"" + values[i] + "\"";
    }
    return body + "}]}";
}

std::string LevelStart(int level) { return Document("desk-01", "levelStart", level, {"1", "Ball_01", "1", "Forest"}); }

// The play time travels as v1 and the result code as v2. The other five values are the same for
// each level end.
std::string LevelEnd(int level, const std::string& playTime, const std::string& result) {
    return Document("desk-01", "levelEnd", level, {playTime, result, "1", "1", "0", "0", "0"});
}

/// Level 1001 lost then won; 1002 skipped then won twice; 1003 started only.
class CollectorReportTest : public ::testing::Test {
protected:
    // Runs before each test on a new collector and database. A fatal assertion here keeps the test
    // body from running on half the data.
    void SetUp() override {
        const std::string documents[] = {
            LevelStart(1001),
            LevelEnd(1001, "10", "0"),
            LevelStart(1001),
            LevelEnd(1001, "30.5", "1"),
            LevelStart(1002),
            LevelEnd(1002, "5", "3"),
            LevelEnd(1002, "50", "1"),
            LevelEnd(1002, "7.25", "1"),
            LevelEnd(1002, "3", "2"),
            LevelEnd(1002, "4", "4"),
            LevelStart(1003),
            Document("desk-01", "interstitial", 1002, {"1", "3", "", "NotReachable"}),
            Document("desk-01", "interstitial", 1002, {"1", "3", "NotReady", "NotReachable"}),
            Document("desk-01", "interstitial", 1002, {"2", "3", "", "NotReachable"}),
            Document("desk-01", "rewardedVideo", 1003, {"1", "5", "", "ReachableViaLocalAreaNetwork"}),
            Document("desk-01", "install", 1001, {"PC", "Linux", "0", "UTC"}),
            Document("desk-02", "install", 1001, {"PC", "Linux", "0", "UTC"}),
            Document("desk-01", "login", 1001, {}),
            Document("desk-01", "login", 1002, {}),
        };
        for (const std::string& document : documents) ASSERT_EQ(m_collector.PostSigned(document), 200) << document;
        // A wrong sign must be refused with 400. It adds one rejected signature but no event, so
        // level 1001 still has two starts.
        ASSERT_EQ(m_collector.Post(LevelStart(1001), "0123"), 400);
    }

    // Reads the database file while the collector is still running. ADD_FAILURE is used because
    // fatal assertions need a function returning void; after an error the callers get an empty
    // report, and their size checks stop them before they index into it.
    CollectorReport Report() {
        Result<CollectorReport> report = BuildReport(m_collector.databaseFile());
        if (!report) ADD_FAILURE() << report.error();
        return report ? *report : CollectorReport{};
    }

    RunningCollector m_collector;
};

TEST_F(CollectorReportTest, CountsTheFunnelAndTheMedianPlayTimePerLevel) {
    const CollectorReport report = Report();
    ASSERT_EQ(report.levels.size(), 3u);
    const LevelFunnel& first = report.levels[0];
    EXPECT_EQ(first.level, 1001);
    EXPECT_EQ(std::tie(first.starts, first.wins, first.losses, first.skips), std::tuple(2, 1, 1, 0));
    // The median of two values is their mean: (10 + 30.5) / 2 = 20.25. The fallback of -1 makes an
    // absent median fail the comparison instead of reading an empty optional.
    EXPECT_DOUBLE_EQ(first.medianPlayTime.value_or(-1), 20.25);

    const LevelFunnel& second = report.levels[1];
    EXPECT_EQ(second.level, 1002);
    // The codes 3, 1, 1, 2 and 4 give two wins and one each of skips, replays and returns, with no
    // loss.
    EXPECT_EQ(std::tie(second.starts, second.wins, second.losses, second.skips, second.replays, second.returns),
              std::tuple(1, 2, 0, 1, 1, 1));
    // All five level ends count here, not only the wins: sorted, 3, 4, 5, 7.25 and 50 have 5 in
    // the middle.
    EXPECT_DOUBLE_EQ(second.medianPlayTime.value_or(-1), 5.0);

    EXPECT_EQ(report.levels[2].level, 1003);
    EXPECT_EQ(report.levels[2].starts, 1);
    // A level that was started but never ended has no play times, so its median is absent rather
    // than zero.
    EXPECT_FALSE(report.levels[2].medianPlayTime);
}

TEST_F(CollectorReportTest, GroupsAdvertsByTypeAndActionAndListsTheOtherEvents) {
    const CollectorReport report = Report();
    ASSERT_EQ(report.adverts.size(), 3u);
    // Two interstitials carry "1" as first value; the one whose third value is "NotReady" counts
    // as failed, the one with an empty third value does not.
    EXPECT_EQ(
        std::tie(report.adverts[0].type, report.adverts[0].action, report.adverts[0].count, report.adverts[0].failed),
        std::tuple("interstitial", "1", 2, 1));
    EXPECT_EQ(std::tie(report.adverts[1].type, report.adverts[1].action), std::tuple("interstitial", "2"));
    EXPECT_EQ(std::tie(report.adverts[2].type, report.adverts[2].count), std::tuple("rewardedVideo", 1));

    ASSERT_EQ(report.milestones.size(), 2u);
    // Count is the number of events and devices the number of distinct uids: two installs come
    // from two desks, but both logins come from desk-01.
    EXPECT_EQ(std::tie(report.milestones[0].action, report.milestones[0].count, report.milestones[0].devices),
              std::tuple("install", 2, 2));
    EXPECT_EQ(std::tie(report.milestones[1].action, report.milestones[1].count, report.milestones[1].devices),
              std::tuple("login", 2, 1));
    // All 19 documents posted with a valid sign, one event in each; the refused one is counted
    // only in the next check.
    EXPECT_EQ(report.events, 19);
    EXPECT_EQ(report.rejectedSignatures, 1);
}

TEST_F(CollectorReportTest, TheTableShowsEveryLevelRow) {
    const std::string text = ReportText(Report());
    // The match includes the column spacing, so a change of width or column order in the table
    // breaks it. 20.25 is exact in binary and is shown with one decimal as 20.2, not 20.3.
    EXPECT_NE(text.find("  1001       2    1      1     0       0       0      20.2 s"), std::string::npos) << text;
    // A level without a median shows a dash at the end of its row.
    EXPECT_NE(text.find("  1003       1    0      0     0       0       0           -\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Rejected signatures: 1"), std::string::npos) << text;
}

TEST(CollectorReport, AMissingDatabaseIsAnError) {
    // The folder exists, so only the database file is absent. The error must name that file.
    tw::test::TemporaryFolder folder("tw-collector");
    Result<CollectorReport> report = BuildReport(folder.path() + "/none.sqlite");
    ASSERT_FALSE(report);
    EXPECT_NE(report.error().find("none.sqlite"), std::string::npos);
}

}  // namespace
}  // namespace tw::collector
