#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace tw::platform {

/// How the desktop's simulated advert network behaves: the share of loads that
/// succeed for each kind (0 never, 1 always) and its timing in real seconds.
struct AdvertSettings {
    double bannerFill = 1.0;
    double interstitialFill = 1.0;
    double videoFill = 1.0;
    /// From an advert's show until the next one of its kind is loaded.
    double loadSeconds = 1.0;
    double videoSeconds = 5.0;
    /// From an interstitial's start until its close button appears.
    double interstitialCloseSeconds = 3.0;
    /// What to show as soon as the game runs, for scripted runs and screenshots:
    /// "banner", "interstitial", "video" or "quit"; empty shows nothing.
    std::string showAtStart;

    friend bool operator==(const AdvertSettings&, const AdvertSettings&) = default;
};

/// The settings file's name in the data folder.
inline constexpr std::string_view kAdvertSettingsFile = "adverts.json";

/// Applies a switch such as "fill=1,video=2.5,close=1" over `base`: fill (every kind),
/// bannerFill, interstitialFill, videoFill, load, video, close and show.
Result<AdvertSettings> ApplyAdvertSwitch(std::string_view text, AdvertSettings base);

/// Reads a settings file holding the same keys as the switch. A missing, unreadable or
/// damaged file gives the defaults and a log line saying so.
AdvertSettings LoadAdvertSettings(const std::filesystem::path& file);

}  // namespace tw::platform
