/*
 * Fills a level's settings from its properties and resolves its template by name when asked.
 */
#include "game/progress/LevelConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

const Template* LevelConfig::LevelObj() const {
    // Checked here so the log can name the level by its Index.
    if (m_LevelObj.empty()) {
        Log::Error("level " + std::to_string(Index) + " names no template");
        return nullptr;
    }
    return Resources::LoadTemplate(m_LevelObj);
}

void LevelConfig::Read(const PropertyReader& properties) {
    // The quoted names are lookup keys; renaming a member must leave its string unchanged.
    properties.Read("Index", Index);
    properties.Read("m_LevelObj", m_LevelObj);
    properties.Read("m_ThemeColor", m_ThemeColor);
    properties.Read("m_ThemeBG", m_ThemeBG);
    properties.Read("TimeScale", TimeScale);
    properties.Read("MaxAngleSpeed", MaxAngleSpeed);
    properties.Read("WinTitle", WinTitle);
    properties.Read("IsBonusLevel", IsBonusLevel);
}

}  // namespace tw::game
