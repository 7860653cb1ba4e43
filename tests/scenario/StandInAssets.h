#pragma once
#include <filesystem>

#include "GameRun.h"

namespace tw::test {

/// An assets folder inside `data` that is the shipped one (linked entry by entry) with
/// the tests' own window templates (tests/scenario/data/UI) over it, for the screens
/// whose templates are not shipped yet. Pass it to the game as --assets.
std::filesystem::path StandInAssets(const DataFolder& data);

/// Whether the shipped assets hold the window template "UI/<name>".
bool ShipsWindow(const char* name);

}  // namespace tw::test
