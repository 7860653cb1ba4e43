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
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/play/BallController.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/BallUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/DominoUnit.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/play/KeyUnit.h"
#include "game/play/LevelRest.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"

namespace tw::levels {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPi = 3.14159265358979323846;
/// A level counts as at rest once it has stayed so for this many frames in a row, so
/// a body turning round at the top of a wobble is not taken for one that stopped.
constexpr int kRestFrames = 60;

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

/// Writes the level's dominoes and the ball into a trace after every physics step.
class TraceRecorder final : public RuntimeSystem {
public:
    TraceRecorder(ShotTrace& trace, const GameObject& level, const game::BallUnit& ball)
        : m_trace(trace), m_ball(&ball) {
        trace = ShotTrace{};
        trace.stepSeconds = Time::fixedDeltaTime();
        trace.levelOrigin = level.transform().position();
        for (const game::DominoUnit* domino : level.GetComponentsInChildren<game::DominoUnit>()) {
            m_dominoes.push_back(domino);
            trace.restCentres.push_back(domino->Position());
            trace.heights.push_back(domino->Height());
            trace.countedBySpeed.push_back(domino->IsFallenUnit);
        }
        bool found = false;
        if (const Transform* ground = level.transform().Find("Ground")) {
            for (const BoxCollider* box : ground->gameObject().GetComponentsInChildren<BoxCollider>()) {
                const Transform& where = box->transform();
                const float top = where.position().y + 0.5f * box->size().y * where.lossyScale().y;
                trace.lowestFloorTop = found ? std::min(trace.lowestFloorTop, top) : top;
                found = true;
            }
        }
    }

    void FixedStep(Runtime&) override {
        std::vector<DominoSample>& step = m_trace.dominoes.emplace_back();
        for (const Handle<const game::DominoUnit>& domino : m_dominoes) {
            const game::DominoUnit* unit = domino.Get();
            // A piece gone (the level was replaced) stays where it was last seen.
            const size_t index = step.size();
            if (unit) {
                step.push_back({unit->Position(), unit->TiltDegrees()});
            } else {
                step.push_back(m_trace.dominoes.size() > 1 ? m_trace.dominoes[m_trace.dominoes.size() - 2][index]
                                                           : DominoSample{m_trace.restCentres[index], 0.0f});
            }
        }
        BallSample ball;
        if (const game::BallUnit* unit = m_ball.Get()) {
            ball.centre = unit->transform().position();
            if (const Rigidbody* body = unit->GetComponent<Rigidbody>()) ball.speed = glm::length(body->velocity());
            ball.hasHitPiece = unit->HasHitPiece();
        }
        m_trace.ball.push_back(ball);
    }

private:
    ShotTrace& m_trace;
    std::vector<Handle<const game::DominoUnit>> m_dominoes;
    Handle<const game::BallUnit> m_ball;
};

}  // namespace

ShotVerdict ShotOutcome::verdict() const {
    if (!decided) return ShotVerdict::Undecided;
    if (success) return ShotVerdict::Won;
    return wonAtRest ? ShotVerdict::WrongLoss : ShotVerdict::Lost;
}

const char* DescribeVerdict(ShotVerdict verdict) {
    switch (verdict) {
        case ShotVerdict::Won: return "wins";
        case ShotVerdict::Lost: return "misses";
        case ShotVerdict::Undecided: return "ends without a result within the time limit";
        case ShotVerdict::WrongLoss: return "is announced lost, yet every domino is down once the level is at rest";
    }
    return "";
}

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

float FullPullPixels() {
    return std::max(game::GameSetting::DragFactor(), game::GameSetting::DragThreshold()) + 100.0f;
}

Vector3 ShotDirection(double degrees) {
    const double radians = degrees * kPi / 180.0;
    return {static_cast<float>(std::sin(radians)), 0.0f, static_cast<float>(std::cos(radians))};
}

ShotOutcome SimulateShot(const game::LevelConfig& level, double degrees, const ShotSetup& setup, ShotTrace* trace) {
    ShotSandbox sandbox;
    Screen::SetSize(kShotScreenWidth, kShotScreenHeight);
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
    std::optional<TraceRecorder> recorder;
    if (trace) {
        recorder.emplace(*trace, *manager->m_NowLevel, *ball);
        runtime.AddSystem(*recorder);
    }
    // However the shot ends, the runtime forgets the systems that live on this stack.
    struct Detach {
        Runtime& runtime;
        InputSystem& input;
        std::optional<TraceRecorder>& recorder;
        ~Detach() {
            if (recorder) runtime.RemoveSystem(*recorder);
            runtime.RemoveSystem(input);
        }
    } detach{runtime, input, recorder};
    const Vector3 aim = ShotDirection(degrees);
    const Vector2 towards{aim.x, aim.z};
    const Vector2 onScreen = OnScreen(ball->transform().position());
    if (setup.pointerPull > 0.0f) {
        const Vector2 grab = onScreen - towards * 20.0f;
        const Vector2 finger = onScreen - towards * setup.pointerPull;
        input.QueuePointer(PointerAction::Press, grab);
        runtime.Frame(kFrame);
        input.QueuePointer(PointerAction::Move, grab + (finger - grab) * 0.5f);
        runtime.Frame(kFrame);
        input.QueuePointer(PointerAction::Move, finger);
        runtime.Frame(kFrame);
        input.QueuePointer(PointerAction::Release, finger);
        runtime.Frame(kFrame);
    } else {
        const Vector2 finger = onScreen - towards * FullPullPixels();
        controller->OnBeginDrag(finger);
        controller->OnEndDrag(finger);
    }
    if (!ball->IsShot) {
        throw std::runtime_error("the aiming controller did not launch the ball");
    }

    const double launched = Time::time();
    const int limit = static_cast<int>(std::ceil(setup.timeLimit / kFrame));
    for (int i = 0; i < limit && !result; ++i) runtime.Frame(kFrame);
    outcome.seconds = Time::time() - launched;
    outcome.decided = result.has_value();
    outcome.success = result.value_or(false);
    outcome.wonAtRest = outcome.success;
    if (trace && outcome.success) {
        const int after = static_cast<int>(std::ceil(kTraceAfterResult / kFrame));
        for (int i = 0; i < after; ++i) runtime.Frame(kFrame);
    }
    if (outcome.decided && !outcome.success) {
        // The scene has no windows, so nothing puts a new level over this one: the
        // result comes from the level controller's own event alone.
        const int restLimit = static_cast<int>(std::ceil(setup.restLimit / kFrame));
        int restingFrames = 0;
        for (int i = 0; i < restLimit && restingFrames < kRestFrames; ++i) {
            runtime.Frame(kFrame);
            const GameObject* now = manager->m_NowLevel.Get();
            restingFrames = now && game::LevelRest::IsAtRest(*now) ? restingFrames + 1 : 0;
        }
        outcome.wonAtRest = manager->IsLevelWon();
    }
    return outcome;
}

}  // namespace tw::levels
