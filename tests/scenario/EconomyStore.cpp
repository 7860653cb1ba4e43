/*
 * Writes the starting preferences for the economy runs and reads back what a finished run left:
 * skins, integers and window names. The readers return fallbacks for missing entries, so a test
 * fails on its own comparison.
 */
#include "EconomyStore.h"

#include <fstream>

#include "engine/prefs/PrefStore.h"

namespace tw::test {

bool PrepareEconomyStore(const DataFolder& data) {
    PrefStoreOpenResult opened = PrefStore::Open(data.path());
    opened.store.SetInt("LevelIndex", kStartLevelIndex);
    opened.store.SetInt("LevelLastPlay", kStartLevelIndex);
    opened.store.SetInt("Coin", kStartDiamonds);
    opened.store.SetInt("OwnKey", kStartKeys);
    opened.store.SetInt("_PlayedKeyChest_", 1);
    return opened.store.Save().ok();
}

std::vector<OwnedSkin> OwnedSkins(const nlohmann::json& prefs) {
    std::vector<OwnedSkin> skins;
    if (!prefs.contains("SkinOwn")) return skins;
    // The list is saved as a string that itself holds JSON, hence the second parse. Without
    // exceptions, bad text gives a discarded value, which the object check turns into an empty
    // list.
    const nlohmann::json list = nlohmann::json::parse(prefs["SkinOwn"].get<std::string>(), nullptr, false);
    if (!list.is_object()) return skins;
    for (const nlohmann::json& skin : list.value("ownSkins", nlohmann::json::array())) {
        // A missing limit type becomes -1, which matches neither owned nor on trial.
        skins.push_back({skin.value("Key", ""), skin.value("LimitType", -1), skin.value("Value", std::int64_t{0})});
    }
    return skins;
}

int PrefInt(const nlohmann::json& prefs, const std::string& key, int fallback) {
    // A value of another type, such as a string, also gives the fallback.
    return prefs.contains(key) && prefs[key].is_number_integer() ? prefs[key].get<int>() : fallback;
}

nlohmann::json ShippedAsset(const std::string& name) {
    std::ifstream file(std::string(TW_TEST_ASSETS_DIR) + "/" + name + ".json");
    return nlohmann::json::parse(file, nullptr, false);
}

std::vector<std::string> DumpedWindows(const GameRun& run) {
    std::vector<std::string> names;
    for (const nlohmann::json& window : run.state.value("windows", nlohmann::json::array()))
        names.push_back(window.value("name", ""));
    return names;
}

}  // namespace tw::test
