#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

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
#include "game/play/DominoUnit.h"
#include "game/play/GameManager.h"
#include "game/play/GameSetting.h"
#include "game/play/PlayRegistration.h"
#include "game/play/PlayScene.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/TUtility.h"
#include "tests/support/FakeBridge.h"
#include "tests/support/ResetGame.h"

namespace tw::game::test {

/// Level templates written by the tests, one JSON file each, found after the shipped
/// assets. A name always holds the same text within one test program, since
/// templates stay loaded for the process.
class TestLevels {
public:
    static const std::filesystem::path& Folder() {
        // Removed when the test program ends.
        struct Owned {
            std::filesystem::path path =
                std::filesystem::temp_directory_path() / ("tw-play-levels-" + std::to_string(::getpid()));
            ~Owned() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        };
        static const Owned folder;
        return folder.path;
    }
    /// Writes <folder>/PlayTest/<name>.json and returns the resource name.
    static std::string Write(const std::string& name, const std::string& json) {
        const std::filesystem::path file = Folder() / "PlayTest" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        return "PlayTest/" + name;
    }
};

/// Builds the JSON of a level template: a floor, "BallPos", "Domino" with the
/// dominoes given and anything else as extra children.
class LevelJson {
public:
    explicit LevelJson(Vector3 ballPos = {0.0f, 0.0f, -4.0f}) : m_ballPos(ballPos) {}

    /// A static floor box on layer 0 whose top is at y = 0.
    LevelJson& Floor(float width = 12.0f, float length = 80.0f, float centreZ = 30.0f) {
        std::ostringstream out;
        out << R"({"name": "Floor", "layer": 0, "position": [0, -0.25, )" << centreZ << R"(], "scale": [)" << width
            << ", 0.5, " << length << R"(], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
        m_ground.push_back(out.str());
        return *this;
    }
    /// A static box on layer 0 (a wall), `rotationY` degrees about the vertical.
    LevelJson& Wall(const std::string& name, Vector3 centre, Vector3 size, float rotationY = 0.0f) {
        std::ostringstream out;
        out << R"({"name": ")" << name << R"(", "layer": 0, "position": [)" << centre.x << ", " << centre.y << ", "
            << centre.z << R"(], "rotation": [0, )" << rotationY << R"(, 0], "scale": [)" << size.x << ", " << size.y
            << ", " << size.z << R"(], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
        m_ground.push_back(out.str());
        return *this;
    }
    /// A shipped domino standing on the floor at (x, z), turned `yaw` degrees.
    LevelJson& Domino(float x, float z, float yaw = 0.0f) {
        std::ostringstream out;
        out << R"({"template": "Pieces/Domino", "name": "D)" << m_dominoes.size() << R"(", "position": [)" << x
            << ", 0.5, " << z << R"(], "rotation": [0, )" << yaw << ", 0]}";
        m_dominoes.push_back(out.str());
        return *this;
    }
    /// `count` dominoes in a row along +z from (x, z), `spacing` apart.
    LevelJson& Row(float x, float z, int count, float spacing = 0.6f) {
        for (int i = 0; i < count; ++i) Domino(x, z + spacing * static_cast<float>(i));
        return *this;
    }
    LevelJson& Extra(const std::string& json) {
        m_extras.push_back(json);
        return *this;
    }
    /// The catch zone under the floor.
    LevelJson& Finish() { return Extra(R"({"template": "Pieces/Finish", "name": "Finish"})"); }

    std::string Text(const std::string& name) const {
        std::ostringstream out;
        out << R"({"name": ")" << name << R"(", "children": [)";
        out << R"({"name": "Ground", "children": [)" << Join(m_ground) << "]},";
        out << R"({"name": "BallPos", "position": [)" << m_ballPos.x << ", 0, " << m_ballPos.z << "]},";
        out << R"({"name": "Domino", "children": [)" << Join(m_dominoes) << "]}";
        for (const std::string& extra : m_extras) out << "," << extra;
        out << "]}";
        return out.str();
    }

private:
    static std::string Join(const std::vector<std::string>& parts) {
        std::string joined;
        for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
        return joined;
    }
    Vector3 m_ballPos;
    std::vector<std::string> m_ground;
    std::vector<std::string> m_dominoes;
    std::vector<std::string> m_extras;
};

/// The game scene as the game builds it, headless: physics, input, the shipped
/// assets and every play component. Sounds and vibrations are recorded instead of
/// played, and every level event is kept.
class GameManagerTestScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    tw::test::FreshGameState freshState;
    tw::test::FakeBridge bridge;
    PrefStore prefs = PrefStore::InMemory();
    Runtime runtime;
    PhysicsWorld physics{runtime};
    InputSystem input;
    GameManager* manager = nullptr;
    BallController* controller = nullptr;
    std::vector<std::string> sounds;
    std::vector<int>& vibrations = bridge.platform.impacts;
    std::vector<Subscription> listening;
    std::vector<std::string> starts;   ///< level object names, one per OnLevelStart
    std::vector<std::string> settled;  ///< one per OnLevelStartMotionOver
    std::vector<bool> results;         ///< one per OnLevelOver
    std::vector<double> resultTimes;   ///< game time of each result
    std::vector<std::string> logged;   ///< warnings and errors, kept off the test output

