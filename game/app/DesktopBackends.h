#pragma once
#include "game/bridge/BridgeInstallation.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPlatform.h"

namespace tw::game {

/// The desktop's platform and game services, installed in the bridge while this
/// object lives. The composition root makes it before the host and keeps it until
/// the host has gone, so the game never sees the offline stand-in.
class DesktopBackends {
public:
    platform::DesktopPlatform& native() { return m_native; }
    platform::DesktopGameServices& gameServices() { return m_gameServices; }

private:
    platform::DesktopPlatform m_native;
    platform::DesktopGameServices m_gameServices;
    BridgeInstallation m_installation{m_native, m_gameServices};
};

}  // namespace tw::game
