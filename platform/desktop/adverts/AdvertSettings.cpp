/*
 * Turns a comma-separated switch or a JSON file into the settings of the simulated adverts. Both
 * pass their numbers to one helper, so key names and ranges agree, and both fill a copy and stop
 * at the first bad entry. They differ in how they fail: the switch hands back an Error naming the
 * entry, while the file logs a line and gives the untouched defaults.
 */
#include "platform/desktop/adverts/AdvertSettings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

namespace tw::platform {

namespace {

/// Sets one key; false when the key is unknown or the value out of range.
bool Apply(std::string_view key, double value, AdvertSettings& settings) {
    // Shares are chances, so they stop at 1; the times need only be finite and not negative.
    const bool isShare = key == "fill" || key == "bannerFill" || key == "interstitialFill" || key == "videoFill";
    // "nan" passes every comparison and "inf" would hold a video or a load for ever.
    if (!std::isfinite(value) || value < 0.0 || (isShare && value > 1.0)) return false;
    if (key == "fill") {
        // Later keys win: the switch "fill=0,videoFill=1" leaves only videos loading, while
        // "videoFill=1,fill=0" leaves nothing loading.
        settings.bannerFill = settings.interstitialFill = settings.videoFill = value;
    } else if (key == "bannerFill") {
        settings.bannerFill = value;
    } else if (key == "interstitialFill") {
        settings.interstitialFill = value;
    } else if (key == "videoFill") {
        settings.videoFill = value;
    } else if (key == "load") {
        settings.loadSeconds = value;
    } else if (key == "video") {
        settings.videoSeconds = value;
    } else if (key == "close") {
        settings.interstitialCloseSeconds = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace

Result<AdvertSettings> ApplyAdvertSwitch(std::string_view text, AdvertSettings base) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // With no comma left, the npos length takes the whole rest and the next line empties
        // `text`, which ends the loop.
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos) return Error{"--ads: '" + std::string(item) + "' is not key=value"};
        const std::string_view key = item.substr(0, equals);
        const std::string_view number = item.substr(equals + 1);
        // Handled ahead of the number parsing because its value is a word.
        if (key == "show") {
            if (number != "banner" && number != "interstitial" && number != "video" && number != "quit") {
                return Error{"--ads: show takes banner, interstitial, video or quit, not '" + std::string(number) +
                             "'"};
            }
            base.showAtStart = number;
            continue;
        }
        double value = 0.0;
        const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The end check refuses trailing characters: "video=2s" parses as 2 but stops at the s.
        if (failure != std::errc{} || end != number.data() + number.size() || !Apply(key, value, base)) {
            return Error{"--ads: '" + std::string(item) +
                         "' is not a known key with a value in range (fill, bannerFill, interstitialFill, videoFill "
                         "from 0 to 1; load, video, close in seconds)"};
        }
    }
    return base;
}

AdvertSettings LoadAdvertSettings(const std::filesystem::path& file) {
    AdvertSettings settings;
    std::ifstream in(file);
    if (!in) {
        Log::Debug("adverts: no " + file.string() + ", using the default settings");
        return settings;
    }
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("adverts: " + file.string() + " is not a JSON object, using the default settings");
        return settings;
    }
    // Filled apart from `settings`, so a bad key after good ones still returns pure defaults.
    AdvertSettings read = settings;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_number() || !Apply(key, value.get<double>(), read)) {
            Log::Warning("adverts: " + file.string() + " has a bad '" + key + "', using the default settings");
            return settings;
        }
    }
    return read;
}

}  // namespace tw::platform
