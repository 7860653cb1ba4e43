#include "tools/levels/ShotSimulator.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/play/BallController.h"
#include "game/play/BallUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/DominoUnit.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/play/KeyUnit.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"

namespace tw::levels {

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// The portrait window the game opens; the pull is measured on it.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr double kPi = 3.14159265358979323846;

/// Quiet hooks for the duration of one shot, undone however it ends. Haptics need
/// nothing: the tool installs no platform, so the bridge's offline stand-in feels none.
class ShotSandbox {
public:
    ShotSandbox() {
        PlayerPrefs::Attach(&m_prefs);
        game::GameManager::SetSoundPlayer([](std::string_view) {});
    }
    ~ShotSandbox() {
        game::GameManager::SetSoundPlayer(nullptr);
        PlayerPrefs::Attach(nullptr);
    }
    ShotSandbox(const ShotSandbox&) = delete;
    ShotSandbox& operator=(const ShotSandbox&) = delete;

private:
    PrefStore m_prefs = PrefStore::InMemory();
};

Vector2 OnScreen(const Vector3& world) {
    const Camera* camera = Camera::main();
    if (!camera) return Vector2{0.0f};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace

void PrepareShots(const std::string& assetsDir) {
    static const bool registered = [] {
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterAudioComponents();
        game::RegisterPlayComponents();
        return true;
    }();
    (void)registered;
    Resources::SetRoot(assetsDir);
    // Every shot would log the same in-memory store warnings; the result is what counts.
    Log::SetSink([](std::string_view, std::string_view) {});
}

Vector3 ShotDirection(double degrees) {
    const double radians = degrees * kPi / 180.0;
    return {static_cast<float>(std::sin(radians)), 0.0f, static_cast<float>(std::cos(radians))};
}

ShotOutcome SimulateShot(const game::LevelConfig& level, double degrees, const ShotSetup& setup) {
    ShotSandbox sandbox;
    Screen::SetSize(kScreenWidth, kScreenHeight);
    Random::Seed(setup.seed);

    Runtime runtime;
    Time::SetTimeScale(1.0f);
    PhysicsWorld physics{runtime};
    InputSystem input;
    runtime.AddSystem(input);
    game::BuildPlayScene(runtime.world());
    game::GameManager* manager = game::GameManager::Instance;
    game::BallController* controller = game::BallController::Instance;
    ShotOutcome outcome;
    if (!manager || !controller) {
        runtime.RemoveSystem(input);
        return outcome;
    }

    std::optional<bool> result;
    const Subscription listening = manager->OnLevelOver.Subscribe([&result](bool success) {
        if (!result) result = success;
    });
    // The controller's first run starts the furthest level; then the one asked for.
    runtime.Frame(kFrame);
    manager->StartLevel(level, game::ELevelMove::Jump);
    const auto pickups = [manager] {
        const GameObject* now = manager->m_NowLevel.Get();
        return now ? now->GetComponentsInChildren<game::DiamondUnit>().size() +
                         now->GetComponentsInChildren<game::KeyUnit>().size()
                   : 0;
    };
    const size_t laidOut = pickups();
    const auto dominoes = [manager] {
        std::vector<Vector3> positions;
        if (const GameObject* now = manager->m_NowLevel.Get()) {
            for (const game::DominoUnit* domino : now->GetComponentsInChildren<game::DominoUnit>()) {
                positions.push_back(domino->transform().position());
            }
        }
        return positions;
    };
    const std::vector<Vector3> placed = dominoes();
    for (int i = 0; i < 1 + setup.settleFrames; ++i) runtime.Frame(kFrame);
    outcome.pickupsTakenBeforeShot = static_cast<int>(laidOut - pickups());
    const std::vector<Vector3> settled = dominoes();
    for (size_t i = 0; i < placed.size() && i < settled.size(); ++i) {
        // A millimetre is settling onto the floor; more is a piece pushed by another.
        if (glm::length(settled[i] - placed[i]) > 0.01f) ++outcome.piecesMovedBeforeShot;
    }
    result.reset();

    // A pull from the ball opposite to the aim, long enough for the full aiming line
    // and past the release threshold. The controller turns the on-screen pull into
    // the launch direction and predicts the first bounce exactly as in play.
    const game::BallUnit* ball =
        manager->m_NowLevel ? manager->m_NowLevel->GetComponentInChildren<game::BallUnit>() : nullptr;
    if (!ball) {
        runtime.RemoveSystem(input);
        return outcome;
    }
    const Vector3 aim = ShotDirection(degrees);
    const float pull = std::max(game::GameSetting::DragFactor(), game::GameSetting::DragThreshold()) + 100.0f;
    const Vector2 finger = OnScreen(ball->transform().position()) - Vector2{aim.x, aim.z} * pull;
    controller->OnBeginDrag(finger);
    controller->OnEndDrag(finger);
    if (!ball->IsShot) {
        runtime.RemoveSystem(input);
        throw std::runtime_error("the aiming controller did not launch the ball");
    }

    const double launched = Time::time();
    const int limit = static_cast<int>(std::ceil(setup.timeLimit / kFrame));
    for (int i = 0; i < limit && !result; ++i) runtime.Frame(kFrame);
    outcome.seconds = Time::time() - launched;
    outcome.decided = result.has_value();
    outcome.success = result.value_or(false);
    runtime.RemoveSystem(input);
    return outcome;
}

}  // namespace tw::levels
