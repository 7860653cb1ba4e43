#include "game/play/LevelFlowStandIn.h"

#include "engine/core/GameObject.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/LevelSetting.h"

namespace tw::game {

void LevelFlowStandIn::Awake() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    m_LevelStarted = manager->OnLevelStart.Subscribe([this](GameObject& level) { OnLevelStart(level); });
    m_LevelOver = manager->OnLevelOver.Subscribe([this](bool success) { OnLevelOver(success); });
}

void LevelFlowStandIn::OnLevelStart(GameObject&) {
    if (b_IsLevelInit) return;
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    // A level waiting to be left is no longer: this one is playable.
    CancelInvoke("StartNextLevel");
    b_IsLevelInit = true;
    if (LevelDataManager::Instance) LevelDataManager::Instance->AddPlayTimes(manager->m_CurrentLevel.Index);
}

void LevelFlowStandIn::OnLevelOver(bool success) {
    // Falls after the first result ask again; only the first one counts.
    if (!b_IsLevelInit) return;
    b_IsLevelInit = false;
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    if (success) {
        GameData::AddTotalPlayTimes();
        LevelProgress::SetCurrentLevelIndexToData(manager->m_CurrentLevel);
    }
    // Game time: a video over the finished level holds the next one back.
    Invoke("StartNextLevel", kResultPause, [this, success] { StartNextLevel(success); });
}

void LevelFlowStandIn::StartNextLevel(bool success) {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    const LevelSetting& catalogue = LevelSetting::Instance();
    const LevelConfig& next = success ? catalogue.GetLevelByIndex(manager->m_CurrentLevel.Index + 1)
                                      : catalogue.GetLevelByIndex(GameData::GetLevelLastPlay());
    manager->StartLevel(next, ELevelMove::Glide);
}

}  // namespace tw::game
