/*
 * Forwards static calls for reading and writing player settings to one shared store. Until a store
 * is attached, or after null is attached, they go to a store in memory, created on first use.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace tw {

namespace {
PrefStore* g_attached = nullptr;

PrefStore& Fallback() {
    static PrefStore memory = PrefStore::InMemory();
    return memory;
}
}  // namespace

// Keeps only the pointer, so the store must outlive its use here. Values already set in the memory
// store are not carried over.
void PlayerPrefs::Attach(PrefStore* store) { g_attached = store; }
PrefStore& PlayerPrefs::Store() { return g_attached ? *g_attached : Fallback(); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) { return Store().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::Save() {
    // Callers get no result; a failure is only logged, and only for a store that is meant to
    // persist.
    const Result<void> saved = Store().Save();
    // A store kept in memory cannot save; the host said so once when it opened it.
    if (!saved && Store().IsPersistent()) Log::Error("saving the player's data failed: " + saved.error());
}

}  // namespace tw
