/*
 * Stores both gates as text through GameTool and reads a gate as open only when its text is
 * exactly "1", so any other saved text closes it.
 */
#include "game/sound/Voice.h"

#include "game/progress/GameTool.h"

namespace tw::game {

bool Voice::GetVoice() { return GameTool::GetConfig(KEY_VOICE, "1") == "1"; }

void Voice::SetVoice(bool open) { GameTool::SetConfig(KEY_VOICE, std::string_view(open ? "1" : "0")); }

bool Voice::GetMusic() { return GameTool::GetConfig(KEY_MUSIC, "1") == "1"; }

void Voice::SetMusic(bool open) { GameTool::SetConfig(KEY_MUSIC, std::string_view(open ? "1" : "0")); }

}  // namespace tw::game
