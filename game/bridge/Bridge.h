#pragma once

namespace tw::platform {
class NativePlatform;
class GameServicesBackend;
}  // namespace tw::platform

namespace tw::game {

/// Where the game's static facades (QXUtils, GameServices) find the platform. The
/// composition root installs the backends once; tests install fakes. Until something
/// is installed, and again after Uninstall, the facades answer as an offline desktop
/// with no services (platform/OfflinePlatform.h).
class Bridge {
public:
    /// The installed backends must outlive their installation. The platform's reports
    /// reach QXUtils' events from now on.
    static void Install(platform::NativePlatform& native, platform::GameServicesBackend& gameServices);
    /// Back to a fresh offline stand-in; the installed platform no longer reports.
    static void Uninstall();

    static platform::NativePlatform& Platform();
    static platform::GameServicesBackend& Services();
};

}  // namespace tw::game
