// Frame rate of the chain demo (500 dominoes, 1024 shadow map, 540 x 960) on
// software OpenGL pinned to two cores, beside a bare instanced-box renderer
// drawing the same boxes, and the time from process start to the first
// presented frame.
//
//   tw_bench_render [--frames N] [--dominoes N] [--cores 0,1]
//
// The program pins itself to the cores (default 0 and 1), sets LP_NUM_THREADS=2,
// LIBGL_ALWAYS_SOFTWARE=1 and SDL_VIDEODRIVER=offscreen, and runs itself again so
// that Mesa starts with them. Every measured frame ends with glFinish: llvmpipe
// would otherwise drop frames it was never made to finish.
#include <epoxy/gl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/render/BaselineBoxes.h"
#include "bench/common/PinnedSoftwareGl.h"
#include "bench/common/Timing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tools/demo/ChainDemo.h"
#include "tools/demo/ChainLayout.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

extern char** environ;

namespace {

using tw::bench::BaselineBoxes;

using tw::bench::Median;
using tw::bench::MonotonicSeconds;

struct Options {
    int frames = 300;
    int dominoes = 500;
    std::string cores = "0,1";
    bool startupProbe = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--frames" && hasValue)
            options.frames = std::atoi(argv[++index]);
        else if (argument == "--dominoes" && hasValue)
            options.dominoes = std::atoi(argv[++index]);
        else if (argument == "--cores" && hasValue)
            options.cores = argv[++index];
        else if (argument == "--startup-probe")
            options.startupProbe = true;
    }
    return options;
}

/// Times the renderer's part of each frame: marks before it and finishes the
/// GPU's work after it (systems run in the order added).
struct RenderStopwatch {
    struct Start final : tw::RuntimeSystem {
        double at = 0.0;
        void Render(tw::Runtime&) override { at = MonotonicSeconds(); }
    };
    struct Stop final : tw::RuntimeSystem {
        Start* start = nullptr;
        std::vector<double>* samples = nullptr;
        void Render(tw::Runtime&) override {
            glFinish();
            if (samples) samples->push_back(MonotonicSeconds() - start->at);
        }
    };
    Start start;
    Stop stop;
};

std::unique_ptr<tw::Renderer> MakeRenderer() {
    tw::RenderSettings settings;
    settings.offscreen = true;
    settings.vsync = false;
    settings.shadowMapSize = 1024;
    tw::Result<std::unique_ptr<tw::Renderer>> renderer = tw::Renderer::Create(settings);
    if (!renderer) std::fprintf(stderr, "renderer: %s\n", renderer.error().c_str());
    return renderer ? std::move(*renderer) : nullptr;
}

/// The child side of the start-up measurement: builds the demo, presents one
/// frame and prints when that happened.
int RunStartupProbe(const Options& options) {
    tw::Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    tw::Runtime runtime;
    tw::PhysicsWorld physics(runtime);
    auto renderer = MakeRenderer();
    if (!renderer) return 1;
    runtime.AddSystem(*renderer);
    tw::BuildChainDemo(runtime.world(), options.dominoes);
    runtime.Frame(1.0 / 60.0);
    glFinish();
    const double presented = MonotonicSeconds();
    std::printf("%.9f\n", presented);
    return renderer->framesPresented() == 1 ? 0 : 1;
}

/// Milliseconds from starting a process of this program to its first frame.
double MeasureStartup(const Options& options) {
    const std::string dominoes = std::to_string(options.dominoes);
    char* arguments[] = {const_cast<char*>("tw_bench_render"), const_cast<char*>("--startup-probe"),
                         const_cast<char*>("--dominoes"), const_cast<char*>(dominoes.c_str()), nullptr};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const double started = MonotonicSeconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed) {
        close(pipeEnds[0]);
        return -1.0;
    }
    char text[64] = {};
    size_t length = 0;
    for (ssize_t got;
         length + 1 < sizeof text && (got = read(pipeEnds[0], text + length, sizeof text - 1 - length)) > 0;) {
        length += static_cast<size_t>(got);
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return (std::strtod(text, nullptr) - started) * 1000.0;
}

