#pragma once

namespace tw {
class World;
}

namespace tw::game {

/// The window root's template, made once by start-up and kept for the whole run.
inline constexpr const char* kWindowRootTemplate = "UI/UIRoot";

/// Makes the window root from "UI/UIRoot" unless a window manager already exists.
/// False, with the reason logged, when there is no manager afterwards.
bool CreateWindowRoot(World& world);

}  // namespace tw::game
