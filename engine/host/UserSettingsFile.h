#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace tw {

/// The commented settings file written on first start: every key with what it does
/// and its default, each line commented out so the built-in defaults stay in charge.
std::string DefaultUserSettingsText();

/// Writes DefaultUserSettingsText() to `file`, making its folder, through a temporary
/// file and a rename so a half-written file never takes its place.
Result<void> WriteDefaultUserSettings(const std::filesystem::path& file);

/// $XDG_CONFIG_HOME/tumblewick/settings.ini, else ~/.config/tumblewick/settings.ini;
/// none when neither variable is set.
std::optional<std::filesystem::path> DefaultUserSettingsPath();

}  // namespace tw
