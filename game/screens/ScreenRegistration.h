#pragma once

namespace tw::game {

/// Makes the screen classes known to the templates that name them; called from
/// RegisterWindowComponents.
void RegisterScreenComponents();

}  // namespace tw::game
