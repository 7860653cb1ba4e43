#pragma once
#include "tools/demo/ChainScenery.h"

namespace tw {

class World;

/// The chain demo with physics: a floor, `dominoCount` dominoes in a gentle
/// S-curve, and a ball already flying at the first one, so that the chain starts
/// falling within the first second. Needs a PhysicsWorld in the world's runtime
/// (made before this is called or after; bodies join when it steps).
ChainScenery BuildChainDemo(World& world, int dominoCount = 200);

}  // namespace tw
