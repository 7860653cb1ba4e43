/*
 * Runs a game from start to exit code. Prepare opens the saved data, sets the asset folders and
 * builds the runtime with its systems; the caller's set-up follows, then the first scene is loaded
 * and frames run until the game quits or the frame limit is reached. Finish then writes what the
 * options ask for. The systems share one runtime and one input system, so the order in which they
 * are built and torn down matters.
 */
#include "engine/host/Host.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/device/Screen.h"
#include "engine/host/HostVideo.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/UiComponents.h"

namespace tw {

namespace {
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

std::vector<DumpedPref> DumpPrefs(const PrefStore& store) {
    std::vector<DumpedPref> dumped;
    for (const PrefEntry& entry : store.Entries()) {
        DumpedPref pref{entry.key, 0};
        // The stored value is a variant, so the visitor copies whichever type it holds.
        std::visit([&](const auto& value) { pref.value = value; }, entry.value);
        dumped.push_back(std::move(pref));
    }
    return dumped;
}
}  // namespace

// Starts with a store in memory, which stays in use if no data folder can be found.
Host::Host(HostOptions options) : m_options(std::move(options)), m_prefs(PrefStore::InMemory()) {}

Host::~Host() {
    // The game's objects go before the systems they may still call from OnDestroy.
    if (m_runtime) m_runtime->world().DestroyScene(kKeptSceneHandle);
    // The world's own destructor runs no hooks, so destroying the scenes here is what gives their
    // components OnDisable and OnDestroy.
    if (m_runtime) m_runtime->world().DestroyScene(m_runtime->scenes().activeScene().handle);
    m_video.reset();
    m_audio.reset();
    m_physics.reset();
    m_runtime.reset();
    // PlayerPrefs was given the address of m_prefs, which is about to go with this host.
    PlayerPrefs::Attach(nullptr);
}

// Stops at the first error that prevents a run. A missing data folder is only a warning, because
// the game can play without saving.
Result<void> Host::Prepare() {
    Log::SetDiagnosticsEnabled(m_options.verbose);

    Result<std::filesystem::path> folder = ResolveDataFolder(m_options.dataDir);
    if (folder) {
        m_dataFolder = *folder;
        PrefStoreOpenResult opened = PrefStore::Open(m_dataFolder);
        if (opened.message) Log::Warning(*opened.message);
        m_prefs = std::move(opened.store);
    } else {
        Log::Warning(folder.error() + "; saved data will last only until the game ends");
    }

    PlayerPrefs::Attach(&m_prefs);

    if (m_options.assetFolders.empty()) return Error{"no asset folder; pass --assets DIR"};
    // The first folder is the main root and the remaining ones are fallbacks, in the order given.
    Resources::SetRoot(m_options.assetFolders.front().string());
    AudioClips::SetRoot(m_options.assetFolders.front());
    const std::vector<std::filesystem::path> fallbacks(m_options.assetFolders.begin() + 1,
                                                       m_options.assetFolders.end());
    Resources::SetFallbackRoots(std::vector<std::string>(fallbacks.begin(), fallbacks.end()));
    AudioClips::SetFallbackRoots(fallbacks);
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterUiComponents();

    // A given seed makes the random sequence repeatable; otherwise each run draws a new one.
    Random::Seed(m_options.seed ? *m_options.seed : std::random_device{}());
    Screen::SetSize(m_options.width, m_options.height);

    m_runtime = std::make_unique<Runtime>();
    m_input = std::make_unique<InputSystem>();
    if (m_options.now) {
        const auto parsed = WallClock::ParseIso8601(*m_options.now);
        // The clock reads the runtime's elapsed time through this pointer, so the runtime has to
        // exist before the clock is fixed.
        Runtime* runtime = m_runtime.get();
        WallClock::Set(
            parsed->instant, [runtime] { return runtime->clock().realtimeSinceStartup(); }, parsed->offsetMinutes);
    }
    if (m_options.script) {
        Result<Script> script = Script::Load(*m_options.script);
        if (!script) return Error{script.error()};
        m_script = std::make_unique<ScriptRunner>(std::move(*script), *m_input);
        m_runtime->AddSystem(*m_script);
    }
    m_runtime->AddSystem(*m_input);
    m_interface = std::make_unique<InterfaceInput>(m_runtime->world(), *m_input);
    m_runtime->AddSystem(*m_interface);
    if (m_script) {
        InterfaceInput* interface = m_interface.get();
        // The runner is created before the interface, so it receives its way of tapping widgets
        // only now.
        m_script->SetWidgetTapper([interface](std::string_view path) { return interface->Tap(path); });
    }
    m_physics = std::make_unique<PhysicsWorld>(*m_runtime);
    // A headless run opens no sound device; sources still play, timed, into SDL's dummy driver.
    if (m_options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    m_audio = std::make_unique<AudioSystem>();
    m_runtime->AddSystem(*m_audio);

    if (!m_options.headless) {
        Result<std::unique_ptr<HostVideo>> video = HostVideo::Create(m_options, m_dataFolder, *m_runtime, *m_input);
        if (!video) return Error{video.error()};
        m_video = std::move(*video);
        if (m_script) {
            HostVideo* window = m_video.get();
            // Only a run with a window can take screenshots for a script, since the picture comes
            // from the video object.
            m_script->SetScreenshotTaker([window](const std::string& file) { return window->WriteScreenshot(file); });
        }
    }
    return {};
}

// The game's set-up runs after Prepare, so it can use every system, and before the scene check, so
// it can register its scenes.
int Host::Run(const SetUp& setUpGame) {
    Result<void> ready = Prepare();
    if (ready) ready = setUpGame(*this);
    if (!ready) {
        std::fprintf(stderr, "tumblewick: %s\n", ready.error().c_str());
        return 1;
    }
    if (m_runtime->scenes().sceneCount() == 0 || !m_runtime->scenes().LoadSceneNow(0)) {
        std::fprintf(stderr, "tumblewick: the game has no start-up scene\n");
        return 1;
    }
    RunFrames();
    return Finish();
}

void Host::RunFrames() {
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    uint64_t frame = 0;
    // With a limit of 3, frames 0, 1 and 2 run; a limit of 0 runs none. Without a limit only a
    // quit request ends the loop.
    while (!m_runtime->quitRequested() && (!m_options.frames || frame < *m_options.frames)) {
        // Headless runs keep this fixed step and never sleep, so they go as fast as the machine
        // allows.
        double seconds = kHeadlessFrameSeconds;
        if (m_video) {
            m_video->PumpEvents();
            const auto now = SteadyClock::now();
            seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            // A scripted or screenshot run keeps the fixed frame time, so it repeats exactly.
            if (m_script || m_options.screenshot || frame == 0) seconds = kHeadlessFrameSeconds;
        }
        m_runtime->Frame(seconds);
        ++frame;
        if (m_video) {
            m_video->HandleHotKeys(m_dataFolder);
            if (!m_video->pacedByDisplay() && !m_options.screenshot) {
                // Counted from the start of this frame, so the work already done shortens the
                // sleep: at 50 frames a second, 8 ms of work leaves about 12 ms. A rate of zero or
                // less is treated as 1, which avoids dividing by zero.
                const auto target =
                    last + std::chrono::duration<double>(1.0 / std::max(1, m_runtime->targetFrameRate()));
                std::this_thread::sleep_until(target);
            }
        }
    }
}

// Each step runs even if an earlier one failed. A failure sets the status to 1 only while it is
// still 0, so an exit code chosen by the game is kept.
int Host::Finish() {
    int status = m_runtime->exitCode();
    if (m_options.screenshot) {
        const Result<void> written = m_video ? m_video->WriteScreenshot(*m_options.screenshot)
                                             : Error{"--screenshot needs a renderer; drop --headless"};
        if (!written) {
            std::fprintf(stderr, "tumblewick: %s\n", written.error().c_str());
            status = status ? status : 1;
        }
    }
    if (const Result<void> saved = m_prefs.Save(); !saved) {
        std::fprintf(stderr, "tumblewick: saving failed: %s\n", saved.error().c_str());
        status = status ? status : 1;
    }
    if (m_options.dumpState) {
        const Scene& scene = m_runtime->scenes().activeScene();
        // The preferences come from the store in memory, so the dump shows them even when saving
        // failed.
        const std::string json = DumpStateJson(m_runtime->world(), DumpPrefs(m_prefs), scene.buildIndex, scene.name,
                                               m_runtime->clock().frameCount(), m_runtime->clock().time());
        if (const Result<void> written = WriteFileAtomically(*m_options.dumpState, json); !written) {
            std::fprintf(stderr, "tumblewick: %s\n", written.error().c_str());
            status = status ? status : 1;
        }
    }
    // A failed script makes the run fail even if the game itself ended normally.
    if (m_script && !m_script->failure().empty()) status = status ? status : 1;
    return status;
}

}  // namespace tw
