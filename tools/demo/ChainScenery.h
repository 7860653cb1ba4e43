#pragma once
#include <vector>

namespace tw {

class GameObject;
class World;

/// The objects of the chain demo.
struct ChainScenery {
    GameObject* camera = nullptr;
    GameObject* light = nullptr;
    GameObject* floor = nullptr;
    GameObject* ball = nullptr;
    std::vector<GameObject*> dominoes;
};

/// The chain demo as it looks, without physics: a lit floor, `dominoCount`
/// rounded dominoes along a gentle S-curve, a ball behind the first one, a
/// directional light with soft shadows and a camera looking down at about 50
/// degrees from behind the ball, on the pink background.
ChainScenery BuildChainScenery(World& world, int dominoCount);

}  // namespace tw
