/*
 * Runs a level from its creation to its result. StartLevel ends what the old level had pending,
 * builds the new one with its ball, and either lets MoveToNextLevel glide the camera over frame by
 * frame or shows the level at once. SetGameStartState then opens the shot and starts the
 * WatchLevel poll, while CheckDominoAllDown schedules the check that leads through CheckDomino and
 * GameOver to OnLevelOver. The poll and the check share m_RestSince, and delayed calls go by name,
 * so cancelling a name is how a new request replaces an old one.
 */
#include "game/play/GameManager.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "game/bridge/QXUtils.h"
#include "game/play/BallController.h"
#include "game/play/BallUnit.h"
#include "game/play/CameraShake.h"
#include "game/play/DominoUnit.h"
#include "game/play/GameSetting.h"
#include "game/play/LevelRest.h"
#include "game/play/PlayGuide.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelSetting.h"
#include "game/progress/SkinManager.h"
#include "game/sound/Common.h"

namespace tw::game {

namespace {

GameManager::SoundPlayer g_soundPlayer;

/// The radius of the ball's sphere in world units.
float BallRadius(const GameObject& ball) {
    const SphereCollider* sphere = ball.GetComponentInChildren<SphereCollider>(GameObject::Inactive::Include);
    if (!sphere) return 0.0f;
    const Vector3 scale = sphere->gameObject().transform().lossyScale();
    // The largest axis decides, without its sign: radius 0.5 under scale (1, -2, 1) gives 1.0.
    return sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

}  // namespace

GameManager::~GameManager() {
    // A world torn down without hooks never ran SuperDestroy.
    if (Instance == this) Instance = nullptr;
}

void GameManager::SetSoundPlayer(SoundPlayer player) { g_soundPlayer = std::move(player); }

void GameManager::PlaySound(std::string_view key) {
    if (g_soundPlayer) {
        g_soundPlayer(key);
    } else {
        Common::PlaySoundEffect(key);
    }
}

void GameManager::SuperAwake() {
    PBase::SuperAwake();
    if (Instance && Instance != this) Log::Warning("GameManager: a second level controller replaces the first");
    Instance = this;
    m_IsGameOver = true;
    // The camera's place at this moment serves as its offset from a level's origin; later targets
    // are the level's position plus this.
    if (Camera* camera = Camera::main()) m_CameraPosDir = camera->transform().position();
    m_SkinAdded = SkinManager::OnSkinAdded.Subscribe([this](const std::string&) { UpdateBallSkin(); });
}

void GameManager::SuperStart() {
    PBase::SuperStart();
    const LevelSetting& setting = LevelSetting::Instance();
    if (setting.levels.empty()) {
        Log::Error("GameManager: the level catalogue has no levels");
        return;
    }
    const int furthest = GameData::GetLevelIndex();
    // The stored index may lie past the end of the catalogue: with 40 levels, 40 takes the other
    // branch and the level last played is started again.
    if (furthest >= 0 && furthest < static_cast<int>(setting.levels.size())) {
        const LevelConfig& level = setting.levels[static_cast<size_t>(furthest)];
        GameData::SetLevelLastPlay(level.Index);
        StartLevel(level, ELevelMove::Glide);
    } else {
        StartLevel(setting.GetLevelByIndex(GameData::GetLevelLastPlay()), ELevelMove::Glide);
    }
}

void GameManager::SuperDestroy() {
    m_SkinAdded.End();
    // A second controller may have taken the slot already, so only the own entry is cleared.
    if (Instance == this) Instance = nullptr;
    PBase::SuperDestroy();
}

void GameManager::StartLevel(const LevelConfig& config, ELevelMove move) {
    // A trial skin that ran out during the last level comes off before the next one.
    if (SkinManager::Instance) SkinManager::Instance->CheckLimitSkin();
    Camera* camera = Camera::main();
    // Read before ResetLevelCounters overwrites m_CurrentLevel. The very first level is compared
    // with itself, so it counts as a replay and the camera is put at it at once.
    const int previousIndex = m_HasLevel ? m_CurrentLevel.Index : config.Index;
    // Taken before BuildLevel points m_NowLevel at the new object.
    const Handle<GameObject> previous = m_NowLevel;
    LeaveLevel(camera);
    ResetLevelCounters(config);
    GameObject* level = BuildLevel(config);
    if (!level) return;
    PlaceLevel(*level, previous.Get(), previousIndex);

    const bool replay = previousIndex == config.Index;
    // A glide needs an old object to leave and a different level number; a replay swaps the level
    // in place.
    if (previous && !replay && move != ELevelMove::Jump) {
        StartRoutine(MoveToNextLevel());
        return;
    }
    ShowLevelAtOnce(*level, previous.Get(), camera,
                    replay || move == ELevelMove::Jump ? CameraPlacement::AtLevel : CameraPlacement::Kept);
}

void GameManager::LeaveLevel(Camera* camera) {
    if (camera) {
        if (CameraShake* shake = camera->gameObject().GetComponent<CameraShake>()) {
            shake->SetEnabled(false);
            tw::Destroy(*shake);
        }
    }
    CancelInvoke("CheckDomino");
    CancelInvoke("WatchLevel");
    // Dropping these calls leaves their sounds counted, which is why ResetLevelCounters sets
    // m_DominoSoundCount back to 0.
    CancelInvoke("FinishDominoSound");
    // Ends a running MoveToNextLevel, which would otherwise go on pulling the camera towards the
    // level being left.
    StopAllRoutines();
    if (BallController::Instance) BallController::Instance->StopAiming();

    // A glide cut short leaves the level it was leaving behind; nothing else would remove it.
    if (m_LastLevel && m_LastLevel != m_NowLevel) {
        m_LastLevel->SetActive(false);
        tw::Destroy(*m_LastLevel);
    }
    m_LastLevel = m_NowLevel;
}

void GameManager::ResetLevelCounters(const LevelConfig& config) {
    m_CurrentKey = 0;
    m_DominoSoundCount = 0;
    m_CurrentDiamond = kLevelDiamonds;
    m_IsGameOver = true;
    m_CheckRequested = false;
    m_ResultAnnounced = false;
    // Gives HasWaitedEnough a starting point for a check that is requested before any shot.
    m_ShotTime = Time::time();
    m_CurrentLevel = config;
    m_HasLevel = true;
}

GameObject* GameManager::BuildLevel(const LevelConfig& config) {
    const Template* levelTemplate = config.LevelObj();
    if (!levelTemplate) {
        Log::Error("GameManager: level " + std::to_string(config.Index) + " has no template");
        return nullptr;
    }
    GameObject& level = runtime().world().Instantiate(levelTemplate->root());
    m_NowLevel = &level;
    AddBall(level, config.Index);
    return &level;
}

void GameManager::AddBall(GameObject& level, int levelIndex) {
    const Transform* ballPos = level.transform().Find("BallPos");
    const Template* ballTemplate = Resources::LoadTemplate(kBallTemplate);
    if (!ballPos || !ballTemplate) {
        Log::Error("GameManager: level " + std::to_string(levelIndex) +
                   (ballPos ? " cannot get its ball" : " has no \"BallPos\""));
        return;
    }
    GameObject& ball = runtime().world().Instantiate(ballTemplate->root(), &level.transform());
    ball.SetName("PlayerBall");
    const Vector3 start = ballPos->position();
    // BallPos supplies only x and z. The height comes from the ball's own size: a radius of 0.5
    // puts its centre at 0.55, just clear of a floor at 0. As a child of the level, the ball moves
    // along when PlaceLevel shifts it.
    ball.transform().SetPosition({start.x, BallRadius(ball) + 0.05f, start.z});
}

void GameManager::PlaceLevel(GameObject& level, const GameObject* previous, int previousIndex) const {
    if (!previous) {
        level.transform().SetPosition(Vector3{0.0f});
        return;
    }
    // With the old level at z = 100 and number 5, number 6 goes to z = 150 and number 4 to z = 50.
    // A replay has equal numbers and also moves on by +50.
    const float step = m_CurrentLevel.Index >= previousIndex ? kLevelSpacing : -kLevelSpacing;
    level.transform().SetPosition(previous->transform().position() + Vector3{0.0f, 0.0f, step});
}

void GameManager::ShowLevelAtOnce(GameObject& level, GameObject* previous, Camera* camera, CameraPlacement placement) {
    if (camera) camera->SetBackgroundColor(m_CurrentLevel.m_ThemeColor);
    if (previous) {
        previous->SetActive(false);
        tw::Destroy(*previous);
    }
    // With both handles equal, the next LeaveLevel finds no leftover level to remove.
    m_LastLevel = m_NowLevel;
    if (placement == CameraPlacement::AtLevel && camera) {
        camera->transform().SetPosition(level.transform().position() + m_CameraPosDir);
    }
    DoStartInit();
}

Routine GameManager::MoveToNextLevel() {
    // Handles are held across the waits because the camera or the level may be destroyed between
    // frames; the loop tests both before each step.
    const Handle<Camera> camera = Camera::main();
    const Handle<GameObject> level = m_NowLevel;
    if (!camera || !level) co_return;
    const Vector3 target = level->transform().position() + m_CameraPosDir;
    const Color theme = m_CurrentLevel.m_ThemeColor;
    bool started = false;
    while (camera && level) {
        // The cap at 1 makes a long frame land on the target instead of overshooting. At a steady
        // factor of 0.1, a distance of 50 shrinks to 45, then 40.5, and the seventh step, at about
        // 23.9, is the first below kPlayableDistance.
        const float factor = std::min(1.0f, Time::deltaTime() * GameSetting::CameraSpeed());
        camera->SetBackgroundColor(Lerp(camera->backgroundColor(), theme, factor));
        Transform& view = camera->transform();
        view.SetPosition(Lerp(view.position(), target, factor));
        const float distance = glm::distance(view.position(), target);
        if (distance < kPlayableDistance && !started) {
            // Lets the start happen once, although the glide goes on for more frames below this
            // distance.
            started = true;
            if (GameObject* left = m_LastLevel.Get(); left && left != level.Get()) tw::Destroy(*left);
            m_LastLevel = m_NowLevel;
            if (BallController::Instance) BallController::Instance->OnLevelStart(*level);
            OnLevelStart.Invoke(*level);
        }
        if (distance < GameSetting::CameraThreshold()) break;
        co_await NextFrame{};
    }
    if (!camera || !level) co_return;
    camera->SetBackgroundColor(theme);
    // The glide only approaches its target, so the last bit is closed here, before the guide is
    // set up and the end of the motion is announced.
    camera->transform().SetPosition(target);
    PlayGuide::Init(*level);
    OnLevelStartMotionOver.Invoke(*level);
}

void GameManager::DoStartInit() {
    GameObject* level = m_NowLevel.Get();
    if (!level) return;
    if (BallController::Instance) BallController::Instance->OnLevelStart(*level);
    PlayGuide::Init(*level);
    OnLevelStart.Invoke(*level);
    OnLevelStartMotionOver.Invoke(*level);
}

template <class Visit>
void GameManager::ForEachDomino(Visit visit) const {
    const GameObject* level = m_NowLevel.Get();
    if (!level) return;
    const Transform* dominoes = level->transform().Find("Domino");
    if (!dominoes) return;
    for (const DominoUnit* domino : dominoes->gameObject().GetComponentsInChildren<DominoUnit>()) {
        // A visitor returns false to stop early. Without a "Domino" child it is never called, so
        // the caller's starting value stands.
        if (!visit(*domino)) return;
    }
}

void GameManager::SetGameStartState() {
    m_IsGameOver = false;
    m_CheckRequested = false;
    m_ResultAnnounced = false;
    m_MovedSinceShot = false;
    m_ShotTime = Time::time();
    // Rest seen before the launch must not count towards the time the level has to stay still.
    m_RestSince.reset();
    // An earlier request may already have started the watch; two of them would poll side by side.
    CancelInvoke("WatchLevel");
    // Game time, like the pieces it watches: at time scale 0 nothing moves and nothing is decided.
    InvokeRepeating("WatchLevel", kRestPollInterval, kRestPollInterval, [this] { WatchLevel(); });
}

void GameManager::WatchLevel() {
    if (m_ResultAnnounced) {
        CancelInvoke("WatchLevel");
        return;
    }
    const bool atRest = LookAtLevel();
    // Kept for the whole shot: a look that still finds the level at rest just after the launch
    // must not pass for the shot's end.
    if (!atRest) m_MovedSinceShot = true;
    if (!m_CheckRequested) WatchUnaskedShot(atRest);
}

bool GameManager::LookAtLevel() {
    const bool atRest = IsLevelAtRest();
    if (!atRest) {
        m_RestSince.reset();
    } else if (!m_RestSince) {
        m_RestSince = Time::time();
    }
    return atRest;
}

void GameManager::WatchUnaskedShot(bool atRest) {
    if (Time::time() - m_ShotTime < kUnaskedShotLimit) {
        // Within the limit the check is asked for only when the level has moved, has come to rest
        // and holds no fallen domino that is yet to ask. Past the limit these conditions are
        // skipped.
        if (!atRest || !m_MovedSinceShot || IsDominoAboutToAsk()) return;
    }
    // This sets m_CheckRequested, so WatchLevel does not come here again for the same shot.
    CheckDominoAllDown();
}

bool GameManager::IsDominoAboutToAsk() const {
    bool asking = false;
    ForEachDomino([&asking](const DominoUnit& domino) {
        asking = domino.IsDown() && domino.CheckRequests() == 0;
        // Stops at the first match, so a later domino cannot overwrite the answer.
        return !asking;
    });
    return asking;
}

bool GameManager::IsLevelAtRest() const {
    const GameObject* level = m_NowLevel.Get();
    return !level || LevelRest::IsAtRest(*level);
}

void GameManager::CheckDominoAllDown() {
    m_CheckRequested = true;
    // Each request restarts the kRestWaitLimit span, but m_ShotTime stays, so repeated requests
    // cannot put off a loss without end.
    m_CheckRequestTime = Time::time();
    if (!IsInvoking("WatchLevel")) {
        // Asked without a shot: the level is watched from now on.
        m_RestSince.reset();
        // Looks at once, so that a level already at rest has its time counted from the request and
        // not from the first poll.
        LookAtLevel();
        InvokeRepeating("WatchLevel", kRestPollInterval, kRestPollInterval, [this] { WatchLevel(); });
    }
    ScheduleCheck(kCheckDelay);
}

void GameManager::ScheduleCheck(float delay) {
    // The postponed looks of WaitForRest use this name too, so a new request also replaces a wait
    // in progress.
    CancelInvoke("CheckDomino");
    // Game time: the result waits while a video stops the level.
    Invoke("CheckDomino", delay, [this] { RunDueCheck(); });
}

bool GameManager::HasLevelSettled() {
    if (!LookAtLevel()) return false;
    // Half a poll of slack: the due check and the looks share one clock.
    return Time::time() - *m_RestSince >= kCheckDelay - 0.5 * kRestPollInterval;
}

bool GameManager::HasWaitedEnough() const {
    // Whichever limit comes first ends the wait: after a shot at 0, a request at 12 waits until 22
    // at most, and one at 20 until 25 rather than 30.
    return Time::time() - m_CheckRequestTime >= kRestWaitLimit || Time::time() - m_ShotTime >= kShotResultLimit;
}

void GameManager::RunDueCheck() {
    // The win is tested first because it needs no settling; only a loss has to wait.
    if (IsLevelWon() || HasLevelSettled() || HasWaitedEnough()) {
        CheckDomino();
        return;
    }
    // Something still moves, or stopped only just, and may yet knock the rest over: no
    // loss before the level has stayed at rest for the whole delay.
    Invoke("CheckDomino", kRestPollInterval, [this] { WaitForRest(); });
}

void GameManager::WaitForRest() {
    // No test for a win is needed here: a domino that falls during the wait makes its own request,
    // which cancels this one and leads back to RunDueCheck. CheckDomino judges the dominoes afresh
    // in any case.
    if (HasLevelSettled() || HasWaitedEnough()) {
        CheckDomino();
    } else {
        Invoke("CheckDomino", kRestPollInterval, [this] { WaitForRest(); });
    }
}

bool GameManager::CheckDomino() {
    Log::Debug("===Check Game Result");
    const bool success = IsLevelWon();
    GameOver(success);
    return success;
}

bool GameManager::IsLevelWon() const {
    // A share is enough here: 19 of 20 fallen dominoes win, 18 of 20 do not.
    if (m_CurrentLevel.IsBonusLevel) return GetPushDownRatio() >= kBonusWinRatio;
    bool success = true;
    ForEachDomino([&success](const DominoUnit& domino) {
        if (!domino.IsDown()) success = false;
        // One standing domino settles the answer, so the walk ends there.
        return success;
    });
    return success;
}

float GameManager::GetPushDownRatio() const {
    int all = 0;
    int down = 0;
    ForEachDomino([&](const DominoUnit& domino) {
        ++all;
        if (domino.IsDown()) ++down;
        return true;
    });
    return all == 0 ? 0.0f : static_cast<float>(down) / static_cast<float>(all);
}

void GameManager::GameOver(bool success) {
    Log::Debug("===Do GameOver Event");
    // Set before the listeners run: should one of them call StartLevel, that clears the flag for
    // the new level, and setting it afterwards would mark that level as already told.
    m_ResultAnnounced = true;
    OnLevelOver.Invoke(success);
}

void GameManager::PlayDominoSound() {
    // Each sound holds a slot until its delayed FinishDominoSound gives it back. With a limit of
    // 3, a fourth fall while three slots are held stays silent and is not made up for later.
    if (m_DominoSoundCount >= GameSetting::MaxDominoSound()) return;
    ++m_DominoSoundCount;
    PlaySound("Common:domino");
    // Game time, as the falls it throttles.
    Invoke("FinishDominoSound", GameSetting::DominoSoundInterval(), [this] { FinishDominoSound(); });
}

void GameManager::FinishDominoSound() { --m_DominoSoundCount; }

void GameManager::ActiveLevel(bool active) {
    if (GameObject* level = m_NowLevel.Get()) level->SetActive(active);
}

void GameManager::UpdateBallSkin() {
    GameObject* level = m_NowLevel.Get();
    if (!level) return;
    // Inactive objects are included so that a ball in a level hidden by ActiveLevel is dressed as
    // well.
    if (BallUnit* ball = level->GetComponentInChildren<BallUnit>(GameObject::Inactive::Include)) ball->Init();
}

void GameManager::ShowBannerAds() {
    b_ShowBanner = true;
    // Game time: the banner check pauses with the level.
    InvokeRepeating("OnBannerShow", 1.0f, kBannerCheckInterval, [this] { OnBannerShow(); });
}

void GameManager::HideBannerAds() {
    b_ShowBanner = false;
    QXUtils::HideAds();
}

void GameManager::OnBannerShow() {
    // HideBannerAds does not cancel the repeating call; the flag alone keeps it from showing a
    // banner.
    if (b_ShowBanner) PBase::OnBannerShow();
}

void GameManager::Update() {
    // A skip video stops time; a held key or touch brings it back if the video never
    // reports, but not while a window holds the game stopped (a tap on it is held too).
    if (Time::timeScale() == 0.0f && !s_TimeHeldByWindow && Input::anyKey()) Time::SetTimeScale(1.0f);
}

}  // namespace tw::game
