#include "engine/host/Host.h"
#include "engine/host/UserSettingsMerge.h"
#include "game/app/DesktopBackends.h"
#include "game/app/GameScenes.h"
#include "platform/desktop/adverts/DesktopAdvertSetup.h"
#include "tools/demo/ChainDemo.h"

int main(int argc, char** argv) {
    tw::HostOptions options;
    options.assetsDir = TW_DEFAULT_ASSETS_DIR;
    options.generatedAssetsDir = TW_GENERATED_ASSETS_DIR;
    if (auto exit = tw::ParseHostOptionsAndSettings(argc, argv, options)) return *exit;
    tw::game::DesktopBackends backends;
    backends.native().SetForcedOffline(options.offline);
    backends.native().SetForcedOnline(options.online);
    if (auto region = tw::platform::ConsentRegionNamed(options.consentRegion))
        backends.native().SetConsentRegion(*region);
    tw::Host host(std::move(options));
    return host.Run([&backends](tw::Host& running) -> tw::Result<void> {
        const std::string& demo = running.options().demo;
        if (demo == "chain") {
            running.runtime().scenes().Register(0, "Chain demo", [](tw::World& world) { tw::BuildChainDemo(world); });
            return {};
        }
        if (!demo.empty()) return tw::Error{"unknown demo '" + demo + "' (there is: chain)"};
        if (auto adverts =
                tw::platform::SetUpDesktopAdverts(backends.native(), backends.gameServices(), running.dataFolder(),
                                                  running.options().ads, running.options().language);
            !adverts) {
            return adverts;
        }
        tw::game::RegisterGameScenes(running.runtime(), running.options().language);
        return {};
    });
}
