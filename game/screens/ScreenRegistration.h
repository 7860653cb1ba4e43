#pragma once

namespace tw::game {

/// Registers the screens' window classes; called from RegisterWindowComponents.
void RegisterScreenComponents();

}  // namespace tw::game
