/*
 * Opens, checks, loads and writes the SQLite file behind a preference store. Open runs its steps
 * as a chain in which each one may yield a Problem, and the first Problem skips the later checks
 * and setup. That Problem's kind tells PrefStore whether to move the file aside or leave it alone.
 * Once open, the object keeps one connection and three prepared statements, and Write uses them to
 * apply a whole change set in a single transaction. The stored type name of each row must agree
 * with how SQLite holds its value, so the names bound in Write and those tested in ReadValue have
 * to stay the same.
 */
#include "engine/prefs/PrefDatabase.h"

#include "engine/prefs/FileAside.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace tw {
namespace {

// Marks the file as ours, so a foreign SQLite file in our place is noticed.
constexpr int kApplicationId = 0x5457504B;
// Kept in the file's user_version. CheckLayout accepts only this exact number, so raising it makes
// files written with the old one Unreadable, and PrefStore::Open then moves them aside.
constexpr int kLayoutVersion = 1;
// Long enough to ride out another instance's save, short enough not to stall
// start-up when a file stays locked.
constexpr int kBusyTimeoutMilliseconds = 1000;

// A prepared statement that is finalized when it goes out of scope.
class Query {
public:
    Query(sqlite3* connection, std::string_view sql) {
        // A failed prepare is not reported here but kept in m_result, where the first Step()
        // returns it. The length is passed along, so the text needs no terminator.
        m_result = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    }
    // A copy would finalize the same statement a second time.
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() { sqlite3_finalize(m_statement); }

