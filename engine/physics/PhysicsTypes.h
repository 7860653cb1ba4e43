#pragma once

namespace tw {

/// Layer masks are bit masks over layers 0-31: 1 is layer 0 alone, 257 is layers 0 and 8.
inline constexpr int kAllLayers = -1;
/// Every layer but 2, the layer of objects that rays should pass through.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kIgnoreRaycastLayer = 2;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Whether two layers touch each other.
enum class LayerCollision { Collide, Ignore };

}  // namespace tw
