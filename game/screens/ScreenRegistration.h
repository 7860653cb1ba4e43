#pragma once

namespace tw::game {

/// Makes the screen classes known to the templates that name them.
void RegisterScreenComponents();

}  // namespace tw::game
