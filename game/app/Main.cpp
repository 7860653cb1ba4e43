/*
 * Turns the command line into a configured host and runs it. Options are parsed first, then the
 * asset folders are settled and the desktop backends set from them, and only then does the host
 * take the options over. The callback given to Run decides what the run contains: the chain demo
 * alone, or the game after its catalogue and adverts are set up.
 */
#include <cstdio>

#include "engine/host/AssetLocation.h"
#include "engine/host/Host.h"
#include "engine/host/UserSettingsMerge.h"
#include "engine/resources/Resources.h"
#include "game/app/DesktopBackends.h"
#include "game/app/GameScenes.h"
#include "game/progress/LevelSetting.h"
#include "platform/desktop/adverts/DesktopAdvertSetup.h"
#include "tools/demo/ChainDemo.h"

int main(int argc, char** argv) {
    tw::HostOptions options;
    options.version = TW_VERSION;
    // A value here is an exit code that ends the program at once; an empty result means carry on
    // with the filled options.
    if (auto exit = tw::ParseHostOptionsAndSettings(argc, argv, options)) return *exit;
    // Beside the program: the build's own folders, or the installed share/tumblewick.
    if (options.assetFolders.empty()) {
        auto folders = tw::LocateAssetFolders(tw::RunningExecutable(argv[0]), "tumblewick");
        if (!folders) {
            std::fprintf(stderr, "tumblewick: %s\n", folders.error().c_str());
            return 1;
        }
        options.assetFolders = std::move(*folders);
    }
    // Declared before the host, so it is destroyed after it; the callback below holds it by
    // reference.
    tw::game::DesktopBackends backends;
    backends.native().SetForcedOffline(options.offline);
    backends.native().SetForcedOnline(options.online);
    if (auto region = tw::platform::ConsentRegionNamed(options.consentRegion))
        backends.native().SetConsentRegion(*region);
    // The options are moved from here on, so the callback reads them through running.options().
    tw::Host host(std::move(options));
    return host.Run([&backends](tw::Host& running) -> tw::Result<void> {
        const std::string& demo = running.options().demo;
        if (demo == "chain") {
            running.runtime().scenes().Register(0, "Chain demo", [](tw::World& world) { tw::BuildChainDemo(world); });
            return {};
        }
        if (!demo.empty()) return tw::Error{"unknown demo '" + demo + "' (there is: chain)"};
        // Without its levels the game could only show an empty scene, so it does not start.
        if (auto catalogue =
                tw::Resources::TryLoadConfig<tw::game::LevelSetting>(tw::game::LevelSetting::kResourceName);
            !catalogue) {
            return tw::Error{"the level catalogue cannot be loaded (" + catalogue.error() + "); pass --assets DIR"};
        }
        if (auto adverts =
                tw::platform::SetUpDesktopAdverts(backends.native(), backends.gameServices(), running.dataFolder(),
                                                  running.options().ads, running.options().language);
            !adverts) {
            return adverts;
        }
        // Reached only once the catalogue and the adverts have succeeded, so a failed start leaves
        // no game scenes registered.
        tw::game::RegisterGameScenes(running.runtime(), running.options().language);
        return {};
    });
}
