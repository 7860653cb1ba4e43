#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tw {
class GameObject;
}

namespace tw::game {

/// Stands in for the in-game panel and the result screen until they exist: records
/// each level start and the first result of a level, then starts the next level
/// after a win or the last played level after a loss, once the player has seen how
/// the level ended.
class LevelFlowStandIn : public tw::Behaviour {
    TW_COMPONENT(LevelFlowStandIn)

public:
    /// How long the finished level stays on screen before the next one starts.
    static constexpr float kResultPause = 1.5f;

    /// A level start has been recorded and its result not yet.
    bool b_IsLevelInit = false;

    void OnLevelStart(tw::GameObject& levelObject);
    void OnLevelOver(bool success);

    void Awake() override;

private:
    void StartNextLevel(bool success);

    tw::Subscription m_LevelStarted;
    tw::Subscription m_LevelOver;
};

}  // namespace tw::game
