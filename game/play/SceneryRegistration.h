#pragma once

namespace tw::game {

/// Lets templates name the scenery components (camera shake, backdrop, texture
/// turning and scrolling, spinning, upright keeping, circle layout, notch stretch,
/// frame-rate display) and the tutorial guide with its hand. Calling it again does
/// nothing.
void RegisterSceneryComponents();

}  // namespace tw::game
