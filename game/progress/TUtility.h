#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/AwardConfig.h"

namespace tw {
class GameObject;
class Transform;
}  // namespace tw

namespace tw::game {

/// Small shared helpers: the weighted award draw, haptics that respect the player's
/// switch, countdown texts, short-lived particle effects and the notched-phone test.
class TUtility {
public:
    /// The index of the drawn award; -1 for an empty list. Every award draws its own
    /// number from the shared generator, so a weight-0 award can still win.
    static int GetRandomAwardByWeight(const std::vector<AwardConfig>& awards);

    /// When "Vibrate" is on, asks the platform (QXUtils::PlayUIImpactFeedback) for a
    /// user-interface impact of this intensity (1 buttons and launch, 2 collisions,
    /// 3 explosions); otherwise nothing.
    static void Vibrate(int intensity);

    /// `total` seconds as "hh:mm:ss", each part at least two digits; hours are not
    /// wrapped at 24. Negative totals give negative parts.
    static std::string GetTimeLED_Hour(int total);

    /// An object under `parent` (a root when null) playing the particle effect
    /// "Particles/<pName>", removed once the effect has run; nullptr when there is no
    /// such effect.
    static GameObject* CreatParticle(std::string_view pName, Transform* parent);

    /// Whether the device (QXUtils::GetDeviceType) is one of the notched phone
    /// models. A "Desktop" counts as DesktopDeviceType of the screen, so a window
    /// shaped like a notched phone shows the notch layout.
    static bool IsIphoneXSeries();

    /// "iPhoneX" for a portrait screen at least twice as tall as it is wide (the
    /// shape of a notched phone), otherwise "Desktop".
    static std::string DesktopDeviceType(int width, int height);
};

}  // namespace tw::game
