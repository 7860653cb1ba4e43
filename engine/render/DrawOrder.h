#pragma once
#include <string_view>

namespace tw {

class PropertyReader;

/// Whether the scene can hide what a renderer draws. `InScene` things are hidden
/// by whatever stands in front of them. `OnTop` things are drawn once the whole
/// scene is, without the depth test, so nothing in it hides them: aiming
/// graphics the player must always see, the flash of an explosion. They go in
/// this order: lines, then particles, then transparent meshes far to near, then
/// opaque meshes far to near (a convex mesh needs no depth test of its own).
enum class DrawOrder { InScene, OnTop };

/// Read by name ("InScene", "OnTop"); another name is a load error.
void ReadField(const PropertyReader& properties, std::string_view key, DrawOrder& order);

}  // namespace tw
