/*
 * Keeps the preferences in memory and passes changes on to a PrefDatabase when there is one. The
 * getters read only `values`, while setters and deletions update `values` and also note the change
 * in `pending`. Save writes `pending` and empties it only on success, so the two maps must be
 * changed together or the file drifts from what the game sees. Open decides whether the store is
 * backed by the existing file, by a new one after the old was moved aside, or by memory alone.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/prefs/FileAside.h"
#include "engine/prefs/PrefDatabase.h"

#include <array>
#include <utility>

namespace tw {
namespace {

// Files SQLite keeps next to the database; a stale log left beside a fresh
// file would be replayed into it, so they move aside together.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

}  // namespace

struct PrefStore::State {
    PrefMap values;
    PrefChanges pending;
    std::unique_ptr<PrefDatabase> database;
    std::filesystem::path file;
    // Why the store lives in memory only; what Save gives while changes are pending.
    std::string notKeptReason;

    // Assigning over a store also ends up here, since the unique_ptr destroys the state it held.
    // The database is still open at this point because members are destroyed after this body. With
    // nothing pending, Write returns at once.
    ~State() {
        if (database) {
            database->Write(pending);
        }
    }

    // One entry is kept per key, so a later change replaces an earlier one, a pending deletion
    // included. The value is copied into `pending` first and only then moved into `values`.
    template <typename Value>
    void Set(std::string_view key, Value&& value) {
        PrefValue stored(std::forward<Value>(value));
        pending.keys.insert_or_assign(std::string(key), stored);
        values.insert_or_assign(std::string(key), std::move(stored));
    }

    // Gives null both for a missing key and for one that holds another type, which is how the
    // getters reach their fallback: a key set with SetInt to 5 and read with GetFloat gives the
    // fallback, not 5.0. The pointer is good only until that entry changes.
    template <typename Value>
    const Value* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : std::get_if<Value>(&found->second);
    }
};

PrefStore::PrefStore(std::unique_ptr<State> state) : m_state(std::move(state)) {}
PrefStore::PrefStore(PrefStore&& other) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&& other) noexcept = default;
PrefStore::~PrefStore() = default;

PrefStoreOpenResult PrefStore::Open(const std::filesystem::path& folder) {
    auto state = std::make_unique<State>();
    state->file = folder / kFileName;
    const std::string fileName = state->file.string();
    const std::string notKept = "; preferences will not be kept after the game closes.";

    PrefDatabase::OpenResult opened = PrefDatabase::Open(state->file);
    if (opened.database) {
        state->database = std::move(opened.database);
        state->values = std::move(opened.entries);
        return {PrefStore(std::move(state)), std::nullopt};
    }

    if (opened.failure == PrefDatabaseFailure::Unavailable) {
        // Keep whatever could be read (a read-only file) so the player's
        // settings still apply for this run.
        state->values = std::move(opened.entries);
        state->notKeptReason = "Preferences file " + fileName + " cannot be used (" + opened.error + ")" + notKept;
        // Copied out first, because the state that owns the text is moved into the store on the
        // next line.
        std::string message = state->notKeptReason;
        return {PrefStore(std::move(state)), std::move(message)};
    }

    // The failed open has already closed its connection, so nothing here still holds the file
    // while it is moved.
    const Result<std::filesystem::path> aside = MoveAside(state->file, "corrupt", kCompanionSuffixes);
    if (!aside) {
        state->notKeptReason = "Preferences file " + fileName + " is unreadable (" + opened.error +
                               ") and could not be moved aside (" + aside.error() + ")" + notKept;
        std::string message = state->notKeptReason;
        return {PrefStore(std::move(state)), std::move(message)};
    }

    std::string message = "Preferences file " + fileName + " was unreadable (" + opened.error + "); moved it to " +
                          aside->string() + " and started with empty preferences.";
    // With the old file out of the way, this open normally finds nothing at the path and creates a
    // new layout.
    PrefDatabase::OpenResult fresh = PrefDatabase::Open(state->file);
    if (!fresh.database) {
        state->notKeptReason =
            "A new preferences file " + fileName + " cannot be created (" + fresh.error + ")" + notKept;
        // Both events are reported: the old file was moved, and the new one could not be made.
        message += " " + state->notKeptReason;
        return {PrefStore(std::move(state)), std::move(message)};
    }
    state->database = std::move(fresh.database);
    return {PrefStore(std::move(state)), std::move(message)};
}

PrefStore PrefStore::InMemory() {
    auto state = std::make_unique<State>();
    state->notKeptReason = "Preferences are kept in memory only.";
    return PrefStore(std::move(state));
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { m_state->Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { m_state->Set(key, value); }
// Converted to std::string because the variant holds no string_view alternative.
void PrefStore::SetString(std::string_view key, std::string_view value) { m_state->Set(key, std::string(value)); }

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = m_state->Find<std::int32_t>(key);
    return value != nullptr ? *value : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = m_state->Find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = m_state->Find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const { return m_state->values.contains(key); }

void PrefStore::DeleteKey(std::string_view key) {
    const auto found = m_state->values.find(key);
    // A key that is not there leaves no pending change, so deleting it does not make the store
    // count as unsaved.
    if (found == m_state->values.end()) {
        return;
    }
    m_state->values.erase(found);
    m_state->pending.keys.insert_or_assign(std::string(key), std::nullopt);
}

// Changes noted earlier are dropped since the clear would wipe them out anyway. Keys set
// afterwards are noted again, and Write applies them after the clear.
void PrefStore::DeleteAll() {
    m_state->values.clear();
    m_state->pending.keys.clear();
    m_state->pending.clearAll = true;
}

Result<void> PrefStore::Save() {
    if (!m_state->database) {
        // A memory-only store fails just when there is something to lose; with no changes, saving
        // succeeds.
        if (m_state->pending.Empty()) return {};
        return Error{m_state->notKeptReason};
    }
    if (auto failure = m_state->database->Write(m_state->pending)) {
        return Error{"Cannot save preferences to " + m_state->file.string() + ": " + *failure};
    }
    // Reached only after a successful commit; clearing earlier would lose the changes when the
    // write fails.
    m_state->pending = PrefChanges{};
    return {};
}

bool PrefStore::HasUnsavedChanges() const { return !m_state->pending.Empty(); }

bool PrefStore::IsPersistent() const { return m_state->database != nullptr; }

const std::filesystem::path& PrefStore::FilePath() const { return m_state->file; }

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(m_state->values.size());
    for (const auto& [key, value] : m_state->values) {
        entries.push_back({key, value});
    }
    return entries;
}

}  // namespace tw
