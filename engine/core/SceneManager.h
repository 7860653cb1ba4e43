#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace tw {

class World;

/// A loaded scene as the scene-loaded event reports it.
struct Scene {
    int buildIndex = -1;
    std::string name;
    int handle = 0;  ///< the World's scene handle of its objects
};

/// Scenes by build index. A scene is a function that fills the world with the
/// scene's objects. Loading one replaces the active scene at the end of the frame:
/// its objects are destroyed, except those kept across loads.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : m_world(world) {}

    void Register(int buildIndex, std::string name, Builder builder);
    /// Asks for a load at the end of this frame; a later request in the same frame wins.
    /// Returns false for an unknown build index.
    bool LoadScene(int buildIndex);
    /// Loads at once (start-up, tests); never call it from a hook.
    bool LoadSceneNow(int buildIndex);
    /// Runs a requested load; the frame loop calls it at the end of the frame.
    void ApplyPendingLoad();
    bool loadPending() const { return m_pending.has_value(); }

    const Scene& activeScene() const { return m_active; }
    size_t sceneCount() const { return m_builders.size(); }

    /// Raised after a scene's builder has run.
    Event<const Scene&> sceneLoaded;

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    World& m_world;
    std::map<int, Entry> m_builders;
    std::optional<int> m_pending;
    Scene m_active;
    int m_nextHandle = 1;
};

}  // namespace tw
