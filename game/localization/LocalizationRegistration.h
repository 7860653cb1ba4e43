#pragma once

namespace tw::game {

/// Lets window templates name LocalizationText and LocalizationSprite. Safe to call
/// more than once.
void RegisterLocalizationComponents();

}  // namespace tw::game
