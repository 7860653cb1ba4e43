#include "game/progress/LevelSetting.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"

namespace tw::game {

const LevelSetting& LevelSetting::Instance() {
    // The resources keep what they loaded, so asking again costs one lookup; a
    // failure is reported once rather than on every question about a level.
    const Result<const LevelSetting*> loaded = Resources::TryLoadConfig<LevelSetting>(kResourceName);
    if (loaded) return **loaded;
    static std::string reported;
    if (loaded.error() != reported) {
        Log::Error(loaded.error());
        reported = loaded.error();
    }
    static const LevelSetting empty;
    return empty;
}

const LevelConfig& LevelSetting::GetLevelByIndex(int index) const {
    if (levels.empty()) {
        Log::Error("the level catalogue has no levels");
        static const LevelConfig none;
        return none;
    }
    if (index < 0 || index >= Count()) return levels.front();
    return levels[static_cast<size_t>(index)];
}

void LevelSetting::Read(const PropertyReader& properties) {
    const std::vector<PropertyReader> elements = properties.Elements("levels");
    for (size_t position = 0; position < elements.size(); ++position) {
        const PropertyReader& element = elements[position];
        LevelConfig level;
        level.Index = static_cast<int>(position);
        level.Read(element);
        // The index keys the saved records: a level out of place would take over
        // another level's record.
        if (level.Index != static_cast<int>(position)) {
            element.Fail("Index", "is " + std::to_string(level.Index) + " but the level stands at position " +
                                      std::to_string(position));
        }
        if (level.m_LevelObj.empty()) element.Fail("m_LevelObj", "every level needs a template");
        levels.push_back(std::move(level));
    }
    if (levels.empty()) properties.Fail("levels", "the catalogue needs at least one level");
}

}  // namespace tw::game
