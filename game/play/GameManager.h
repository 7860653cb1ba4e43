#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ads/PBase.h"
#include "game/core/ComponentRef.h"
#include "game/progress/LevelConfig.h"

namespace tw {
class Camera;
class GameObject;
class LineRenderer;
}  // namespace tw

namespace tw::game {

/// Whether StartLevel glides the camera to the new level or puts it there at once.
enum class ELevelMove { Glide, Jump };

/// The spine of play: makes each level from its configuration, puts the ball in it,
/// carries the camera from the level left to the new one, decides when a level is
/// won or lost, throttles the domino sounds and counts the level's pickups.
class GameManager : public PBase {
    TW_COMPONENT(GameManager)

public:
    static inline GameManager* Instance = nullptr;
    /// Set while a window keeps the game stopped on purpose (the consent window): a
    /// held key or touch then leaves the time scale at 0.
    static inline bool s_TimeHeldByWindow = false;

    /// Levels lie this far apart along the depth axis.
    static constexpr float kLevelSpacing = 50.0f;
    /// The camera glide makes the level playable once this close to its target.
    static constexpr float kPlayableDistance = 25.0f;
    /// A result check runs this long after the last request; a loss is told then only
    /// if the level has stayed at rest for this long, or else once it has.
    static constexpr float kCheckDelay = 1.0f;
    /// A loss waits at most this long after its request for the level to settle, so a
    /// level that never rests (a spent ball sliding on for twenty seconds under its
    /// light drag, a domino buzzing against a frozen one) still ends. With a 3 s limit
    /// the catalogue's sweep at 5 degree steps has no loss that the level would have
    /// won at rest, but its sweep at 1 degree steps has three; 10 s has none.
    static constexpr float kRestWaitLimit = 10.0f;
    /// A shot nobody has asked about this long after the launch is checked anyway, even
    /// if the level still moves.
    static constexpr float kUnaskedShotLimit = 15.0f;
    /// However long late falls keep asking (a domino creeping over for twenty seconds
    /// asks again once it tips past the angle), a loss waits for the level to settle
    /// until this long after the launch at most: a shot has its result by then, or
    /// kCheckDelay after a later request, inside the level tool's 30 s limit.
    static constexpr float kShotResultLimit = kUnaskedShotLimit + kRestWaitLimit;
    /// How often the watch over a shot and a postponed check look at the level.
    static constexpr float kRestPollInterval = 1.0f / 60.0f;
    /// Diamonds a level is worth before its pickups.
    static constexpr int kLevelDiamonds = 20;
    /// Share of fallen dominoes that wins a bonus level.
    static constexpr float kBonusWinRatio = 0.95f;
    static constexpr std::string_view kBallTemplate = "Player/PlayerBall";

    bool b_ShowBanner = true;
    /// The aiming graphics, handed to the aiming controller; a template names their
    /// objects by path.
    ComponentRef<tw::LineRenderer> m_LineRenderer;
    tw::Handle<tw::GameObject> m_DragLine;
    tw::Handle<tw::GameObject> m_DragPoint;

    /// A copy takes the editor settings only, never a level or subscriptions.
    template <class Field>
    static void ListFields(Field& field) {
        PBase::ListFields(field);
        field("b_ShowBanner", &GameManager::b_ShowBanner);
        field("m_LineRenderer", &GameManager::m_LineRenderer);
        field("m_DragLine", &GameManager::m_DragLine);
        field("m_DragPoint", &GameManager::m_DragPoint);
    }

    ~GameManager() override;

    LevelConfig m_CurrentLevel;
    tw::Handle<tw::GameObject> m_NowLevel;
    tw::Handle<tw::GameObject> m_LastLevel;
    int m_DominoSoundCount = 0;
    tw::Event<tw::GameObject&> OnLevelStart;
    tw::Event<tw::GameObject&> OnLevelStartMotionOver;
    tw::Event<bool> OnLevelOver;
    Vector3 m_CameraPosDir{0.0f};

    /// True from a level's start until its shot is fired; pieces ignore contacts meanwhile.
    bool IsGameOver() const { return m_IsGameOver; }
    int CurrentDiamond() const { return m_CurrentDiamond; }
    int CurrentKey() const { return m_CurrentKey; }
    /// A level has been started.
    bool HasLevel() const { return m_HasLevel; }