    // Returns SQLITE_ROW, SQLITE_DONE or the error, including a failed prepare.
    int Step() {
        // Once a step has given SQLITE_DONE or an error, that result sticks. Stepping a finished
        // statement again would start it over from its first row.
        if (m_result == SQLITE_OK || m_result == SQLITE_ROW) {
            m_result = sqlite3_step(m_statement);
        }
        return m_result;
    }
    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_result = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // The size is asked for after the text because fetching the text may convert the value, and
    // the count must be that of the converted bytes. Using it also keeps text that contains zero
    // bytes whole.
    const int size = sqlite3_column_bytes(statement, column);
    // A NULL column gives a null pointer, from which a string cannot be built.
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// Errors that say nothing about the file's contents; moving such a file aside
// would throw away good data.
bool IsTransient(int resultCode) {
    // Open asks for extended result codes, which carry the primary code in their low byte.
    // SQLITE_IOERR_READ, for instance, is 266, and 266 & 0xff is 10, which is SQLITE_IOERR.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_CANTOPEN: return true;
        default: return false;
    }
}

// Reads a row's value column into `value`; false when it does not hold a
// value of the row's declared type.
bool ReadValue(sqlite3_stmt* row, std::string_view typeName, PrefValue& value) {
    const int storage = sqlite3_column_type(row, 2);
    if (typeName == PrefTypeName(PrefType::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        // Compared as 64-bit numbers before narrowing: 2147483648 is refused here instead of
        // turning into -2147483648.
        if (stored < std::numeric_limits<std::int32_t>::min() || stored > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(stored);
        return true;
    }
    // Unlike the other two types, the storage class is not part of this condition, because a float
    // row may legitimately hold NULL.
    if (typeName == PrefTypeName(PrefType::Float)) {
        // SQLite stores NaN as NULL.
        if (storage == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        // The value column is declared without a type, so SQLite stores what Write binds
        // unchanged: 3.0 comes back as SQLITE_FLOAT, not as an integer. Any other storage class
        // does not match what Write binds for a float.
        if (storage != SQLITE_FLOAT) {
            return false;
        }
        // Infinities get through the range test below since a float can hold them, while a finite
        // 1e39 is too large and makes the row invalid.
        const double stored = sqlite3_column_double(row, 2);
        // Converting an out-of-range double to float is undefined.
        if (std::isfinite(stored) && std::fabs(stored) > std::numeric_limits<float>::max()) {
            return false;
        }
        value = static_cast<float>(stored);
        return true;
    }
    if (typeName == PrefTypeName(PrefType::String) && storage == SQLITE_TEXT) {
        value = ColumnText(row, 2);
        return true;
    }
    return false;
}

}  // namespace

// Takes over the connection, which may be null or the handle of a failed open; the destructor
// closes it in either case.
PrefDatabase::PrefDatabase(sqlite3* connection) : m_connection(connection) {}

// The statements go first because sqlite3_close_v2 keeps a connection alive until its last
// statement is finalized. Finalizing or closing null does nothing, so a database that Open gave up
// on halfway can be destroyed as well.
PrefDatabase::~PrefDatabase() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_close_v2(m_connection);
}

// The order of the steps matters. Integrity, layout and rows are checked before the journal mode
// is changed or a table is created, so a foreign or damaged file is turned down before this code
// alters it.
PrefDatabase::OpenResult PrefDatabase::Open(const std::filesystem::path& file) {
    OpenResult result;
    std::error_code error;
    // Has to be asked before the open, which may create the file. symlink_status does not follow
    // links, so a link that points nowhere still counts as existing.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, error));

    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    // Wrapped before the result is looked at: SQLite usually hands out a handle even when opening
    // fails, and that handle holds the error text and must still be closed.
    std::unique_ptr<PrefDatabase> database(new PrefDatabase(connection));

    std::optional<Problem> problem;
    Freshness freshness = Freshness::Existing;
    if (opened != SQLITE_OK) {
        problem = database->Failed(opened, "cannot open");
        // The open itself failing on an existing path means the path is not
        // something SQLite can use at all.
        if (existed && (opened & 0xff) == SQLITE_CANTOPEN) {
            problem->failure = PrefDatabaseFailure::Unreadable;
        }
    }
    if (!problem) {
        // Set before the first query, since even the integrity check needs a lock that another
        // instance may hold.
        sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
        problem = database->CheckIntegrity();
    }
    if (!problem) {
        problem = database->CheckLayout(freshness);
    }
    // A fresh file has no prefs table yet, so reading it would fail.
    if (!problem && freshness == Freshness::Existing) {
        problem = database->LoadEntries(result.entries);
    }
    // SQLite quietly falls back to read-only access when it may not write. Testing for that only
    // after LoadEntries lets the caller receive the stored values together with the failure.
    if (!problem && sqlite3_db_readonly(connection, "main") == 1) {
        problem = Problem{PrefDatabaseFailure::Unavailable, "the file is read-only"};
    }
    if (!problem) {
        problem = database->ConfigureDurability();
    }
    // Comes after ConfigureDurability so that the transaction that creates the table is already
    // synced at the chosen level.
    if (!problem && freshness == Freshness::Fresh) {
        problem = database->CreateLayout();
        // SQLite syncs its journal's folder but not the main file's, so a new
        // file's name would not survive a power cut otherwise.
        SyncDirectory(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    }
    // Left until the end because the statements name the prefs table, and SQLite compiles them
    // only if it exists.
    if (!problem) {
        problem = database->PrepareStatements();
    }

    if (problem) {
        // Closing must not checkpoint anything into a file that is about to
        // be moved aside.
        if (connection != nullptr) {
            sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        }
        // The entries read so far stay in the result, and the connection closes when the local
        // database pointer goes out of scope on return.
        result.failure = problem->failure;
        result.error = std::move(problem->text);
        return result;
    }
    result.database = std::move(database);
    return result;
}

// Reads the connection's latest error message, so it must be called before any other SQLite call
// on that connection can replace the text.
PrefDatabase::Problem PrefDatabase::Failed(int resultCode, std::string_view doing) const {
    std::string text(doing);
    text += ": ";
    text += m_connection != nullptr ? sqlite3_errmsg(m_connection) : sqlite3_errstr(resultCode);
    return Problem{IsTransient(resultCode) ? PrefDatabaseFailure::Unavailable : PrefDatabaseFailure::Unreadable,
                   std::move(text)};
}

// quick_check answers with a single row "ok" or with rows that describe the damage, of which the
// first is reported. A file that is not a database at all fails in the step itself, with a code
// that IsTransient does not list, and so ends up as Unreadable.
std::optional<PrefDatabase::Problem> PrefDatabase::CheckIntegrity() {
    Query check(m_connection, "PRAGMA quick_check");
    const int stepped = check.Step();
    if (stepped != SQLITE_ROW) {
        return Failed(stepped, "integrity check failed");
    }
    const std::string verdict = ColumnText(check.Get(), 0);
    if (verdict != "ok") {
        return Problem{PrefDatabaseFailure::Unreadable, "integrity check failed: " + verdict};
    }
    return std::nullopt;
}

// Tells a blank database from an existing one through `freshness`, then accepts an existing one
// only if its marks and the columns of its prefs table are exactly those CreateLayout writes.
std::optional<PrefDatabase::Problem> PrefDatabase::CheckLayout(Freshness& freshness) {
    auto readInteger = [this](std::string_view sql, sqlite3_int64& value) -> std::optional<Problem> {
        Query query(m_connection, sql);
        const int stepped = query.Step();
        if (stepped != SQLITE_ROW) {
            return Failed(stepped, "cannot read the file's layout");
        }
        value = sqlite3_column_int64(query.Get(), 0);
        return std::nullopt;
    };
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 layoutVersion = 0;
    sqlite3_int64 objectCount = 0;
    if (auto problem = readInteger("PRAGMA application_id", applicationId)) {
        return problem;
    }
    if (auto problem = readInteger("PRAGMA user_version", layoutVersion)) {
        return problem;
    }
    if (auto problem = readInteger("SELECT count(*) FROM sqlite_schema", objectCount)) {
        return problem;
    }
    // All three must be zero, as in a file SQLite has just created or one of zero bytes. A
    // database with no marks but one table of its own is not fresh; it fails the next test and
    // gets no prefs table added.
    if (applicationId == 0 && layoutVersion == 0 && objectCount == 0) {
        freshness = Freshness::Fresh;
        return std::nullopt;
    }
    freshness = Freshness::Existing;
    if (applicationId != kApplicationId || layoutVersion != kLayoutVersion) {
        return Problem{PrefDatabaseFailure::Unreadable, "the file is not a preferences file of this game version"};
    }

    Query columns(m_connection, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    // Name and position within the primary key, in table order: pk is 1 for the first key column
    // and 0 for a column outside the key.
    const std::pair<std::string_view, int> expected[] = {{"key", 1}, {"type", 0}, {"value", 0}};
    std::size_t seen = 0;
    int stepped = SQLITE_OK;
    while ((stepped = columns.Step()) == SQLITE_ROW) {
        // The count is tested first, because a fourth column would otherwise index past the end of
        // `expected`.
        if (seen == std::size(expected) || ColumnText(columns.Get(), 0) != expected[seen].first ||
            sqlite3_column_int(columns.Get(), 1) != expected[seen].second) {
            return Problem{PrefDatabaseFailure::Unreadable, "the prefs table has unexpected columns"};
        }
        ++seen;
    }
    if (stepped != SQLITE_DONE) {
        return Failed(stepped, "cannot read the file's layout");
    }
    if (seen != std::size(expected)) {
        return Problem{PrefDatabaseFailure::Unreadable, "the prefs table is missing or incomplete"};
    }
    return std::nullopt;
}

// A single row that does not fit fails the whole load. Rows read before it remain in `entries`, so
// the map is complete only when no Problem is returned.
std::optional<PrefDatabase::Problem> PrefDatabase::LoadEntries(PrefMap& entries) {
    Query rows(m_connection, "SELECT key, type, value FROM prefs");
    int stepped = SQLITE_OK;
    while ((stepped = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.Get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_TEXT) {
            return Problem{PrefDatabaseFailure::Unreadable, "a row has a key or type that is not text"};
        }
        std::string key = ColumnText(row, 0);
        const std::string typeName = ColumnText(row, 1);
        PrefValue value;
        if (!ReadValue(row, typeName, value)) {
            return Problem{PrefDatabaseFailure::Unreadable,
                           "the value of key \"" + key + "\" does not match its type \"" + typeName + "\""};
        }
        entries.insert_or_assign(std::move(key), std::move(value));
    }
    if (stepped != SQLITE_DONE) {
        return Failed(stepped, "cannot read the stored preferences");
    }
    return std::nullopt;
}

std::optional<PrefDatabase::Problem> PrefDatabase::ConfigureDurability() {
    // With WAL and synchronous=FULL every commit syncs the log before it
    // returns. Where WAL is not possible, a rollback journal needs EXTRA so
    // the journal's deletion (the commit point) is synced as well.
    Query journal(m_connection, "PRAGMA journal_mode=WAL");
    const int stepped = journal.Step();
    if (stepped != SQLITE_ROW) {
        return Failed(stepped, "cannot choose the journal mode");
    }
    const bool writeAheadLog = ColumnText(journal.Get(), 0) == "wal";
    const char* synchronous = writeAheadLog ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA";
    const int configured = sqlite3_exec(m_connection, synchronous, nullptr, nullptr, nullptr);
    if (configured != SQLITE_OK) {
        return Failed(configured, "cannot set the sync mode");
    }
    return std::nullopt;
}

std::optional<PrefDatabase::Problem> PrefDatabase::CreateLayout() {
    // IF NOT EXISTS: another instance may have created it since we looked.
    const std::string script =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kLayoutVersion) +
        ";"
        "COMMIT;";
    // The table and both marks are committed together. If the table could be stored without its
    // marks, the next CheckLayout would take the file for a foreign one.
    const int created = sqlite3_exec(m_connection, script.c_str(), nullptr, nullptr, nullptr);
    if (created != SQLITE_OK) {
        Problem problem = Failed(created, "cannot create the prefs table");
        // Autocommit is off only while a transaction is open. If BEGIN IMMEDIATE itself failed
        // there is nothing to roll back. The error text was taken beforehand because ROLLBACK
        // would replace it.
        if (sqlite3_get_autocommit(m_connection) == 0) {
            sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // A new file we failed to set up is not damaged; it is unusable here.
        problem.failure = PrefDatabaseFailure::Unavailable;
        return problem;
    }
    return std::nullopt;
}

// Compiles the statements once for the life of the connection; the persistent flag tells SQLite
// that they will be kept for long. If one fails, those already prepared are released by the
// destructor.
std::optional<PrefDatabase::Problem> PrefDatabase::PrepareStatements() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &m_upsert},
        {"DELETE FROM prefs WHERE key = ?1", &m_delete},
        {"DELETE FROM prefs", &m_deleteAll},
    };
    for (const auto& [sql, statement] : statements) {
        const int prepared = sqlite3_prepare_v3(m_connection, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (prepared != SQLITE_OK) {
            return Failed(prepared, "cannot prepare statements");
        }
    }
    return std::nullopt;
}

// Either the entire change set is committed or none of it, which is why PrefStore can keep its
// pending changes after a failure and simply pass them in again.
std::optional<std::string> PrefDatabase::Write(const PrefChanges& changes) {
    if (changes.Empty()) {
        return std::nullopt;
    }
    auto describe = [this](std::string_view doing) { return std::string(doing) + ": " + sqlite3_errmsg(m_connection); };
    // Runs one statement and leaves it ready for the next use.
    auto run = [](sqlite3_stmt* statement) {
        const int stepped = sqlite3_step(statement);
        sqlite3_reset(statement);
        // The bound text points into the caller's change set, so the bindings must not outlive
        // this call.
        sqlite3_clear_bindings(statement);
        return stepped;
    };
    auto bindText = [](sqlite3_stmt* statement, int index, std::string_view text) {
        // Null destructor: SQLite uses the bytes in place; they outlive the step.
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), nullptr, SQLITE_UTF8);
    };

