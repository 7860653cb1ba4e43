#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tw {

struct DataFolderResult {
    // The folder chosen; filled in even when it could not be created, so the
    // caller can name it in a message.
    std::filesystem::path folder;
    // Empty when the folder exists and is usable.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Picks the folder for saved data: the override when given, else
// $XDG_DATA_HOME/tumblewick, else $HOME/.local/share/tumblewick. Creates it
// with its parents. Never throws.
DataFolderResult ResolveDataFolder(std::optional<std::filesystem::path> overrideDir);

}  // namespace tw
