/*
 * Brings up the window root from its template, taking UIManager::Instance as the sign that one
 * exists.
 */
#include "game/ui/WindowRoot.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowRegistration.h"

namespace tw::game {

bool CreateWindowRoot(World& world) {
    RegisterWindowComponents();
    if (UIManager::Instance) return true;
    const Template* root = Resources::LoadTemplate(kWindowRootTemplate);
    if (!root) return false;
    world.Instantiate(root->root());
    // Instantiating succeeds only if a UIManager in the template has set Instance.
    if (UIManager::Instance) return true;
    Log::Error(std::string("WindowRoot: '") + kWindowRootTemplate + "' has no UIManager");
    return false;
}

}  // namespace tw::game
