#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace tw {
class GameObject;
class PropertyReader;
}  // namespace tw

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

    LevelFlowStandIn() = default;
    /// A copy is not subscribed to anything.
    LevelFlowStandIn(const LevelFlowStandIn& other) : Behaviour(other) {}

    void Read(const tw::PropertyReader&) {}

    /// A level start has been recorded and its result not yet.
    bool b_IsLevelInit = false;

    void OnLevelStart(tw::GameObject& levelObject);
    void OnLevelOver(bool success);

    void Awake() override;
    void OnDestroy() override;

private:
    void StartNextLevel(bool success);

    uint64_t m_StartSubscription = 0;
    uint64_t m_OverSubscription = 0;
    bool m_Subscribed = false;
};

}  // namespace tw::game
