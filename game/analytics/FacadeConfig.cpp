/*
 * Fills the analytics keys from a key-value file lying beside the saved preferences; whatever is
 * not found stays an empty string.
 */
#include "game/analytics/FacadeConfig.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/KeyValueText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

namespace tw::game {

FacadeConfig FacadeConfig::Read(const std::filesystem::path& file) {
    FacadeConfig config;
    std::ifstream in(file);
    std::ostringstream whole;
    if (in) whole << in.rdbuf();
    const std::string text = whole.str();
    // Keys are matched exactly, and a later pair with the same key overwrites the earlier one. An
    // unopened file leaves the text empty.
    for (const KeyValueLine& line : ReadKeyValueText(text)) {
        if (line.kind != KeyValueLineKind::Pair) continue;
        const std::string_view key = line.key;
        const std::string value(line.value);
        if (key == "attribution_developer_key") config.attributionDeveloperKey = value;
        if (key == "social_application_id") config.socialApplicationId = value;
        if (key == "social_client_token") config.socialClientToken = value;
    }
    return config;
}

FacadeConfig FacadeConfig::ReadFromDataFolder() {
    const PrefStore& store = PlayerPrefs::Store();
    // A store that lives in memory has no folder to look in, so the configuration stays empty.
    if (!store.IsPersistent()) return {};
    return Read(store.FilePath().parent_path() / kFileName);
}

}  // namespace tw::game
