#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Result.h"

namespace tw {

// Picks the folder for saved data: the override when given, else
// $XDG_DATA_HOME/tumblewick, else $HOME/.local/share/tumblewick. Creates it
// with its parents. An error names the folder that could not be made.
Result<std::filesystem::path> ResolveDataFolder(std::optional<std::filesystem::path> overrideDir);

}  // namespace tw
