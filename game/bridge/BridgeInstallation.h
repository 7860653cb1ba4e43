#pragma once
#include "game/bridge/Bridge.h"

namespace tw::game {

/// Installs backends in the bridge for as long as it lives. Declare it after the
/// backends it names, so they go only once it has uninstalled them.
class BridgeInstallation {
public:
    BridgeInstallation(platform::NativePlatform& native, platform::GameServicesBackend& gameServices) {
        Bridge::Install(native, gameServices);
    }
    ~BridgeInstallation() { Bridge::Uninstall(); }
    BridgeInstallation(const BridgeInstallation&) = delete;
    BridgeInstallation& operator=(const BridgeInstallation&) = delete;
};

}  // namespace tw::game