    // IMMEDIATE takes the write lock at once, so a file locked by another instance fails here,
    // after the busy timeout, and not halfway through the changes.
    if (sqlite3_exec(m_connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return describe("cannot start saving preferences");
    }
    std::optional<std::string> failure;
    // Must run before the keys: after DeleteAll and SetInt("a", 1) the table has to end up with
    // just "a".
    if (changes.clearAll && run(m_deleteAll) != SQLITE_DONE) {
        failure = describe("cannot clear preferences");
    }
    for (const auto& [key, value] : changes.keys) {
        if (failure) {
            break;
        }
        // An entry without a value is a deletion. Deleting a key that has no row also ends in
        // SQLITE_DONE, so it is no failure.
        sqlite3_stmt* statement = value ? m_upsert : m_delete;
        bindText(statement, 1, key);
        if (value) {
            bindText(statement, 2, PrefTypeName(TypeOf(*value)));
            if (const auto* integer = std::get_if<std::int32_t>(&*value)) {
                sqlite3_bind_int(statement, 3, *integer);
            } else if (const auto* real = std::get_if<float>(&*value)) {
                // Widening a float to double is exact, so ReadValue gets the same float back.
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                bindText(statement, 3, std::get<std::string>(*value));
            }
        }
        if (run(statement) != SQLITE_DONE) {
            failure = describe("cannot save key \"" + key + "\"");
        }
    }
    if (!failure && sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = describe("cannot commit preferences");
    }
    // SQLite rolls back by itself after some errors, such as a full disk, and autocommit is then
    // on again. After others, such as a COMMIT that found the file busy, the transaction is still
    // open and would make the next BEGIN fail.
    if (failure && sqlite3_get_autocommit(m_connection) == 0) {
        sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return failure;
}

}  // namespace tw
