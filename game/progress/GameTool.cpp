/*
 * Reads and writes single settings by name in the same preference store as GameData, so a name
 * equal to one of its keys touches that saved value.
 */
#include "game/progress/GameTool.h"

#include "engine/prefs/PlayerPrefs.h"

namespace tw::game {

void GameTool::SetConfig(std::string_view name, std::string_view value) {
    PlayerPrefs::SetString(name, value);
    PlayerPrefs::Save();
}

void GameTool::SetConfig(std::string_view name, int value) {
    PlayerPrefs::SetInt(name, value);
    PlayerPrefs::Save();
}

// A plain double argument is ambiguous between the int and float overloads; pass 1.5f, not 1.5.
void GameTool::SetConfig(std::string_view name, float value) {
    PlayerPrefs::SetFloat(name, value);
    PlayerPrefs::Save();
}

std::string GameTool::GetConfig(std::string_view name, std::string_view defaultValue) {
    return PlayerPrefs::GetString(name, defaultValue);
}

int GameTool::GetConfig_Int(std::string_view name, int defaultValue) { return PlayerPrefs::GetInt(name, defaultValue); }

float GameTool::GetConfig_Float(std::string_view name, float defaultValue) {
    return PlayerPrefs::GetFloat(name, defaultValue);
}

}  // namespace tw::game
