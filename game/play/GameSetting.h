#pragma once
#include <string>
#include <string_view>

#include "game/progress/LevelConfig.h"

namespace tw {
class PropertyReader;
}

namespace tw::game {

enum class PlatformVersion { International = 0, ChineseAndroid = 1, ChineseAudit = 2 };

/// The numbers of play, the configuration asset "Game Setting": camera glide and
/// shake, ball launch and spin, the aiming line, domino fall detection and sound
/// throttle, and the push a ball gives a domino. Read-only at run time; gameplay
/// reads it through the static properties.
class GameSetting {
public:
    static constexpr std::string_view kResourceName = "Game Setting";

    /// Given to the ball's materials while it fades out; it honours the colour's alpha.
    std::string m_TransparentShader = "Transparent";
    float m_CameraSpeed = 5.0f;
    float m_CameraThreshold = 0.05f;
    float m_CameraShakeDuration = 0.2f;
    float m_CameraShakeAmount = 0.15f;
    float m_CameraShakeFactor = 2.0f;
    float m_BallSpeed = 20.0f;
    float m_BallRotateFactor = 1.0f;
    float m_LineMaxLength = 15.0f;
    float m_DragFactor = 0.025f;
    float m_DragThreshold = 10.0f;
    float m_TweenColorDuration = 1.0f;
    float m_AngleThreshold = 10.0f;
    float m_FallenThreshold = 10.0f;
    int m_MaxDominoSound = 10;
    float m_DominoSoundInterval = 0.15f;
    float m_PushForce = 10.0f;
    float m_PushTorque = 10.0f;
    bool m_Test_FPS = false;
    bool m_Test_ShowGMTools = false;
    bool m_Test_UIManagerNotLoad = false;
    PlatformVersion m_PlatformVersion = PlatformVersion::International;
    // Developer switches the running game does not act on.
    std::string m_TestLanguage = "English";
    bool m_Test_GDPR = false;
    bool m_Test_IphoneXUI = false;
    bool m_Test_Log = false;
    bool m_Test_IsTestLevel = false;
    LevelConfig m_Test_TestLevel;

    /// The asset, loaded on first use and kept for the process (loaded again when the
    /// resources' assets folder changes). When it cannot be loaded the error is
    /// logged once and the defaults above stand in, so play goes on.
    static const GameSetting& Instance();

    /// Shader name for the ball's fade-out.
    static const std::string& TransparentShader();
    /// Blend factor per second of the camera glide between levels.
    static float CameraSpeed();
    /// The camera glide ends closer than this to its target (world units).
    static float CameraThreshold();
    /// Shake time each explosion gives (seconds).
    static float CameraShakeDuration();
    /// Radius of the random camera offset while shaking (world units).
    static float CameraShakeAmount();
    /// Seconds of shake time one real second uses up.
    static float CameraShakeFactor();
    /// Launch speed, and the fastest the ball separates from overlaps (units per second).
    static float BallSpeed();
    /// Visual roll in degrees per unit per second of speed, per physics step.
    static float BallRotateFactor();
    /// Full length of the aiming line with its reflected part (world units).
    static float LineMaxLength();
    /// Drag distance in screen pixels at which the aiming line is at full length,
    /// and the furthest the drag point is drawn from the ball.
    static float DragFactor();
    /// A release closer to the ball than this many screen pixels does not shoot.
    static float DragThreshold();
    /// Length of a fallen domino's colour fade (seconds).
    static float TweenColorDuration();
    /// Tilt in degrees at which a struck domino counts as fallen.
    static float AngleThreshold();
    /// Speed at which a piece marked as falling by speed counts as fallen.
    static float FallenThreshold();
    /// Most domino sounds started within one DominoSoundInterval.
    static int MaxDominoSound();
    /// How long a started domino sound counts against the cap (seconds).
    static float DominoSoundInterval();
    /// Velocity change given to a domino the ball hits (units per second).
    static float PushForce();
    /// Angular velocity change given to a domino the ball hits (radians per second).
    static float PushTorque();
    /// The window manager shows its frame-rate display.
    static bool ShowFPS();
    /// Always false: the developer level-jump buttons stay hidden.
    static bool Test_ShowGMTools() { return false; }
    /// The window manager neither starts the music nor opens the first window.
    static bool Test_UIManagerNotLoad();
    /// Always International; nothing acts on the answer.
    static PlatformVersion AppPlatform() { return PlatformVersion::International; }
    static const std::string& TestLanguage();
    static bool TestGDPR();
    static bool TestIphoneXUI();
    static bool TestLog();
    static bool Test_IsTestLevel();
    static const LevelConfig& Test_TestLevel();

    void Read(const tw::PropertyReader& properties);
};

}  // namespace tw::game
