#pragma once
#include <optional>

#include "engine/host/HostOptions.h"
#include "engine/host/UserSettings.h"

namespace tw {

/// Puts what the settings file asks for into `options` (the built-in defaults); the
/// file's advert items go before whatever `options.ads` already holds.
void ApplyUserSettings(const UserSettings& settings, HostOptions& options);

/// The start-up's options: the built-in defaults in `options`, the settings file over
/// them, the command line over both. The settings file is --config's, else the
/// default one (written when missing); runs with --headless or --screenshot read only
/// --config's, so automated runs never depend on the player's file. Problems with
/// the file are reported on standard error and never stop the run. Returns an exit
/// status as ParseHostOptions does.
std::optional<int> ParseHostOptionsAndSettings(int argc, char** argv, HostOptions& options);

}  // namespace tw
