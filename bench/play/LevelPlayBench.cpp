// Plays the hand-made level with the most dominoes from the shot to its result,
// headless, as the game runs it: the game scene, the level controller, the aiming
// controller fed by the input system, physics and every piece. Prints the game time
// simulated per second of wall time for each run, and the median.
//
//   tw_bench_play        five runs
//   tw_bench_play 20     twenty runs
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/play/BallUnit.h"
#include "game/play/GameManager.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/progress/LevelSetting.h"

namespace {

using namespace tw;
using namespace tw::game;

constexpr double kFrame = 1.0 / 60.0;
// One minute of game time; a run that reaches it without a result is printed as "none".
constexpr int kFrameLimit = 60 * 60;

// What one play produced. Only the frames from the release of the shot onwards are counted and
// timed.
struct Run {
    bool finished = false;
    bool won = false;
    int frames = 0;
    double wallSeconds = 0.0;
    // 600 frames are 10 game seconds; done in 0.05 wall seconds, they give a rate of 200.
    double simulatedPerWall() const { return frames * kFrame / wallSeconds; }
};

/// The pull that solves a hand-made level: degrees from straight ahead (+z), right positive.
float Solution(const std::string& level) {
    if (level == "Levels/Level_002") return 49.0f;
    if (level == "Levels/Level_004") return 13.0f;
    return 0.0f;
}

// Counts the root itself and all its descendants, so a lone object gives 1.
int ObjectCount(const Transform& root) {
    int count = 1;
    for (const Transform* child : root.children()) count += ObjectCount(*child);
    return count;
}

// Plays the level once in a runtime of its own: start the level, pull back from the ball, release,
// then run frames until the first result or the frame limit.
Run PlayOnce(const LevelConfig& level, float degrees) {
    // A new store for each run, so that preferences saved by one run do not reach the next.
    PrefStore prefs = PrefStore::InMemory();
    PlayerPrefs::Attach(&prefs);
    Run run;
    {
        // The inner scope destroys the runtime and its scene while the preference store is still
        // attached.
        Runtime runtime;
        PhysicsWorld physics{runtime};
        InputSystem input;
        runtime.AddSystem(input);
        BuildPlayScene(runtime.world());
        GameManager& manager = *GameManager::Instance;
        bool over = false;
        // Only the first result decides the outcome; later calls leave run.won alone.
        const Subscription listening = manager.OnLevelOver.Subscribe([&](bool success) {
            if (!over) run.won = success;
            over = true;
        });
        runtime.Frame(kFrame);
        manager.StartLevel(level, ELevelMove::Jump);
        // A third of a second of game time passes before the ball's place on screen is read.
        for (int i = 0; i < 20; ++i) runtime.Frame(kFrame);

        const BallUnit* ball = manager.m_NowLevel->GetComponentInChildren<BallUnit>();
        const Vector3 onScreen = Camera::main()->WorldToScreenPoint(ball->transform().position());
        const float radians = glm::radians(degrees);
        const Vector2 towards{std::sin(radians), std::cos(radians)};
        // The finger pulls away from the shot, like a slingshot. At 49 degrees the direction is
        // about (0.75, 0.66), so the pull ends some 113 pixels left of the ball and 98 below it.
        const Vector2 start = Vector2{onScreen.x, onScreen.y} - towards * 20.0f;
        const Vector2 finger = Vector2{onScreen.x, onScreen.y} - towards * 150.0f;
        // Press and move each get a frame of their own, so the drag is spread over frames as a
        // real one would be.
        input.QueuePointer(PointerAction::Press, start);
        runtime.Frame(kFrame);
        input.QueuePointer(PointerAction::Move, finger);
        runtime.Frame(kFrame);

        // The clock starts after loading and aiming, so neither counts towards the rate.
        const auto begin = std::chrono::steady_clock::now();
        input.QueuePointer(PointerAction::Release, finger);
        while (!over && run.frames < kFrameLimit) {
            runtime.Frame(kFrame);
            ++run.frames;
        }
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        run.finished = over;
        // The input system is declared after the runtime and so is destroyed before it; it is
        // unregistered while both exist.
        runtime.RemoveSystem(input);
    }
    PlayerPrefs::Attach(nullptr);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which becomes one run.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The in-memory store reports every flush as failed; anything else is worth seeing.
    Log::SetSink([](std::string_view level, std::string_view message) {
        // The message is a string view without a guaranteed terminator, hence the explicit length
        // in the format.
        if (level == "error" && message.find("kept in memory only") == std::string_view::npos) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
        }
    });
    Log::SetDiagnosticsEnabled(false);
    Resources::SetRoot(TW_BENCH_ASSETS_DIR);
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterPlayComponents();
    Screen::SetSize(540, 960);
    // Seeded once for the process; nothing in this loop of runs seeds again.
    Random::Seed(1);

    // The largest level: the one with the most objects.
    const LevelConfig* largest = nullptr;
    // Starting below zero lets the first level with a template win, and the strict comparison
    // keeps the earlier level on a tie.
    int most = -1;
    for (const LevelConfig& level : LevelSetting::Instance().levels) {
        const Template* shape = level.LevelObj();
        if (!shape) continue;
        const int count = ObjectCount(shape->root().transform());
        if (count > most) {
            most = count;
            largest = &level;
        }
    }
    if (!largest) {
        std::fprintf(stderr, "no level to play\n");
        return 1;
    }
    const float degrees = Solution(largest->m_LevelObj);

    std::printf("level %s, %d objects, %d runs from the shot to the result\n", largest->m_LevelObj.c_str(), most,
                repeats);
    std::printf("%5s %8s %10s %10s %22s\n", "run", "result", "game s", "wall ms", "game s per wall s");
    std::vector<double> rates;
    for (int i = 0; i < repeats; ++i) {
        const Run run = PlayOnce(*largest, degrees);
        // Unfinished runs are listed too, and their rates enter the median like the others.
        std::printf("%5d %8s %10.2f %10.2f %22.1f\n", i + 1, !run.finished ? "none" : (run.won ? "won" : "lost"),
                    run.frames * kFrame, run.wallSeconds * 1000.0, run.simulatedPerWall());
        rates.push_back(run.simulatedPerWall());
    }
    std::sort(rates.begin(), rates.end());
    // With five runs this is index 2, the middle one; with an even count it is the upper of the
    // two middle rates.
    std::printf("median: %.1f simulated seconds per wall second\n", rates[rates.size() / 2]);
    return 0;
}
