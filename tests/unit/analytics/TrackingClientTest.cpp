/*
 * Drives the tracking client over loopback HTTP against a running collector, then compares what
 * the collector stored, refused or logged with what the client still holds. A test starts the
 * client, tracks events, switches the fake network or injects collector faults, and runs frames
 * until a condition holds. An undelivered event ends up in the repeat list or in the queue, which
 * is saved in the preferences under BMJsonName. Several tests wait for Settled() as well as for
 * the stored rows, because a row can exist before the client has handled the answer.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "TrackingClientFixture.h"
#include "game/analytics/AdsTrackingSeam.h"
#include "game/analytics/TrackingSeam.h"

namespace tw::game::test {
namespace {

using TrackingClient = TrackingClientFixture;

TEST_F(TrackingClient, ALoginArrivesByteForByte) {
    // The stored index 3 appears in the body below as level 1004.
    PlayerPrefs::SetInt("LevelIndex", 3);
    Start();
    BrightmoorHelper::Track("login", {});
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 1; })) << collector.log().back();
    EXPECT_EQ(Column("SELECT body FROM events"),
              std::vector<std::string>{
                  R"({"app":"1098","client":"Android","uid":"fa4e0000000000000000000000c0ffee","ver":"1.1.0",)"
                  R"("confVersion":1100,"fbid":null,"events":[{"action":"login","level":1004,"time":"1798200000"}]})"});
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(TrackingClient, AConsentRegionPlayerWithoutAnalyticsConsentIsSentAnAnonymousId) {
    // Both preferences are set before Start(), so the client sees a player in the consent region
    // who has not agreed to analytics.
    PlayerPrefs::SetInt("GDPR_EUUser", 1);
    PlayerPrefs::SetInt("GDPR_ANALYTICS", 0);
    Start();
    BrightmoorHelper::Track("login", {});
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 1; }));
    const std::string uid = Column("SELECT uid FROM events").at(0);
    EXPECT_NE(uid, bridge.platform.deviceId);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(uid.rfind("anon-", 0), 0u) << uid;
}

TEST_F(TrackingClient, ValuesWithQuotesAndTheGamesNumbersArriveIntact) {
    Start();
    TrackingSeam::Track("getSkin", {1, "Ball \"Quartz\" \\ 02", 4, 250, 0});
    TrackingSeam::Track("levelEnd", {12.5f, 1, 1.0f, 2, 1, 30, true});
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 2; }));
    // The two posts travel side by side and may be stored in either order, so the rows are sorted
    // by action.
    EXPECT_EQ(
        collector.Rows("SELECT action, v1, v2 FROM events ORDER BY action"),
        (std::vector<std::vector<std::string>>{{"getSkin", "1", "Ball \"Quartz\" \\ 02"}, {"levelEnd", "12.5", "1"}}));
    EXPECT_EQ(TrackingSeam::LoggedRecords().size(), 2u) << "the seam still keeps what it forwards";
}

TEST_F(TrackingClient, OfflineEventsWaitAndGoOutInOrderWhenTheNetworkReturns) {
    Start();
    bridge.platform.network = false;
    for (int event = 1; event <= 50; ++event) BrightmoorHelper::Track("getDiamond", {event, 1, event * 10});
    // 90 frames of 1/60 second make 1.5 seconds, long enough for the paced save to happen while
    // the network is still off.
    Frames(90);
    EXPECT_EQ(StoredEvents(), 0u);
    EXPECT_EQ(BMBrokenNetworkLog::QueuedEntries().size(), 50u);
    const std::string saved = prefs.GetString("BMJsonName");
    // 50 entries with three plus signs each make 150. The exact count also shows that no entry
    // contains a plus sign of its own, which would confuse splitting the saved text.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '+'), 150)
        << "a second offline saves the queue, each entry followed by +++";

    bridge.platform.network = true;
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 50 && Settled(); }));
    std::vector<std::string> expected;
    for (int event = 1; event <= 50; ++event) expected.push_back(std::to_string(event));
    EXPECT_EQ(Column("SELECT v1 FROM events ORDER BY id"), expected) << "posted five a frame, stored oldest first";
    // The collector logs requests, not rows, so 50 here rules out repeats that the stored rows
    // alone would not reveal.
    EXPECT_EQ(collector.log().size(), 50u) << "each posted once";
    Frames(70);
    EXPECT_EQ(prefs.GetString("BMJsonName"), "") << "saved within a second";
}

TEST_F(TrackingClient, AQueueOfTwelveIsPostedFiveAFrameAndEqualEventsBothArrive) {
    Start();
    bridge.platform.network = false;
    for (int event = 1; event <= 10; ++event) BrightmoorHelper::Track("getDiamond", {event, 1, event * 10});
    // The same values in the same second: two equal texts, and two events all the same.
    BrightmoorHelper::Track("getDiamond", {7, 7, 7});
    BrightmoorHelper::Track("getDiamond", {7, 7, 7});
    const std::vector<std::string> queued = BMBrokenNetworkLog::QueuedEntries();
    ASSERT_EQ(queued.size(), 12u);
    // Equal texts must remain separate entries: a queue that identified entries by their text
    // would lose one, or remove both when one is answered.
    ASSERT_EQ(queued[10], queued[11]);

    bridge.platform.network = true;
    std::vector<std::size_t> postedPerFrame;
    for (int frame = 0; frame < 4; ++frame) {
        const std::size_t before = postsStarted;
        Frames(1);
        postedPerFrame.push_back(postsStarted - before);
    }
    // Twelve entries leave as 5, 5 and 2. The fourth frame posts nothing, although answers may
    // still be outstanding, so an entry already posted is not picked up again.
    EXPECT_EQ(postedPerFrame, (std::vector<std::size_t>{5, 5, 2, 0}));
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 12 && Settled(); }));
    EXPECT_EQ(Column("SELECT v1 FROM events ORDER BY id"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "7", "7"}));
    Frames(30);
    EXPECT_EQ(postsStarted, 12u) << "nothing posted twice";
}

TEST_F(TrackingClient, AQueuedEventThatFailsIsPostedAgainAndArrivesOnce) {
    Start();
    bridge.platform.network = false;
    for (int event = 1; event <= 8; ++event) BrightmoorHelper::Track("getDiamond", {event, 1, event});
    // Set while the network is still off, so the fault hits one of the queued posts and not a live
    // one.
    collector.faults().FailNext(1);
    bridge.platform.network = true;
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 8 && Settled(); }));
    std::vector<std::string> arrived = Column("SELECT v1 FROM events");
    // The failed event arrives later than its neighbours, so order is not checked; sorting as text
    // works because the values are single digits.
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(postsStarted, 9u) << "one failure, one repeat";
}

TEST_F(TrackingClient, WithoutAnEndpointEverythingIsKeptAndNothingSent) {
    // Replaces the endpoint the fixture configured, and must come before Start(). The event then
    // stays in the queue through two seconds of frames instead of being posted or dropped.
    Configure("");
    Start();
    BrightmoorHelper::Track("login", {});
    Frames(120);
    EXPECT_EQ(BMBrokenNetworkLog::QueuedEntries().size(), 1u);
    EXPECT_EQ(collector.log().size(), 0u);
}

TEST_F(TrackingClient, TheQueueKeepsTheNewest2000) {
    Start();
    bridge.platform.network = false;
    // Counting from 0 to 2000 gives 2001 events, one more than the queue holds, so event 0 is the
    // one pushed out and 1 becomes the front.
    for (int event = 0; event <= 2000; ++event) BrightmoorHelper::Track("getDiamond", {event, 1, 0});
    const std::vector<std::string> queued = BMBrokenNetworkLog::QueuedEntries();
    ASSERT_EQ(queued.size(), 2000u);
    // The closing quote and comma in the pattern keep "1" from also matching "10" or "1000".
    EXPECT_NE(queued.front().find(R"("v1":"1",)"), std::string::npos) << queued.front();
    EXPECT_NE(queued.back().find(R"("v1":"2000",)"), std::string::npos) << queued.back();
}

TEST_F(TrackingClient, AnEventTheServiceRefusesIsDropped) {
    // This key differs from the one the collector signs with, so its sign check refuses whatever
    // the client posts.
    Start(Installation::Known, "0000000000000000");
    BrightmoorHelper::Track("login", {});
    // Going offline for one call sends the second event through the queue, so a refusal is tested
    // on both the live and the queued path.
    bridge.platform.network = false;
    BrightmoorHelper::Track("getDiamond", {1, 1, 1});
    bridge.platform.network = true;
    ASSERT_TRUE(RunUntil([&] { return collector.log().size() == 2; }));
    // Five seconds of frames give a mistaken repeat time to show up in the log.
    Frames(300);
    EXPECT_TRUE(Settled()) << "neither the new event nor the queued one is kept";
    EXPECT_EQ(collector.log().size(), 2u) << "a 400 is not posted again";
    EXPECT_EQ(collector.Rows("SELECT reason FROM rejections"),
              (std::vector<std::vector<std::string>>{{"wrong sign"}, {"wrong sign"}}));
}

TEST_F(TrackingClient, AServerErrorIsRepeatedLaterAndTheEventArrivesOnce) {
    Start();
    // The live post and its first repeat both fail, and the second repeat is stored, which makes
    // the three requests counted at the end.
    collector.faults().FailNext(2);
    BrightmoorHelper::Track("login", {});
    ASSERT_TRUE(RunUntil([&] { return BMBrokenNetworkLog::RepeatingCount() == 1; }));
    EXPECT_EQ(prefs.GetString("BMJsonName"), "") << "not saved before the save pacing";
    // Ten frames are a sixth of a second, well inside the one-second wait before a repeat.
    Frames(10);
    EXPECT_EQ(collector.log().size(), 1u) << "the repeat waits a second, not posted at once";
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 1 && Settled(); }));
    EXPECT_EQ(collector.log().size(), 3u) << "two failures, then the stored event";
}

TEST_F(TrackingClient, AnEventThatKeepsFailingReturnsToTheQueueAfterFiveAttempts) {
    Start();
    // Far more failures than the client can use up, so no attempt succeeds during the test.
    collector.faults().FailNext(1000);
    BrightmoorHelper::Track("login", {});
    ASSERT_TRUE(RunUntil([&] { return BMBrokenNetworkLog::QueuedEntries().size() == 1; }, 4000));
    EXPECT_EQ(collector.log().size(), 5u);
    // After the fifth failure the event moves from the repeat list to the queue; it must not be in
    // both, or it would be posted twice.
    EXPECT_EQ(BMBrokenNetworkLog::RepeatingCount(), 0u);
    Frames(60);
    EXPECT_EQ(collector.log().size(), 5u) << "the queue rests before trying again";
}

TEST_F(TrackingClient, AHeldRequestTimesOutAndCountsAsAFailure) {
    Start();
    // The collector leaves this request unanswered, so it ends through the short timeouts the
    // fixture gives the HTTP client, and the event goes to the repeat list like one answered with
    // an error.
    collector.faults().HoldNext(1);
    BrightmoorHelper::Track("login", {});
    ASSERT_TRUE(RunUntil([&] { return BMBrokenNetworkLog::RepeatingCount() == 1; }));
    EXPECT_EQ(StoredEvents(), 0u);
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 1 && Settled(); })) << "the repeat is answered";
}

TEST_F(TrackingClient, ADeadServerHoldsAFewRequestsAndTheOtherEventsWaitInTheQueue) {
    Start();
    collector.faults().HoldNext(1000);
    for (int event = 1; event <= 20; ++event) BrightmoorHelper::Track("getDiamond", {event, 1, event});
    const std::vector<std::string> queued = BMBrokenNetworkLog::QueuedEntries();
    // The first 16 events fill the in-flight limit, so 17 to 20 wait and 17 is at the front. No
    // frame has run since tracking, so this split is made inside Track.
    ASSERT_EQ(queued.size(), 20 - BrightmoorHelper::kMostRequestsInFlight);
    EXPECT_NE(queued.front().find(R"("v1":"17",)"), std::string::npos) << queued.front();
}

TEST_F(TrackingClient, MoreThanEightParametersDropTheEventWithTheWarning) {
    Start();
    // Nine values are one too many: the whole event is dropped, not shortened. Eight are accepted,
    // and the last lands in column v8.
    BrightmoorHelper::Track("levelEnd", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(BrightmoorHelper::kTooManyParametersWarning)});
    BrightmoorHelper::Track("levelEnd", {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 1 && Settled(); }));
    EXPECT_EQ(Column("SELECT v8 FROM events"), std::vector<std::string>{"8"});
}

TEST_F(TrackingClient, BeforeInitEventsAreDroppedWithTheWarning) {
    TrackingSeam::Track("levelStart", {1, "Ball_01", 1, "Forest"});
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(BrightmoorHelper::kNotInitialisedWarning)});
    Start();
    // Start() marks the installation as known and so sends nothing itself; a request within this
    // second could only be the early event, which must not have been kept.
    Frames(60);
    EXPECT_TRUE(Settled());
    EXPECT_EQ(collector.log().size(), 0u);
}

TEST_F(TrackingClient, AdvertRecordsCarryTheFailureNameAndTheNetworkKind) {
    Start();
    AdsTrackingSeam::TrackADS("rewardedVideo", 1, 7, ADS_FAILED::NotReady);
    // Changed between the two calls, so the rows show that the network kind is taken when the
    // record is tracked, not when it is posted.
    bridge.platform.wifi = false;
    AdsTrackingSeam::TrackADS("interstitial", 2, 3, ADS_FAILED::None);
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 2; }));
    EXPECT_EQ(
        collector.Rows("SELECT action, v1, v2, v3, v4 FROM events ORDER BY action DESC"),
        (std::vector<std::vector<std::string>>{{"rewardedVideo", "1", "7", "NotReady", "ReachableViaLocalAreaNetwork"},
                                               {"interstitial", "2", "3", "", "ReachableViaCarrierDataNetwork"}}));
    bridge.platform.network = false;
    EXPECT_EQ(BrightmoorHelper::NetworkKind(), "NotReachable");
}

TEST_F(TrackingClient, AFreshInstallationDescribesItselfOnceAndAsksForTheInstallRequest) {
    // The fixture leaves the second endpoint empty. Here it points at the same collector, so the
    // separate install request arrives there as well.
    Configure(Endpoint(), Endpoint());
    Start(Installation::Fresh);
    ASSERT_TRUE(RunUntil(
        [&] { return StoredEvents() == 2 && collector.Rows("SELECT id FROM installs").size() == 1 && Settled(); }));
    // The device model and system name come from the fake bridge.
    EXPECT_EQ(collector.Rows("SELECT action, v1, v2, v3 FROM events WHERE action = 'install'"),
              (std::vector<std::vector<std::string>>{{"install", "Fake Model", "Fake OS 1", "0"}}));
    const auto deviceinfo = collector.Rows("SELECT v4, v6, v7, v8 IS NOT NULL FROM events WHERE action = 'deviceinfo'");
    EXPECT_EQ(deviceinfo, (std::vector<std::vector<std::string>>{{"none", "none", "", "1"}}))
        << "headless: no graphics device and no texture formats";
    EXPECT_EQ(collector.Rows("SELECT app_id, device_id, network, device_name, os_version FROM installs"),
              (std::vector<std::vector<std::string>>{
                  {"1098", "fa4e0000000000000000000000c0ffee", "fake", "Fake Model", "Fake OS 1"}}));
    EXPECT_EQ(prefs.GetInt("_BM_INSTALL"), 1);

    // The next start of the same installation sends neither again.
    runtime.world().DestroyScene(kKeptSceneHandle);
    Frames(1);
    // Fresh means Start() does not set _BM_INSTALL itself, so only the value written by the first
    // run can hold back a second install and deviceinfo.
    Start(Installation::Fresh);
    Frames(60);
    EXPECT_EQ(StoredEvents(), 2u);
    EXPECT_EQ(collector.Rows("SELECT id FROM installs").size(), 1u);
}

TEST_F(TrackingClient, TheQueueOutlivesTheClientAndGoesOutAtTheNextStart) {
    Start();
    bridge.platform.network = false;
    BrightmoorHelper::Track("getDiamond", {5, 1, 5});
    BrightmoorHelper::Track("getDiamond", {6, 1, 11});
    // The client lives in the kept scene; destroying that scene and running a frame ends it, while
    // the preferences survive as they would between two runs.
    runtime.world().DestroyScene(kKeptSceneHandle);
    Frames(1);
    EXPECT_FALSE(BrightmoorHelper::Instance());
    EXPECT_NE(prefs.GetString("BMJsonName"), "") << "saved when the client goes";

    bridge.platform.network = true;
    // The new client has to read the saved queue back; nothing is tracked after this point, so
    // both rows come from the saved text.
    Start();
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 2 && Settled(); }));
    EXPECT_EQ(Column("SELECT v1 FROM events ORDER BY id"), (std::vector<std::string>{"5", "6"}));
}

TEST_F(TrackingClient, AnEventUnansweredWhenTheClientGoesIsKeptForTheNextStart) {
    Start();
    collector.faults().HoldNext(1);
    BrightmoorHelper::Track("login", {});
    // Five frames leave the request unanswered, so when the client goes the event is in flight and
    // not yet in the repeat list. It must be saved all the same.
    Frames(5);
    runtime.world().DestroyScene(kKeptSceneHandle);
    Frames(1);
    const std::string saved = prefs.GetString("BMJsonName");
    EXPECT_NE(saved.find(R"("action":"login")"), std::string::npos) << saved;

    Start();
    ASSERT_TRUE(RunUntil([&] { return StoredEvents() == 1 && Settled(); }));
}

}  // namespace
}  // namespace tw::game::test
