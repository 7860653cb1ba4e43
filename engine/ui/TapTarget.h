#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace tw {

class World;

/// The window point (points, origin top left) at the centre of the widget at `path`,
/// where a tap would land on it. The path names objects from a root down, joined by
/// '/', as the state dump nests them ("UIRoot/Root/MainMenu/Btn_Setting"). An error
/// names the path when no active widget is there, it takes no pointer, it cannot be
/// used, or another widget covers its centre.
Result<Vector2> FindTapPoint(const World& world, std::string_view path);

}  // namespace tw
