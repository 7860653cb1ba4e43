#pragma once

namespace tw::game {

/// Where the banner sits on the screen.
enum class AdsPosition { Top = 0, Bottom = 1 };

}  // namespace tw::game
