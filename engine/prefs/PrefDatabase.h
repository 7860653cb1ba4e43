#pragma once

#include "engine/prefs/PrefValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Everything changed since the last save. A cleared store drops every stored
// key before the listed keys are applied; a key without a value is deleted.
struct PrefChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> keys;

    bool Empty() const { return !clearAll && keys.empty(); }
};

enum class PrefDatabaseFailure {
    // The file itself is bad (not a database, damaged, foreign layout): it
    // should be moved aside and replaced.
    Unreadable,
    // The file may be fine but cannot be used now (locked, read-only, no
    // space, folder missing): leave it alone.
    Unavailable,
};

// The SQLite file behind a preference store: validates and loads it on open,
// and writes change sets durably.
class PrefDatabase {
public:
    struct OpenResult {
        // Null when opening failed; the connection is closed by then.
        std::unique_ptr<PrefDatabase> database;
        // What the file holds; also filled for a read-only file.
        PrefMap entries;
        PrefDatabaseFailure failure = PrefDatabaseFailure::Unavailable;
        std::string error;
    };

    static OpenResult Open(const std::filesystem::path& file);

    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;
    ~PrefDatabase();

    // Applies the changes in one transaction and returns once it is on disk.
    // Returns the reason on failure, when nothing was written.
    std::optional<std::string> Write(const PrefChanges& changes);

private:
    struct Problem {
        PrefDatabaseFailure failure;
        std::string text;
    };
    enum class Freshness { Fresh, Existing };

    explicit PrefDatabase(sqlite3* connection);

    Problem Failed(int resultCode, std::string_view doing) const;
    std::optional<Problem> CheckIntegrity();
    std::optional<Problem> CheckLayout(Freshness& freshness);
    std::optional<Problem> LoadEntries(PrefMap& entries);
    std::optional<Problem> ConfigureDurability();
    std::optional<Problem> CreateLayout();
    std::optional<Problem> PrepareStatements();

    sqlite3* m_connection = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
};

}  // namespace tw
