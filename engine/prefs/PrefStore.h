#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/PrefValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct PrefStoreOpenResult;

// The player's key-value preferences, kept in `prefs.sqlite` in the data
// folder. Changes are visible at once and reach the disk on Save(), or on
// destruction as a best effort. Not thread-safe: use it from one thread.
class PrefStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens the store in `folder`. A damaged file is moved aside and replaced
    // by an empty store; when no file can be used at all the store lives in
    // memory only. Either way the result's message says what happened.
    static PrefStoreOpenResult Open(const std::filesystem::path& folder);
    // A store that is never written anywhere.
    static PrefStore InMemory();

    PrefStore(PrefStore&& other) noexcept;
    // Saves what the replaced store still had pending.
    PrefStore& operator=(PrefStore&& other) noexcept;
    // Saves pending changes; errors are dropped because nobody is left to
    // report them to.
    ~PrefStore();

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or one stored with another type, gives the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction and returns once it is
    // on disk. An error says why nothing could be written; the changes then
    // stay pending for the next attempt. A store that lives in memory only
    // gives its reason for that whenever changes are pending.
    Result<void> Save();

    bool HasUnsavedChanges() const;
    // False for a store that only lives in memory.
    bool IsPersistent() const;
    // The database file, or empty for a store created by InMemory().
    const std::filesystem::path& FilePath() const;

    // Every key with its value, sorted by key (byte order of the UTF-8 text).
    std::vector<PrefEntry> Entries() const;

private:
    struct State;
    explicit PrefStore(std::unique_ptr<State> state);

    // A moved-from store has no state and may only be destroyed or assigned.
    std::unique_ptr<State> m_state;
};

struct PrefStoreOpenResult {
    PrefStore store;
    // Set when the store is not simply the file as it was: the file was moved
    // aside, or the store is in memory only.
    std::optional<std::string> message;
};

}  // namespace tw
