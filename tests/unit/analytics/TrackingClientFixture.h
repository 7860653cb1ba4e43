#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/BMBrokenNetworkLog.h"
#include "game/analytics/BrightmoorHelper.h"
#include "platform/desktop/CurlHttpClient.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"
#include "tests/unit/collector/RunningCollector.h"

namespace tw::game::test {

/// The curl client, counting the posts handed to it.
class PostCountingClient final : public platform::HttpClient {
public:
    PostCountingClient(std::unique_ptr<platform::HttpClient> client, std::size_t& posts)
        : m_client(std::move(client)), m_posts(posts) {}

    void Post(std::string url, platform::HttpHeaders headers, std::string body,
              platform::HttpCompletion done) override {
        ++m_posts;
        m_client->Post(std::move(url), std::move(headers), std::move(body), std::move(done));
    }
    void Get(std::string url, platform::HttpHeaders headers, platform::HttpCompletion done) override {
        m_client->Get(std::move(url), std::move(headers), std::move(done));
    }
    void Poll() override { m_client->Poll(); }
    void Drain(std::chrono::milliseconds limit) override { m_client->Drain(limit); }
    std::size_t pendingRequests() const override { return m_client->pendingRequests(); }

private:
    std::unique_ptr<platform::HttpClient> m_client;
    std::size_t& m_posts;
};

/// The tracking client in a headless runtime of its own, with the fake bridge, an
/// in-memory preference store, a wall clock fixed at 2026-12-25T12:00:00Z (plus
/// whatever a test adds) and a collector on a loopback port.
class TrackingClientFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr std::int64_t kStartSeconds = 1798200000;

    collector::test::RunningCollector collector;
    tw::test::FreshGameState freshState;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();
    Runtime runtime;
    std::vector<std::string> warnings;
    /// Seconds the wall clock is moved on beyond the runtime's real time.
    double clockShift = 0.0;
    /// Posts the tracking client started, live or from its queue.
    std::size_t postsStarted = 0;

    TrackingClientFixture() {
        PlayerPrefs::Attach(&prefs);
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level != "debug") warnings.emplace_back(message);
        });
        BrightmoorHelper::ResetForTests();
        BrightmoorHelper::SetHttpClientFactory([this] {
            return std::make_unique<PostCountingClient>(
                std::make_unique<platform::CurlHttpClient>(
                    platform::HttpTimeouts{std::chrono::milliseconds(500), std::chrono::milliseconds(1000)}),
                postsStarted);
        });
        SetClock(kStartSeconds);
        Configure(Endpoint());
    }
    ~TrackingClientFixture() override {
        runtime.world().DestroyScene(kKeptSceneHandle);
        BrightmoorHelper::ResetForTests();
        WallClock::UseSystemClock();
        Log::SetSink(nullptr);
        PlayerPrefs::Attach(nullptr);
    }

    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(collector.port()); }

    void Configure(std::string endpoint, std::string domestic = {}) {
        TrackingSettings settings;
        settings.endpoint = std::move(endpoint);
        settings.domesticEndpoint = std::move(domestic);
        BrightmoorHelper::Configure(std::move(settings));
    }

    void SetClock(std::int64_t unixSeconds) {
        WallClock::Set(
            WallClock::TimePoint(std::chrono::seconds(unixSeconds)),
            [this] { return runtime.clock().realtimeSinceStartup() + clockShift; }, 0);
    }

    /// Starts the client as start-up does; an installation that already sent its
    /// "install" unless told otherwise.
    enum class Installation { Known, Fresh };
    void Start(Installation installation = Installation::Known, const std::string& key = collector::test::kTestKey) {
        if (installation == Installation::Known) PlayerPrefs::SetInt("_BM_INSTALL", 1);
        BrightmoorHelper::Init("1098", key);
        Frames(1);
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime.Frame(kFrame);
    }

    /// Runs frames (real ones: the requests travel) until `done` holds; false if it never does.
    bool RunUntil(const std::function<bool()>& done, int mostFrames = 3000) {
        for (int frame = 0; frame < mostFrames; ++frame) {
            if (done()) return true;
            runtime.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::size_t StoredEvents() const { return collector.Rows("SELECT id FROM events").size(); }
    std::vector<std::string> Column(const std::string& sql) const {
        std::vector<std::string> values;
        for (const auto& row : collector.Rows(sql)) values.push_back(row.at(0));
        return values;
    }
    /// Whether nothing is waiting or in flight any more.
    bool Settled() const {
        return BMBrokenNetworkLog::QueuedEntries().empty() && BMBrokenNetworkLog::RepeatingCount() == 0;
    }
};

}  // namespace tw::game::test
