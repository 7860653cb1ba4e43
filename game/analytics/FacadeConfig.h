#pragma once
#include <filesystem>
#include <string>

namespace tw::game {

/// What the outside analytics services are given to identify the game. These are
/// secrets of the publisher's accounts: they come from "analytics.ini" in the data
/// folder, are empty without it, and are never logged.
struct FacadeConfig {
    static constexpr const char* kFileName = "analytics.ini";

    /// The attribution service's developer key (22 letters and digits when issued).
    std::string attributionDeveloperKey;
    /// The social network's application id and client token.
    std::string socialApplicationId;
    std::string socialClientToken;

    /// Reads `file`: "key = value" lines, '#' or ';' comments, section headers and
    /// unknown keys ignored. A missing file gives the empty configuration.
    static FacadeConfig Read(const std::filesystem::path& file);
    /// The configuration in the current data folder.
    static FacadeConfig ReadFromDataFolder();
};

}  // namespace tw::game
