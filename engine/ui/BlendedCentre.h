#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Math.h"

namespace tw {

/// The colours (straight alpha) at the corners of a sliced picture's middle, lower
/// left, upper left, upper right, lower right.
using CentreColors = std::array<Color, 4>;

/// The middle's corner colours when the middle, as the sampler filters it, is a plain
/// colour or a straight blend between its corners under one alpha, as a panel's face
/// with a gradient is: drawn as a quad of those colours it looks the same and reads no texture, which
/// a software rasteriser pays most of a pixel's time for. Nothing when it is not.
/// `rgba` is `width` x `height` pixels, top row first; `border` is left, bottom,
/// right, top in pixels.
std::optional<CentreColors> FindBlendedCentre(std::span<const uint8_t> rgba, int width, int height,
                                              const Vector4& border);

}  // namespace tw
