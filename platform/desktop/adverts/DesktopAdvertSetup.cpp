/*
 * Combines the settings file and the switch into one AdvertSettings, hands it to the platform,
 * then connects the overlay and the leaderboard window to the services. The settings are complete
 * before the platform is touched, so a bad switch returns its error with nothing configured.
 */
#include "platform/desktop/adverts/DesktopAdvertSetup.h"

#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPlatform.h"

namespace tw::platform {

Result<void> SetUpDesktopAdverts(DesktopPlatform& platform, DesktopGameServices& services,
                                 const std::filesystem::path& dataFolder, std::string_view adsSwitch,
                                 std::string_view language) {
    AdvertSettings settings =
        dataFolder.empty() ? AdvertSettings{} : LoadAdvertSettings(dataFolder / kAdvertSettingsFile);
    if (!adsSwitch.empty()) {
        Result<AdvertSettings> switched = ApplyAdvertSwitch(adsSwitch, settings);
        if (!switched) return Error{switched.error()};
        settings = *switched;
    }
    platform.ConfigureAdverts(settings);
    // Only "zh" and "en" fix the language; any other value, "fr" as well as empty, falls back to
    // the system's.
    const OverlayLanguage shown = language == "zh"   ? OverlayLanguage::Chinese
                                  : language == "en" ? OverlayLanguage::English
                                                     : SystemOverlayLanguage();
    // This callback and the next keep references, so services and platform must outlive their use.
    platform.ShowOverlay(shown, [&services] { return services.BestScoreLines(); });
    services.SetLeaderboardWindow([&platform] { platform.ShowLeaderboard(); });
    if (settings.showAtStart == "banner") platform.ShowBanner("", BannerEdge::Bottom);
    if (settings.showAtStart == "interstitial") platform.ShowInterstitial();
    if (settings.showAtStart == "video") platform.PlayRewardVideo("ScriptedRun", EarnedFlag::Clear);
    if (settings.showAtStart == "quit") platform.ConfirmQuit();
    return {};
}

}  // namespace tw::platform