    void StartLevel(const LevelConfig& config, ELevelMove move = ELevelMove::Glide);
    /// Makes the current level playable at once and raises both start events.
    void DoStartInit();
    /// Asks for a result check kCheckDelay from now, replacing a pending one. A check
    /// that finds the level lost while it has not stayed at rest for kCheckDelay waits
    /// until it has (at most kRestWaitLimit after the request, and kShotResultLimit
    /// after the launch); a win is told at once, since a fallen domino never stands up
    /// again.
    void CheckDominoAllDown();
    /// Decides and announces the result.
    bool CheckDomino();
    /// Whether the level counts as won now: every domino down, or kBonusWinRatio of
    /// them on a bonus level.
    bool IsLevelWon() const;
    /// Fallen dominoes over all dominoes of the current level; 0 without dominoes.
    float GetPushDownRatio() const;
    void GameOver(bool success);
    void PlayDominoSound();
    void FinishDominoSound();
    void AddDiamond() { ++m_CurrentDiamond; }
    void AddKey() { ++m_CurrentKey; }
    void ActiveLevel(bool active);
    /// Re-dresses the ball when the worn skin has changed.
    void UpdateBallSkin();
    void UpdateTheme() {}
    /// The shot has been fired: from now on the level is watched, for how long it has
    /// stayed at rest and so that a shot nobody asks about (a ball whose only contact
    /// was a bomb) still gets its check once the level has come to rest.
    void SetGameStartState();
    /// Nothing in the current level moves any more (see LevelRest); true without a level.
    bool IsLevelAtRest() const;
    void ShowBannerAds();
    void HideBannerAds();
    void OnBannerShow() override;

    void Update() override;

    /// Plays a sound of play by key ("Common:domino") through the sound player.
    static void PlaySound(std::string_view key);
    /// Where the level's sounds go; Common::PlaySoundEffect unless a test listens.
    using SoundPlayer = std::function<void(std::string_view key)>;
    static void SetSoundPlayer(SoundPlayer player);

protected:
    void SuperAwake() override;
    void SuperStart() override;
    void SuperDestroy() override;

private:
    /// Where the camera is once a level has been put in place at once.
    enum class CameraPlacement { Kept, AtLevel };

    // The steps of StartLevel, in order.
    /// Ends everything that belongs to the level being left: the camera's shake,
    /// pending checks and sounds, the glide, the aiming, and a level a cut-short
    /// glide left behind.
    void LeaveLevel(tw::Camera* camera);
    void ResetLevelCounters(const LevelConfig& config);
    /// A copy of the level's template with the ball in it; nullptr without a template.
    tw::GameObject* BuildLevel(const LevelConfig& config);
    void AddBall(tw::GameObject& level, int levelIndex);
    /// Puts `level` one spacing on from `previous` (the origin when there is none),
    /// on the side of its number.
    void PlaceLevel(tw::GameObject& level, const tw::GameObject* previous, int previousIndex) const;
    /// Removes `previous` and makes `level` playable without a glide.
    void ShowLevelAtOnce(tw::GameObject& level, tw::GameObject* previous, tw::Camera* camera,
                         CameraPlacement placement);
    tw::Routine MoveToNextLevel();
    /// The steps of a requested check: decide, or wait for the level to rest.
    void ScheduleCheck(float delay);
    void RunDueCheck();
    void WaitForRest();
    /// Every look at the level for kCheckDelay, this one included, has found it at rest
    /// (the looks start with the shot, or with the first request without one).
    bool HasLevelSettled();
    /// The loss may not wait any longer for the level to settle.
    bool HasWaitedEnough() const;
    /// Each poll from the shot to the result: looks at the level (see HasLevelSettled),
    /// and asks for the check of a shot nobody has asked about.
    void WatchLevel();
    /// Whether the level is at rest now, noted for HasLevelSettled.
    bool LookAtLevel();
    void WatchUnaskedShot(bool atRest);
    /// A domino has fallen and is still fading: it asks for the check itself.
    bool IsDominoAboutToAsk() const;
    /// The level's dominoes: every DominoUnit under its child "Domino".
    template <class Visit>
    void ForEachDomino(Visit visit) const;

    bool m_IsGameOver = true;
    bool m_HasLevel = false;
    /// Since the shot: whether anything asked for a check, and whether a result was told.
    bool m_CheckRequested = false;
    bool m_ResultAnnounced = false;
    /// Something in the level has moved since the shot, so it can come to rest.
    bool m_MovedSinceShot = false;
    double m_CheckRequestTime = 0.0;
    /// The launch, or the level's start before it.
    double m_ShotTime = 0.0;
    /// The first of the looks in a row that have found the level at rest; none while
    /// it moves.
    std::optional<double> m_RestSince;
    int m_CurrentDiamond = kLevelDiamonds;
    int m_CurrentKey = 0;
    tw::Subscription m_SkinAdded;
};

}  // namespace tw::game
