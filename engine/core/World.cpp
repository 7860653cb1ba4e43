/*
 * Stores the game's objects, links them under a list of roots and leads their components through
 * their hooks. Objects are made by AddObject, alone or as part of a copied tree; activation then
 * wakes each component and puts the enabled ones in the live list, which the per-frame walks read
 * once RunStarts has started them. Destroy only queues, and FlushDestroyQueue later passes the
 * queue to DestroyImmediate. Hooks may call back into the world at many points, so flags are set
 * before a hook runs, lists are walked by index, and handles stand in for pointers that a hook
 * might invalidate.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace tw {

World::World() = default;

World::~World() {
    // Tear down without hooks: the process or test is ending.
    m_listener = nullptr;
    // These two lists hold plain pointers into m_objects, so they are emptied before the objects
    // themselves go.
    m_roots.clear();
    m_live.clear();
    m_objects.clear();
}

// Stores and links the object but runs no hook; Instantiate activates its copies afterwards.
GameObject& World::AddObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), this);
    GameObject& added = *object;
    // Taken before the push, this is the slot the object is about to fill. RemoveObject depends on
    // it staying correct.
    added.m_storeIndex = m_objects.size();
    added.m_sceneHandle = m_activeSceneHandle;
    m_objects.push_back(std::move(object));
    if (parent) {
        added.m_transform.m_parent = parent;
        parent->m_children.push_back(&added.m_transform);
        // A child made under an inactive parent starts out inactive in the hierarchy.
        added.m_activeInHierarchy = parent->gameObject().activeInHierarchy();
    } else {
        m_roots.push_back(&added);
    }
    return added;
}

GameObject& World::CreateObject(std::string name, Transform* parent) { return AddObject(std::move(name), parent); }

// Copies depth first, so a parent's components come before its children's in `copies`. Each
// original object and component is paired with its copy in `map`, which the caller needs for the
// remapping step.
GameObject& World::CopyTree(const GameObject& original, Transform* parent, CloneMap& map,
                            std::vector<Component*>& copies) {
    GameObject& copy = AddObject(original.name(), parent);
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    copy.m_activeSelf = original.m_activeSelf;
    // Worked out from the new parent, not taken from the original: an object that is active itself
    // but sits under an inactive parent becomes active when copied to the root.
    copy.m_activeInHierarchy = original.m_activeSelf && (!parent || parent->gameObject().activeInHierarchy());
    const Transform& from = original.transform();
    copy.m_transform.m_localPosition = from.localPosition();
    copy.m_transform.m_localRotation = from.localRotation();
    copy.m_transform.m_localScale = from.localScale();
    map.Add(original, copy);
    for (const auto& component : original.components()) {
        Component& cloned = copy.AttachComponent(component->Clone());
        map.Add(*component, cloned);
        copies.push_back(&cloned);
    }
    for (const Transform* child : from.children()) CopyTree(child->gameObject(), &copy.m_transform, map, copies);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    ++m_batchDepth;
    GameObject& copy = CopyTree(original, parent, map, copies);
    // Remapping waits for the whole tree, because a field may refer to an object or component that
    // is copied later than its owner.
    for (Component* component : copies) component->RemapClonedFields(map);
    --m_batchDepth;
    // Hooks run only now, when the tree is complete and remapped. An inactive copy gets none here.
    if (m_batchDepth == 0 && copy.activeInHierarchy()) Activate(copy);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    ++m_batchDepth;
    GameObject& copy = CopyTree(original, parent, map, copies);
    // The pose is set before activation, so Awake and OnEnable already find the copy in its place.
    copy.transform().SetPositionAndRotation(position, rotation);
    for (Component* component : copies) component->RemapClonedFields(map);
    --m_batchDepth;
    if (m_batchDepth == 0 && copy.activeInHierarchy()) Activate(copy);
    return copy;
}

// --- Activation -------------------------------------------------------------------

void World::Activate(GameObject& object) {
    // Hooks may attach components, so walk by index and let the flags make it idempotent.
    for (size_t i = 0; i < object.m_components.size(); ++i) ActivateComponent(*object.m_components[i]);
    // The child list is fetched anew on each pass because a hook may change it. An object's own
    // components are activated before its children's, and inactive branches are skipped.
    for (size_t i = 0; i < object.transform().children().size(); ++i) {
        GameObject& child = object.transform().children()[i]->gameObject();
        if (child.activeInHierarchy()) Activate(child);
    }
}

// Covers the object's own components and does not descend to its children. The listener hears of
// every component, even a disabled one, while DisableComponent ignores those that are not live.
void World::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (m_listener) m_listener->OnComponentDeactivated(component);
        DisableComponent(component);
    }
}

void World::ActivateComponent(Component& component) {
    if (!component.m_gameObject->activeInHierarchy()) return;
    if (!component.m_awoken) {
        // Set before the call, so that a hook which leads back here cannot run Awake twice. Awake
        // also runs on a disabled component, as long as its object is active.
        component.m_awoken = true;
        component.Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (component.m_enabled && component.m_gameObject->activeInHierarchy()) EnableComponent(component);
}

// All the bookkeeping is finished before OnEnable, so a component that disables itself there
// already has a valid slot to give up.
void World::EnableComponent(Component& component) {
    if (component.m_live || component.m_destroyQueued) return;
    component.m_live = true;
    component.m_hooks = component.OverriddenHooks();
    component.m_liveIndex = static_cast<int>(m_live.size());
    m_live.push_back(&component);
    // A component switched off and on again before its Start is queued twice; RunStarts drops the
    // second entry by the started flag.
    if (!component.m_started) m_pendingStart.emplace_back(&component);
    component.OnEnable();
}

void World::DisableComponent(Component& component) {
    if (!component.m_live) return;
    component.m_live = false;
    // The slot is blanked, not erased, so a walk in progress keeps its position and other
    // components keep their indices.
    m_live[static_cast<size_t>(component.m_liveIndex)] = nullptr;
    component.m_liveIndex = -1;
    m_liveHasHoles = true;
    component.OnDisable();
}

// Does nothing when the list already agrees. An object that newly becomes a root joins the active
// scene, while one already listed keeps its scene handle.
void World::OnRootChanged(GameObject& object, bool isRoot) {
    auto found = std::find(m_roots.begin(), m_roots.end(), &object);
    if (isRoot && found == m_roots.end()) {
        m_roots.push_back(&object);
        object.m_sceneHandle = m_activeSceneHandle;
    } else if (!isRoot && found != m_roots.end()) {
        m_roots.erase(found);
    }
}

// --- Destruction ------------------------------------------------------------------

void World::Destroy(GameObject& object) {
    // The flag keeps an object from being queued twice.
    if (object.m_destroyQueued) return;
    object.m_destroyQueued = true;
    m_destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    // A live component goes on receiving hooks until the flush, but once disabled it cannot become
    // live again, since EnableComponent refuses a queued one.
    if (component.m_destroyQueued) return;
    component.m_destroyQueued = true;
    m_destroyComponents.emplace_back(&component);
}

// Takes a component out of play without calling OnDestroy. The flag comes first, so OnDisable
// cannot bring the component back.
void World::RetireComponent(Component& component) {
    component.m_destroyQueued = true;
    if (m_listener) m_listener->OnComponentDestroyed(component);
    DisableComponent(component);
}

namespace {
// Lists parents before their descendants. DestroyImmediate relies on this: the first entry is the
// top, and the reverse order frees children first.
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

// Works in passes over the whole tree: every component is retired, then OnDestroy runs, and only
// then is memory freed. OnDestroy hooks can therefore still reach other objects of the tree.
void World::DestroyImmediate(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<Handle<GameObject>> handles(tree.begin(), tree.end());
    for (GameObject* each : tree) {
        each->m_destroyQueued = true;
        for (size_t i = 0; i < each->m_components.size(); ++i) RetireComponent(*each->m_components[i]);
    }
    for (auto& handle : handles) {
        if (!handle) continue;
        for (size_t i = 0; i < handle->m_components.size(); ++i) {
            Component& component = *handle->m_components[i];
            // A component that never had Awake gets no OnDestroy. Clearing the flag first keeps
            // the hook from running twice.
            if (component.m_awoken) {
                component.m_awoken = false;
                component.OnDestroy();
            }
        }
    }
    // A hook may already have destroyed the top object, which leaves its handle empty.
    if (!handles.front()) return;
    GameObject& top = *handles.front();
    if (top.transform().parent()) {
        top.transform().DetachFromParent();
    } else if (auto root = std::find(m_roots.begin(), m_roots.end(), &top); root != m_roots.end()) {
        m_roots.erase(root);
    }
    // Children first, so no transform points at a freed parent.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        if (*it) RemoveObject(**it);
    }
}

void World::DestroyImmediate(Component& component) {
    GameObject& owner = component.gameObject();
    RetireComponent(component);
    if (component.m_awoken) {
        component.m_awoken = false;
        component.OnDestroy();
    }
    auto& list = owner.m_components;
    // Searched only after the hooks, which may have changed the list. Erasing the entry frees the
    // component, so the reference is dead from here on.
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &component; });
    if (found != list.end()) list.erase(found);
}

// Removes in constant time by moving the last object into the gap: with five objects, removing
// index 2 moves the one at 4 there and sets its index to 2. The reference is dead afterwards.
void World::RemoveObject(GameObject& object) {
    const size_t index = object.m_storeIndex;
    object.m_transform.m_children.clear();
    object.m_transform.m_parent = nullptr;
    if (index != m_objects.size() - 1) {
        std::swap(m_objects[index], m_objects.back());
        m_objects[index]->m_storeIndex = index;
    }
    m_objects.pop_back();
}

void World::FlushDestroyQueue() {
    // OnDestroy hooks may queue further destructions; run until nothing is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Moved to a local list so that hooks queue into an empty one, not the one being walked.
        // An entry whose target went earlier has an empty handle and is skipped.
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& handle : components) {
            if (handle) DestroyImmediate(*handle);
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& handle : objects) {
            if (handle) DestroyImmediate(*handle);
        }
    }
}

// --- Scenes -----------------------------------------------------------------------

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because DestroyScene compares the handles of roots only.
    Transform& top = object.transform().root();
    top.gameObject().m_sceneHandle = kKeptSceneHandle;
}

void World::DestroyScene(int sceneHandle) {
    // Gathered first because each destruction changes m_roots, and held as handles because one
    // root's hooks may destroy another.
    std::vector<Handle<GameObject>> doomed;
    for (GameObject* root : m_roots) {
        if (root->m_sceneHandle == sceneHandle) doomed.emplace_back(root);
    }
    for (auto& handle : doomed) {
        if (handle) DestroyImmediate(*handle);
    }
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // For "Root/Child" this is "Root", and the rest goes to the root's own Find. Roots may
        // share a name, so a miss under one moves on to the next.
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : m_roots) {
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            if (Transform* found = root->transform().Find(nameOrPath.substr(slash + 1))) {
                if (found->gameObject().activeInHierarchy()) return &found->gameObject();
            }
        }
        return nullptr;
    }
    // Depth first, testing an object before its children. An inactive object hides its whole
    // branch.
    struct Search {
        static GameObject* In(GameObject& object, std::string_view name) {
            if (!object.activeInHierarchy()) return nullptr;
            if (object.name() == name) return &object;
            for (Transform* child : object.transform().children()) {
                if (GameObject* found = In(child->gameObject(), name)) return found;
            }
            return nullptr;
        }
    };
    for (GameObject* root : m_roots) {
        if (GameObject* found = Search::In(*root, nameOrPath)) return found;
    }
    return nullptr;
}

// --- Per-frame hooks --------------------------------------------------------------

void World::RunStarts() {
    // The queue is moved out, so components enabled by a Start wait for the next call.
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& handle : pending) {
        Component* component = handle.Get();
        // A component disabled before its Start is dropped here; EnableComponent queues it again
        // when it returns.
        if (!component || !component->m_live || component->m_started) continue;
        component->m_started = true;
        component->Start();
    }
}

// Hooks can start a walk inside a walk, so m_iterating counts the depth and the list is compacted
// only after the outermost one.
template <class Hook>
void World::ForEachStarted(unsigned hookBit, Hook hook) {
    ++m_iterating;
    // Components enabled during the walk join at the end and wait for their Start.
    for (size_t i = 0; i < m_live.size(); ++i) {
        Component* component = m_live[i];
        if (component && component->m_started && (hookBit == 0 || (component->m_hooks & hookBit))) {
            hook(*component);
        }
    }
    --m_iterating;
    CompactLive();
}

// Closes the holes while keeping the order: A, hole, B, C becomes A, B, C, and B's index drops
// from 2 to 1.
void World::CompactLive() {
    if (!m_liveHasHoles || m_iterating > 0) return;
    size_t kept = 0;
    for (Component* component : m_live) {
        if (!component) continue;
        component->m_liveIndex = static_cast<int>(kept);
        m_live[kept++] = component;
    }
    m_live.resize(kept);
    m_liveHasHoles = false;
}

void World::RunFixedUpdate() {
    ForEachStarted(Component::kFixedUpdate, [](Component& component) { component.FixedUpdate(); });
}

void World::RunUpdate() {
    ForEachStarted(Component::kUpdate, [](Component& component) { component.Update(); });
}

void World::RunLateUpdate() {
    ForEachStarted(Component::kLateUpdate, [](Component& component) { component.LateUpdate(); });
}

void World::BroadcastApplicationFocus(bool focused) {
    // Bit 0 skips the hook test, so each started live component is called.
    ForEachStarted(0, [focused](Component& component) { component.OnApplicationFocus(focused); });
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachStarted(0, [paused](Component& component) { component.OnApplicationPause(paused); });
}

}  // namespace tw
