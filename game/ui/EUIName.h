#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::game {

/// The window identifiers. A name is also the window template's resource below "UI/"
/// and the name its open window's object bears; the numbers are stable.
enum class EUIName : std::int32_t {
    UIRoot = 0,
    Preloading = 1,
    MessageBox = 2,
    FloatingTips = 3,
    MainMenu = 1001,
    Level = 1002,
    GamePlay = 1003,
    GameOver = 1004,
    Setting = 1005,
    Skin = 1006,
    AwardShow = 1007,
    Turntable = 1008,
    Login = 1010,
    Key = 1011,
    Revive = 1012,
    NetWarning = 1013,
    Theme = 1014,
    GDPR = 2000,
    GDPRTips = 2001,
};

/// The identifier's name ("MainMenu"); empty for a number that is none of them.
std::string_view NameOf(EUIName name);
/// The identifier a name stands for; nullopt for any other text.
std::optional<EUIName> UINameFromString(std::string_view name);
/// The template's resource name, "UI/" followed by the identifier's name.
std::string TemplateNameOf(EUIName name);

}  // namespace tw::game
