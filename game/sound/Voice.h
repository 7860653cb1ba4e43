#pragma once
#include <string_view>

namespace tw::game {

/// Two further on/off gates over sound, saved as the texts "1" and "0" and open when
/// missing: "GameSetting_voice" for effects, "GameSetting_music" for music. The
/// player's own switches are QXSound2D's mute switches.
class Voice {
public:
    static constexpr std::string_view KEY_VOICE = "GameSetting_voice";
    static constexpr std::string_view KEY_MUSIC = "GameSetting_music";

    static bool GetVoice();
    static void SetVoice(bool open);
    static bool GetMusic();
    static void SetMusic(bool open);
};

}  // namespace tw::game
