#include "game/analytics/TrackingSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tw::game {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

TrackingSettings TrackingSettings::Parse(std::string_view text) {
    TrackingSettings settings;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string value(Trimmed(line.substr(equals + 1)));
        if (name == "endpoint")
            settings.endpoint = value;
        else if (name == "domestic_endpoint")
            settings.domesticEndpoint = value;
        else if (name == "key")
            settings.key = value;
    }
    return settings;
}

TrackingSettings TrackingSettings::Load(const std::filesystem::path& dataFolder) {
    TrackingSettings settings;
    if (std::ifstream file(dataFolder / kFileName); !dataFolder.empty() && file) {
        std::ostringstream text;
        text << file.rdbuf();
        settings = Parse(text.str());
    }
    if (const char* key = std::getenv(kKeyVariable); key && *key) settings.key = key;
    return settings;
}

}  // namespace tw::game
