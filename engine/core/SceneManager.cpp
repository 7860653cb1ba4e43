/*
 * Keeps a table of scene builders and swaps the active scene in two steps: LoadScene records a
 * build index, and ApplyPendingLoad later destroys the old scene and runs the new builder.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tw {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    m_builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!m_builders.contains(buildIndex)) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    m_pending = buildIndex;
    return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) return false;
    ApplyPendingLoad();
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!m_pending) return;
    const int buildIndex = *m_pending;
    // Cleared before the builder and the event run, so a LoadScene made by either is kept for the
    // next ApplyPendingLoad.
    m_pending.reset();
    const Entry& entry = m_builders.at(buildIndex);
    if (m_active.buildIndex >= 0) m_world.DestroyScene(m_active.handle);
    // A reload also gets a fresh handle, for example 1 and then 2, which keeps old and new objects
    // apart.
    m_active = Scene{buildIndex, entry.name, m_nextHandle++};
    m_world.SetActiveSceneHandle(m_active.handle);
    entry.builder(m_world);
    sceneLoaded.Invoke(m_active);
}

}  // namespace tw
