/*
 * Holds one process-wide copy of the game settings and serves single values from it. The static
 * getters go through Instance, which loads the asset on the first call and again whenever the
 * resources' root differs from the one the copy was made under. Read fills a GameSetting from a
 * property reader, field by field, and then checks the two values that have limits. A failed load
 * puts the built-in defaults in place, so callers get a full set of values either way.
 */
#include "game/play/GameSetting.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

// The reference stays valid while the program runs, but a reload assigns new values into the same
// object, so a caller that keeps the reference sees them change.
const GameSetting& GameSetting::Instance() {
    // Play reads these numbers for every piece on every physics step, so a copy is
    // kept here instead of asking the resources (which look at the disk) each time.
    // Pointing the resources at another assets folder loads the asset afresh.
    static std::optional<GameSetting> held;
    static std::string heldRoot;
    // The root is compared on every call. With the copy made under root A, calls return it
    // untouched until root() gives B, and the next call then loads once.
    if (!held || heldRoot != Resources::root()) {
        const Result<const GameSetting*> loaded = Resources::TryLoadConfig<GameSetting>(kResourceName);
        if (loaded) {
            // The first star opens the result and the second follows the pointer, so the settings
            // are copied and do not depend on how long the resources keep the asset.
            held = **loaded;
        } else {
            Log::Error(loaded.error() + "; the built-in game settings stand in");
            held = GameSetting();
        }
        // Recorded after a failure too; otherwise an asset that cannot be loaded would be tried
        // and logged again on every getter call.
        heldRoot = Resources::root();
    }
    return *held;
}

const std::string& GameSetting::TransparentShader() { return Instance().m_TransparentShader; }
float GameSetting::CameraSpeed() { return Instance().m_CameraSpeed; }
float GameSetting::CameraThreshold() { return Instance().m_CameraThreshold; }
float GameSetting::CameraShakeDuration() { return Instance().m_CameraShakeDuration; }
float GameSetting::CameraShakeAmount() { return Instance().m_CameraShakeAmount; }
float GameSetting::CameraShakeFactor() { return Instance().m_CameraShakeFactor; }
float GameSetting::BallSpeed() { return Instance().m_BallSpeed; }
float GameSetting::BallRotateFactor() { return Instance().m_BallRotateFactor; }
float GameSetting::LineMaxLength() { return Instance().m_LineMaxLength; }
float GameSetting::DragFactor() { return Instance().m_DragFactor; }
float GameSetting::DragThreshold() { return Instance().m_DragThreshold; }
float GameSetting::TweenColorDuration() { return Instance().m_TweenColorDuration; }
float GameSetting::AngleThreshold() { return Instance().m_AngleThreshold; }
float GameSetting::FallenThreshold() { return Instance().m_FallenThreshold; }
int GameSetting::MaxDominoSound() { return Instance().m_MaxDominoSound; }
float GameSetting::DominoSoundInterval() { return Instance().m_DominoSoundInterval; }
float GameSetting::PushForce() { return Instance().m_PushForce; }
float GameSetting::PushTorque() { return Instance().m_PushTorque; }
bool GameSetting::ShowFPS() { return Instance().m_Test_FPS; }
bool GameSetting::Test_UIManagerNotLoad() { return Instance().m_Test_UIManagerNotLoad; }
const std::string& GameSetting::TestLanguage() { return Instance().m_TestLanguage; }
bool GameSetting::TestGDPR() { return Instance().m_Test_GDPR; }
bool GameSetting::TestIphoneXUI() { return Instance().m_Test_IphoneXUI; }
bool GameSetting::TestLog() { return Instance().m_Test_Log; }
bool GameSetting::Test_IsTestLevel() { return Instance().m_Test_IsTestLevel; }
const LevelConfig& GameSetting::Test_TestLevel() { return Instance().m_Test_TestLevel; }

void GameSetting::Read(const PropertyReader& properties) {
    properties.Read("m_TransparentShader", m_TransparentShader);
    properties.Read("m_CameraSpeed", m_CameraSpeed);
    properties.Read("m_CameraThreshold", m_CameraThreshold);
    properties.Read("m_CameraShakeDuration", m_CameraShakeDuration);
    properties.Read("m_CameraShakeAmount", m_CameraShakeAmount);
    properties.Read("m_CameraShakeFactor", m_CameraShakeFactor);
    properties.Read("m_BallSpeed", m_BallSpeed);
    properties.Read("m_BallRotateFactor", m_BallRotateFactor);
    properties.Read("m_LineMaxLength", m_LineMaxLength);
    properties.Read("m_DragFactor", m_DragFactor);
    properties.Read("m_DragThreshold", m_DragThreshold);
    properties.Read("m_TweenColorDuration", m_TweenColorDuration);
    properties.Read("m_AngleThreshold", m_AngleThreshold);
    properties.Read("m_FallenThreshold", m_FallenThreshold);
    properties.Read("m_MaxDominoSound", m_MaxDominoSound);
    properties.Read("m_DominoSoundInterval", m_DominoSoundInterval);
    properties.Read("m_PushForce", m_PushForce);
    properties.Read("m_PushTorque", m_PushTorque);
    properties.Read("m_Test_FPS", m_Test_FPS);
    properties.Read("m_Test_ShowGMTools", m_Test_ShowGMTools);
    properties.Read("m_Test_UIManagerNotLoad", m_Test_UIManagerNotLoad);
    // The names stand in the order of the enumerators, International 0 to ChineseAudit 2; keep
    // both lists in step.
    properties.ReadEnum("m_PlatformVersion", m_PlatformVersion, {"International", "ChineseAndroid", "ChineseAudit"});
    properties.Read("m_TestLanguage", m_TestLanguage);
    properties.Read("m_Test_GDPR", m_Test_GDPR);
    properties.Read("m_Test_IphoneXUI", m_Test_IphoneXUI);
    properties.Read("m_Test_Log", m_Test_Log);
    properties.Read("m_Test_IsTestLevel", m_Test_IsTestLevel);
    // The nested level reads itself from its own child reader; without the property it keeps its
    // present value.
    if (properties.Has("m_Test_TestLevel")) m_Test_TestLevel.Read(properties.Child("m_Test_TestLevel"));

    // Aiming scales the line by the drag distance over the drag factor.
    if (m_DragFactor <= 0.0f) properties.Fail("m_DragFactor", "the full-length drag distance must be positive");
    // Zero passes and only negative counts fail.
    if (m_MaxDominoSound < 0) properties.Fail("m_MaxDominoSound", "the domino sound cap cannot be negative");
}

}  // namespace tw::game
