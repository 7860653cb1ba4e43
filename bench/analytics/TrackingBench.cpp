#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/BMBrokenNetworkLog.h"
#include "game/analytics/BrightmoorHelper.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"
#include "tests/unit/collector/RunningCollector.h"

namespace tw::game {
namespace {

/// A loopback port that was free a moment ago and now has nobody listening.
int ClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

double ThreadProcessorMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

enum class Server { NoSending, Holding, ClosedPort };

/// One frame per iteration of a runtime that holds only the tracking client; each
/// frame sends one event (except without sending). Reports the median and the
/// longest frame.
void FrameTimes(benchmark::State& state, Server server) {
    tw::test::FreshGameState fresh;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();
    PlayerPrefs::Attach(&prefs);
    Log::SetSink([](std::string_view, std::string_view) {});
    collector::test::RunningCollector collector;
    collector.faults().HoldNext(1'000'000);
    std::string endpoint;
    if (server == Server::Holding) endpoint = "http://127.0.0.1:" + std::to_string(collector.port());
    if (server == Server::ClosedPort) endpoint = "http://127.0.0.1:" + std::to_string(ClosedPort());
    {
        Runtime runtime;
        BrightmoorHelper::ResetForTests();
        TrackingSettings settings;
        settings.endpoint = endpoint;
        BrightmoorHelper::Configure(settings);
        PlayerPrefs::SetInt("_BM_INSTALL", 1);
        BrightmoorHelper::Init("1098", collector::test::kTestKey);
        runtime.Frame(1.0 / 60.0);

        std::vector<double> frames;
        std::vector<double> processorTimes;
        int event = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double processorStart = ThreadProcessorMicroseconds();
            if (server != Server::NoSending) BrightmoorHelper::Track("getDiamond", {++event, 1, event});
            runtime.Frame(1.0 / 60.0);
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            processorTimes.push_back(ThreadProcessorMicroseconds() - processorStart);
        }
        std::sort(frames.begin(), frames.end());
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["max_us"] = frames.back();
        // A frame's own processor time: a long frame with a short one here waited for
        // the processor (a busy machine), not for the network.
        state.counters["max_cpu_us"] = *std::max_element(processorTimes.begin(), processorTimes.end());
        runtime.world().DestroyScene(kKeptSceneHandle);
    }
    // The held requests are let go when the collector stops.
    BrightmoorHelper::ResetForTests();
    Log::SetSink(nullptr);
    PlayerPrefs::Attach(nullptr);
}

/// A queue of 2000 events kept offline, delivered to a collector on loopback once
/// the network returns, frames run back to back: how many frames and seconds it
/// takes. One origin's requests go one after another, so this is the collector's
/// round trip times 2000 (at 60 frames a second, at most one a frame).
void QueueDrain(benchmark::State& state) {
    tw::test::FreshGameState fresh;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();
    PlayerPrefs::Attach(&prefs);
    Log::SetSink([](std::string_view, std::string_view) {});
    collector::test::RunningCollector collector;
    {
        Runtime runtime;
        BrightmoorHelper::ResetForTests();
        TrackingSettings settings;
        settings.endpoint = "http://127.0.0.1:" + std::to_string(collector.port());
        BrightmoorHelper::Configure(settings);
        PlayerPrefs::SetInt("_BM_INSTALL", 1);
        BrightmoorHelper::Init("1098", collector::test::kTestKey);
        runtime.Frame(1.0 / 60.0);

        double frames = 0;
        double seconds = 0;
        for (auto _ : state) {
            bridge.platform.network = false;
            for (int event = 0; event < static_cast<int>(BMBrokenNetworkLog::SaveMaxNum); ++event)
                BrightmoorHelper::Track("getDiamond", {event, 1, event});
            bridge.platform.network = true;
            const auto start = std::chrono::steady_clock::now();
            while (!BMBrokenNetworkLog::QueuedEntries().empty()) {
                runtime.Frame(1.0 / 60.0);
                ++frames;
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["frames"] = frames / static_cast<double>(state.iterations());
        state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
        runtime.world().DestroyScene(kKeptSceneHandle);
    }
    BrightmoorHelper::ResetForTests();
    Log::SetSink(nullptr);
    PlayerPrefs::Attach(nullptr);
}

BENCHMARK_CAPTURE(FrameTimes, NoSending, Server::NoSending)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameTimes, HeldByADeadServer, Server::Holding)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameTimes, ToAClosedPort, Server::ClosedPort)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueueDrain)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::game

BENCHMARK_MAIN();