std::vector<BaselineBoxes::Box> DominoBoxes(const tw::ChainScenery& scene) {
    std::vector<BaselineBoxes::Box> boxes;
    boxes.reserve(scene.dominoes.size());
    for (tw::GameObject* domino : scene.dominoes) {
        boxes.push_back(
            {domino->transform().localToWorldMatrix(), domino->GetComponent<tw::MeshRenderer>()->material().color()});
    }
    return boxes;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    tw::bench::PinAndRestart(options.cores, argv);
    if (options.startupProbe) return RunStartupProbe(options);

    std::printf("chain demo: %d dominoes, 540x960, 1024 shadow map, cores %s, LP_NUM_THREADS=%s\n", options.dominoes,
                options.cores.c_str(), std::getenv("LP_NUM_THREADS"));

    // Start-up: one run to warm Mesa's shader cache, then the median of five.
    MeasureStartup(options);
    std::vector<double> startups;
    for (int run = 0; run < 5; ++run) startups.push_back(MeasureStartup(options));
    std::printf("start-up to first presented frame (warm shader cache): median %.0f ms (min %.0f, max %.0f)\n",
                Median(startups), *std::min_element(startups.begin(), startups.end()),
                *std::max_element(startups.begin(), startups.end()));

    tw::Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    tw::Runtime runtime;
    tw::PhysicsWorld physics(runtime);
    RenderStopwatch stopwatch;
    std::vector<double> renderSeconds;
    stopwatch.stop.start = &stopwatch.start;
    auto renderer = MakeRenderer();
    if (!renderer) return 1;
    runtime.AddSystem(stopwatch.start);
    runtime.AddSystem(*renderer);
    runtime.AddSystem(stopwatch.stop);
    const tw::ChainScenery scene = tw::BuildChainDemo(runtime.world(), options.dominoes);

    tw::Result<std::unique_ptr<BaselineBoxes>> created = BaselineBoxes::Create(540, 960, 1024);
    if (!created) {
        std::fprintf(stderr, "baseline: %s\n", created.error().c_str());
        return 1;
    }
    std::unique_ptr<BaselineBoxes> baseline = std::move(*created);

    // Side by side: one frame of each in turn, so both see the same machine.
    std::vector<double> baselineSeconds;
    std::vector<double> frameSeconds;
    constexpr int kWarmUp = 30;
    for (int frame = 0; frame < kWarmUp + options.frames; ++frame) {
        const bool measured = frame >= kWarmUp;
        stopwatch.stop.samples = measured ? &renderSeconds : nullptr;
        const double frameStart = MonotonicSeconds();
        runtime.Frame(1.0 / 60.0);
        const double frameEnd = MonotonicSeconds();
        baseline->SetBoxes(DominoBoxes(scene));
        const double baselineStart = MonotonicSeconds();
        baseline->DrawFrame();
        const double baselineEnd = MonotonicSeconds();
        if (measured) {
            frameSeconds.push_back(frameEnd - frameStart);
            baselineSeconds.push_back(baselineEnd - baselineStart);
        }
    }
    const double baselineFps = 1.0 / Median(baselineSeconds);
    const double renderFps = 1.0 / Median(renderSeconds);
    const double frameFps = 1.0 / Median(frameSeconds);
    const tw::RenderStats stats = renderer->stats();
    std::printf("baseline (bare instanced boxes): median %.1f fps\n", baselineFps);
    std::printf("engine renderer:                 median %.1f fps (%.2fx baseline)\n", renderFps,
                renderFps / baselineFps);
    std::printf("engine whole frame (physics too): median %.1f fps (%.2fx baseline)\n", frameFps,
                frameFps / baselineFps);
    std::printf("last frame: %d draw calls, %d instances, %d triangles, %d shadow casters; %d bodies awake\n",
                stats.drawCalls, stats.instances, stats.triangles, stats.shadowCasters,
                physics.statistics().awakeBodies);
    return 0;
}
