// The interface's cost over the game scene: a screen of 200 widgets (100 sliced
// panels, 100 labels of six digits: 600 glyphs, ten of them counting every frame)
// over the chain demo at 720 x 1280 on software OpenGL pinned to two cores.
//
//   tw_bench_ui [--frames N] [--cores 0,1] [--panels sliced|flat|none] [--labels outlined|plain|none]
//               [--screen grid|window|menu]
//
// The panel and label switches take parts of the grid away or make them simpler,
// to tell what the software rasteriser spends its time on. `--screen window` draws
// the game's test window (assets/UI/TestWindow.json) instead, its score counting
// every frame; `--screen menu` the game's main menu, opened by the window manager
// on its root as the game does, its diamond count changing every frame.
//
// Reports the main thread's time per frame to build and submit the interface (the
// overlay's CPU time, before the GPU's work is finished; on the wall clock and as the
// thread's own CPU time, which a busy machine disturbs less), and the frame rate of the
// scene with and without the interface, frames of each in turn, every frame ending
// with glFinish as bench/render does.
#include <epoxy/gl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/common/PinnedSoftwareGl.h"
#include "bench/common/Timing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "game/play/SceneryRegistration.h"
#include "game/ui/EUIName.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"
#include "game/ui/WindowRoot.h"
#include "engine/ui/UiResources.h"
#include "engine/uidraw/UiOverlay.h"
#include "tools/demo/ChainDemo.h"

namespace {

using tw::bench::Median;
using tw::bench::MonotonicSeconds;

struct Options {
    int frames = 200;
    std::string cores = "0,1";
    std::string panels = "sliced";
    std::string labels = "outlined";
    std::string screen = "grid";
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index + 1 < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--frames") options.frames = std::atoi(argv[++index]);
        if (argument == "--cores") options.cores = argv[++index];
        if (argument == "--panels") options.panels = argv[++index];
        if (argument == "--labels") options.labels = argv[++index];
        if (argument == "--screen") options.screen = argv[++index];
    }
    return options;
}

/// The main thread's own CPU time: unlike the clock on the wall, it leaves out the
/// stretches when other processes of a busy machine had the core.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Marks the time when the renderer reaches it among its overlays.
struct OverlayMark final : tw::RenderOverlay {
    double at = 0.0;
    double cpuAt = 0.0;
    void DrawOverlay(int, int) override {
        at = MonotonicSeconds();
        cpuAt = ThreadCpuSeconds();
    }
};

/// The 10 x 20 grid of panels, each with a six-digit label.
std::vector<tw::Text*> BuildScreen(tw::World& world, const Options& options) {
    tw::GameObject& root = world.CreateObject("Screen");
    root.AddComponent<tw::Canvas>();
    root.AddComponent<tw::CanvasScaler>();
    root.AddComponent<tw::RectTransform>();
    std::vector<tw::Text*> labels;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 5; ++column) {
            tw::GameObject& panel = world.CreateObject("Panel", &root.transform());
            auto& rect = panel.AddComponent<tw::RectTransform>();
            rect.SetSizeDelta({200, 84});
            rect.SetAnchoredPosition({(column - 2) * 210.0f, (row - 9.5f) * 92.0f});
            auto& image = panel.AddComponent<tw::Image>();
            if (options.panels == "sliced") {
                image.SetPicture("UI/Panel");
                image.SetType(tw::Image::Type::Sliced);
                image.SetBorder({48, 48, 48, 48});
                image.SetBorderScale(0.5f);
            }
            image.SetColor({0.85f, 0.9f, 1.0f, options.panels == "none" ? 0.0f : 0.9f});
            tw::GameObject& label = world.CreateObject("Label", &panel.transform());
            label.AddComponent<tw::RectTransform>().SetSizeDelta({190, 76});
            auto& text = label.AddComponent<tw::Text>();
            text.SetFontSize(44);
            text.SetTabularDigits(true);
            if (options.labels == "outlined") text.SetOutline({0.15f, 0.1f, 0.3f, 0.8f}, 3);
            if (options.labels == "none") text.SetColor({1, 1, 1, 0});
            text.SetText(std::to_string(100000 + row * 5 + column));
            labels.push_back(&text);
        }
    }
    return labels;
}

/// The test window; its score is the label that changes.
std::vector<tw::Text*> BuildWindow(tw::World& world) {
    tw::RegisterUiComponents();
    tw::Result<const tw::Template*> window = tw::Resources::TryLoadTemplate("UI/TestWindow");
    if (!window) {
        std::fprintf(stderr, "test window: %s\n", window.error().c_str());
        std::exit(1);
    }
    tw::GameObject& root = world.Instantiate((*window)->root());
    return {root.transform().Find("Score")->gameObject().GetComponent<tw::Text>()};
}

