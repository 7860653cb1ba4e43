#pragma once
#include "game/bridge/BridgeInstallation.h"
#include "tests/support/FakePlatform.h"

namespace tw::test {

/// Fakes installed in the game's bridge for as long as this object lives.
class FakeBridge {
public:
    FakePlatform platform;
    FakeGameServices gameServices;

private:
    game::BridgeInstallation m_installation{platform, gameServices};
};

}  // namespace tw::test
