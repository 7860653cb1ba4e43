/*
 * Builds the tracking settings from an ini text, then lets the environment override the key.
 */
#include "game/analytics/TrackingSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/KeyValueText.h"

namespace tw::game {

// When a name is repeated the last line wins, and unknown names are ignored.
TrackingSettings TrackingSettings::Parse(std::string_view text) {
    TrackingSettings settings;
    for (const KeyValueLine& line : ReadKeyValueText(text)) {
        if (line.kind != KeyValueLineKind::Pair) continue;
        const std::string_view name = line.key;
        const std::string value(line.value);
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
    // An empty folder would turn the path into a bare file name in the working directory, so it is
    // ruled out even if such a file opens.
    if (std::ifstream file(dataFolder / kFileName); !dataFolder.empty() && file) {
        std::ostringstream text;
        text << file.rdbuf();
        settings = Parse(text.str());
    }
    // Runs after the file is parsed so that it wins; a variable set to nothing leaves the file's
    // key.
    if (const char* key = std::getenv(kKeyVariable); key && *key) settings.key = key;
    return settings;
}

}  // namespace tw::game