/// The main menu on the window root, as the game opens it after loading; the
/// diamond counter's number is the label that changes.
std::vector<tw::Text*> BuildMenu(tw::Runtime& runtime) {
    static tw::PrefStore prefs = tw::PrefStore::InMemory();
    tw::PlayerPrefs::Attach(&prefs);
    tw::RegisterRenderComponents();
    tw::RegisterAudioComponents();
    tw::RegisterUiComponents();
    tw::game::RegisterSceneryComponents();
    tw::game::RegisterWindowComponents();
    if (!tw::game::CreateWindowRoot(runtime.world()) ||
        !tw::game::UIManager::Instance->OpenWindow(tw::game::EUIName::MainMenu)) {
        std::fprintf(stderr, "main menu: the window root or the menu could not be made\n");
        std::exit(1);
    }
    for (int frame = 0; frame < 3; ++frame) runtime.Frame(1.0 / 60.0);
    tw::game::PlayerInfoItem* counter = runtime.world().FindObjectOfType<tw::game::PlayerInfoItem>();
    if (!counter || !counter->Label_Coin) {
        std::fprintf(stderr, "main menu: no diamond counter\n");
        std::exit(1);
    }
    return {counter->Label_Coin.Get()};
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    tw::bench::PinAndRestart(options.cores, argv);
    if (options.screen == "menu") {
        std::printf("main menu over the chain demo: 720x1280, cores %s, LP_NUM_THREADS=%s\n", options.cores.c_str(),
                    std::getenv("LP_NUM_THREADS"));
    } else if (options.screen == "window") {
        std::printf("test window over the chain demo: 720x1280, cores %s, LP_NUM_THREADS=%s\n", options.cores.c_str(),
                    std::getenv("LP_NUM_THREADS"));
    } else {
        std::printf(
            "interface over the chain demo: 720x1280, 200 widgets, 600 glyphs, cores %s, LP_NUM_THREADS=%s, "
            "panels %s, labels %s\n",
            options.cores.c_str(), std::getenv("LP_NUM_THREADS"), options.panels.c_str(), options.labels.c_str());
    }

    tw::Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    tw::Resources::SetFallbackRoots({TW_BENCH_GENERATED_ASSETS_DIR});
    tw::Runtime runtime;
    tw::PhysicsWorld physics(runtime);
    tw::RenderSettings settings;
    settings.offscreen = true;
    settings.vsync = false;
    settings.width = 720;
    settings.height = 1280;
    tw::Result<std::unique_ptr<tw::Renderer>> created = tw::Renderer::Create(settings);
    if (!created) {
        std::fprintf(stderr, "renderer: %s\n", created.error().c_str());
        return 1;
    }
    tw::Renderer& renderer = **created;
    runtime.AddSystem(renderer);
    tw::BuildChainDemo(runtime.world(), 200);
    const std::vector<tw::Text*> labels = options.screen == "menu"     ? BuildMenu(runtime)
                                          : options.screen == "window" ? BuildWindow(runtime.world())
                                                                       : BuildScreen(runtime.world(), options);

    // The overlays run in the order added: a mark, the interface, a mark.
    OverlayMark before;
    renderer.AddOverlay(before);
    tw::UiOverlay interface(renderer, runtime);
    OverlayMark after;
    renderer.AddOverlay(after);

    std::vector<double> interfaceSeconds;
    std::vector<double> interfaceCpuSeconds;
    std::vector<double> withSeconds;
    std::vector<double> withoutSeconds;
    std::vector<int> rebuilt;
    // The same screen built again by a builder of its own, to tell building (ui, no
    // GL) apart from submitting it.
    tw::UiResources buildOnlyResources;
    tw::UiDrawListBuilder buildOnly(buildOnlyResources);
    std::vector<double> buildSeconds;
    std::vector<double> buildCpuSeconds;
    const tw::ScreenSize screen{{720.0f, 1280.0f}, {720.0f, 1280.0f}};
    buildOnly.Build(runtime.world(), screen);
    constexpr int kWarmUp = 20;
    for (int frame = 0; frame < kWarmUp + 2 * options.frames; ++frame) {
        const bool shown = frame % 2 == 0;
        if (shown) {
            renderer.RemoveOverlay(after);
            renderer.AddOverlay(interface);
            renderer.AddOverlay(after);
            // Ten labels count on, as scores and timers do.
            const size_t counting = std::min<size_t>(10, labels.size());
            for (size_t label = 0; label < counting; ++label) {
                labels[(static_cast<size_t>(frame) * counting + label) % labels.size()]->SetText(
                    std::to_string(200000 + frame));
            }
        } else {
            renderer.RemoveOverlay(interface);
        }
        const double start = MonotonicSeconds();
        runtime.Frame(1.0 / 60.0);
        glFinish();
        const double seconds = MonotonicSeconds() - start;
        if (frame < kWarmUp) continue;
        if (shown) {
            withSeconds.push_back(seconds);
            interfaceSeconds.push_back(after.at - before.at);
            interfaceCpuSeconds.push_back(after.cpuAt - before.cpuAt);
            rebuilt.push_back(interface.builder().rebuiltCount());
            const double buildStart = MonotonicSeconds();
            const double buildCpuStart = ThreadCpuSeconds();
            buildOnly.Build(runtime.world(), screen);
            buildCpuSeconds.push_back(ThreadCpuSeconds() - buildCpuStart);
            buildSeconds.push_back(MonotonicSeconds() - buildStart);
        } else {
            withoutSeconds.push_back(seconds);
        }
    }
    const double withFps = 1.0 / Median(withSeconds);
    const double withoutFps = 1.0 / Median(withoutSeconds);
    std::printf("interface build and submit (main thread): median %.3f ms, max %.3f ms (%d widgets rebuilt a frame)\n",
                Median(interfaceSeconds) * 1000.0,
                *std::max_element(interfaceSeconds.begin(), interfaceSeconds.end()) * 1000.0, rebuilt.back());
    std::printf("  of which building (ui, no GL): median %.3f ms\n", Median(buildSeconds) * 1000.0);
    std::printf("  as the main thread's CPU time: median %.3f ms, building %.3f ms\n",
                Median(interfaceCpuSeconds) * 1000.0, Median(buildCpuSeconds) * 1000.0);
    std::printf("scene without interface: median %.1f fps\n", withoutFps);
    std::printf("scene with interface:    median %.1f fps (%.3fx)\n", withFps, withFps / withoutFps);
    std::printf("last frame: %d interface draw calls, %zu vertices\n", interface.drawCalls(),
                interface.builder().frame().vertices.size());
    return 0;
}
