#include "game/analytics/FacadeConfig.h"

#include <fstream>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

namespace tw::game {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

FacadeConfig FacadeConfig::Read(const std::filesystem::path& file) {
    FacadeConfig config;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#' || text.front() == ';' || text.front() == '[') continue;
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(text.substr(0, equals));
        const std::string value(Trimmed(text.substr(equals + 1)));
        if (key == "attribution_developer_key") config.attributionDeveloperKey = value;
        if (key == "social_application_id") config.socialApplicationId = value;
        if (key == "social_client_token") config.socialClientToken = value;
    }
    return config;
}

FacadeConfig FacadeConfig::ReadFromDataFolder() {
    const PrefStore& store = PlayerPrefs::Store();
    if (!store.IsPersistent()) return {};
    return Read(store.FilePath().parent_path() / kFileName);
}

}  // namespace tw::game
