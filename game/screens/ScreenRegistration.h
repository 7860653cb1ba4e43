#pragma once

namespace tw::game {

/// Makes the screens' classes known to templates; called by RegisterWindowComponents.
void RegisterScreenComponents();

}  // namespace tw::game
