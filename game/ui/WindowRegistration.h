#pragma once

namespace tw::game {

/// Registers the window manager, the windows and the widget adapters that templates
/// name. Safe to call more than once.
void RegisterWindowComponents();

}  // namespace tw::game
