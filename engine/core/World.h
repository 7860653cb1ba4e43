#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tw {

/// Told about components leaving play, so that routines and delayed calls owned by
/// them can stop. Each call comes before the component's OnDisable or OnDestroy.
class WorldListener {
public:
    virtual ~WorldListener() = default;
    /// A component's object stopped being active in the hierarchy.
    virtual void OnComponentDeactivated(Component& component) = 0;
    /// A component is about to be destroyed.
    virtual void OnComponentDestroyed(Component& component) = 0;
};

/// Scene handle of the objects kept across scene loads.
inline constexpr int kKeptSceneHandle = -1;

/// Owns every live game object and calls their components' hooks.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    void SetListener(WorldListener* listener) { m_listener = listener; }

    /// A new active object, a root of the active scene unless a parent is given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// A copy of `original` (a live object or a template's) with its children and
    /// components. Under `parent` its local pose is the original's.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    /// Destroys at the end of the frame (see FlushDestroyQueue).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys now, calling OnDisable and OnDestroy. Never call it from inside a hook
    /// of the object itself; prefer Destroy.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Runs the queued destructions, including those queued by OnDestroy hooks.
    void FlushDestroyQueue();

    /// Roots of every scene, in creation order.
    const std::vector<GameObject*>& roots() const { return m_roots; }
    size_t objectCount() const { return m_objects.size(); }
    /// An active object by name, or by a path from a root ("Root/Child").
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* root : m_roots) {
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (GameObject* root : m_roots) {
            for (T* each : root->GetComponentsInChildren<T>()) found.push_back(each);
        }
        return found;
    }

    // Scenes.
    int activeSceneHandle() const { return m_activeSceneHandle; }
    void SetActiveSceneHandle(int handle) { m_activeSceneHandle = handle; }
    /// Marks a root object (or the root of the given object) as kept across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// Destroys at once every root of the given scene.
    void DestroyScene(int sceneHandle);

    // Hooks, called by the frame loop.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationPause(bool paused);

private:
    friend class GameObject;
    friend class Component;

    GameObject& AddObject(std::string name, Transform* parent);
    GameObject& CopyTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<Component*>& copies);
    void RemoveObject(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void ActivateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RetireComponent(Component& component);
    void OnRootChanged(GameObject& object, bool isRoot);
    /// Walks the started live components whose type has `hookBit` (0: every one).
    template <class Hook>
    void ForEachStarted(unsigned hookBit, Hook hook);
    void CompactLive();

    std::vector<std::unique_ptr<GameObject>> m_objects;  ///< unordered; see GameObject::m_storeIndex
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_live;  ///< enabled components on active objects; holes are nullptr
    bool m_liveHasHoles = false;
    int m_iterating = 0;
    std::vector<Handle<Component>> m_pendingStart;
    std::vector<Handle<GameObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;
    int m_batchDepth = 0;  ///< while copying a tree, hooks wait until it is complete
    int m_activeSceneHandle = 0;
    WorldListener* m_listener = nullptr;
};

}  // namespace tw