    GameManagerTestScene() {
        // An in-memory store reports every flush as failed; keep such lines for the test.
        Log::SetSink([this](std::string_view level, std::string_view message) {
            logged.push_back(std::string(level) + ": " + std::string(message));
        });
        PlayerPrefs::Attach(&prefs);
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        Resources::SetFallbackRoots({TestLevels::Folder().string()});
        static const bool registered = [] {
            RegisterPhysicsComponents();
            RegisterRenderComponents();
            RegisterPlayComponents();
            return true;
        }();
        (void)registered;
        Screen::SetSize(540, 960);
        Random::Seed(5);
        GameManager::SetSoundPlayer([this](std::string_view key) { sounds.emplace_back(key); });
        runtime.AddSystem(input);

        BuildPlayScene(runtime.world());
        manager = GameManager::Instance;
        controller = BallController::Instance;
        listening.push_back(
            manager->OnLevelStart.Subscribe([this](GameObject& level) { starts.push_back(level.name()); }));
        listening.push_back(
            manager->OnLevelStartMotionOver.Subscribe([this](GameObject& level) { settled.push_back(level.name()); }));
        listening.push_back(manager->OnLevelOver.Subscribe([this](bool success) {
            results.push_back(success);
            resultTimes.push_back(Time::time());
        }));
        // The controller's first run starts the furthest shipped level.
        Frames(1);
        starts.clear();
        settled.clear();
    }
    ~GameManagerTestScene() override {
        GameManager::SetSoundPlayer(nullptr);
        Time::SetTimeScale(1.0f);
        runtime.RemoveSystem(input);
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    /// Runs frames until `done` holds (checked after each); false when it never did.
    bool FramesUntil(int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit; ++i) {
            runtime.Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    static int Count(const std::vector<std::string>& list, std::string_view value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }
    static LevelConfig Config(int index, const std::string& levelObj, bool bonus = false) {
        LevelConfig config;
        config.Index = index;
        config.m_LevelObj = levelObj;
        config.IsBonusLevel = bonus;
        config.m_ThemeColor = {0.3f, 0.66f, 1.0f, 1.0f};
        return config;
    }
    /// Starts `config` with the camera put there at once, and lets its objects wake.
    void Start(const LevelConfig& config) {
        manager->StartLevel(config, ELevelMove::Jump);
        Frames(1);
        starts.clear();
        settled.clear();
        results.clear();
        resultTimes.clear();
    }
    /// A point given relative to the current level's origin, in the world.
    Vector3 InLevel(const Vector3& local) const { return Level().transform().position() + local; }

    GameObject& Level() const { return *manager->m_NowLevel; }
    BallUnit& Ball() const { return *Level().GetComponentInChildren<BallUnit>(); }
    std::vector<DominoUnit*> Dominoes() const {
        return Level().transform().Find("Domino")->gameObject().GetComponentsInChildren<DominoUnit>();
    }
    int DownCount() const {
        int down = 0;
        for (const DominoUnit* domino : Dominoes()) down += domino->IsDown() ? 1 : 0;
        return down;
    }
    Vector2 BallOnScreen() const {
        const Vector3 screen = Camera::main()->WorldToScreenPoint(Ball().transform().position());
        return {screen.x, screen.y};
    }

    /// Pulls from the ball opposite to `direction` (world, horizontal) by `pixels`
    /// through the input system, as a finger would, and lets go there.
    void Pull(const Vector3& direction, float pixels = 150.0f) {
        const Vector2 ball = BallOnScreen();
        const Vector2 towards = glm::normalize(Vector2{direction.x, direction.z});
        const Vector2 finger = ball - towards * pixels;
        input.QueuePointer(PointerAction::Press, ball - towards * 20.0f);
        Frames(1);
        input.QueuePointer(PointerAction::Move, Lerp3(ball - towards * 20.0f, finger, 0.5f));
        Frames(1);
        input.QueuePointer(PointerAction::Move, finger);
        Frames(1);
    }
    void Release() {
        input.QueuePointer(PointerAction::Release, input.pointerPosition());
        Frames(1);
    }
    void Shoot(const Vector3& direction) {
        Pull(direction);
        Release();
    }

private:
    static Vector2 Lerp3(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
};

}  // namespace tw::game::test
