/*
 * Writes tracking documents, install requests and refused requests as rows through one SQLite
 * connection. Open creates the tables and hands out the store; after that each Add method holds
 * the mutex for its whole run, prepares its own insert, binds the values and steps it. The SQLite
 * helpers throw on failure, and the methods here catch at their edge and return an Error instead.
 * A connection carries one transaction at a time, so the lock has to span everything from BEGIN to
 * COMMIT.
 */
#include "tools/collector/EventStore.h"

#include <sqlite3.h>

#include <exception>

#include "tools/collector/SqliteStatement.h"

namespace tw::collector {

namespace {

// Runs on each Open, so every statement carries IF NOT EXISTS. A table that already exists keeps
// its old columns: a column added here does not reach an existing file. The nullable fbid and v1
// to v8 match the optional parts of a document.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY,
    received_at INTEGER NOT NULL,
    app TEXT NOT NULL,
    client TEXT NOT NULL,
    uid TEXT NOT NULL,
    ver TEXT NOT NULL,
    conf_version INTEGER NOT NULL,
    fbid TEXT,
    action TEXT NOT NULL,
    level INTEGER NOT NULL,
    time TEXT NOT NULL,
    v1 TEXT, v2 TEXT, v3 TEXT, v4 TEXT, v5 TEXT, v6 TEXT, v7 TEXT, v8 TEXT,
    body TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_action ON events (action, level);
CREATE TABLE IF NOT EXISTS installs (
    id INTEGER PRIMARY KEY,
    received_at INTEGER NOT NULL,
    app_id TEXT NOT NULL,
    device_id TEXT NOT NULL,
    network TEXT NOT NULL,
    country TEXT NOT NULL,
    device_name TEXT NOT NULL,
    os_name TEXT NOT NULL,
    os_version TEXT NOT NULL,
    path_and_query TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS rejections (
    id INTEGER PRIMARY KEY,
    received_at INTEGER NOT NULL,
    method TEXT NOT NULL,
    target TEXT NOT NULL,
    reason TEXT NOT NULL,
    detail TEXT NOT NULL);
)";

// Parameters 11 to 18 are the values v1 to v8 and 19 is the body. AddDocument computes 11 + value
// up to kMaxEventValues, so that constant, these columns and the schema must change together.
constexpr const char* kInsertEvent =
    "INSERT INTO events (received_at, app, client, uid, ver, conf_version, fbid, action, level, time,"
    " v1, v2, v3, v4, v5, v6, v7, v8, body)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)";

}  // namespace

// The text goes into the reason column, so changing one leaves old and new rows of the same kind
// under different names.
const char* RejectionReasonName(RejectionReason reason) {
    switch (reason) {
        case RejectionReason::MissingSign: return "missing sign";
        case RejectionReason::WrongSign: return "wrong sign";
        case RejectionReason::Malformed: return "malformed";
    }
    return "malformed";
}

Result<std::unique_ptr<EventStore>> EventStore::Open(const std::string& file) {
    sqlite3* connection = nullptr;
    // SQLite usually hands back a connection even when opening fails. It carries the message, so
    // the text is copied out before the close that frees it; closing a null connection does
    // nothing.
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = file + ": cannot open the database: " + sqlite3_errmsg(connection);
        sqlite3_close(connection);
        return Error{message};
    }
    // From here the store owns the connection, so a failure in the setup below closes it on
    // return. The constructor is private, which rules out make_unique.
    std::unique_ptr<EventStore> store(new EventStore(connection));
    try {
        // A report may read while the server writes; WAL keeps them out of each other's way.
        sqlite3_busy_timeout(connection, 5000);
        // The timeout comes first so that these statements can already wait up to 5000 ms for
        // another connection's lock.
        ExecuteSql(connection, "PRAGMA journal_mode=WAL");
        ExecuteSql(connection, kSchema);
    } catch (const std::exception& failure) {
        return Error{file + ": " + failure.what()};
    }
    return store;
}

EventStore::~EventStore() { sqlite3_close(m_connection); }

Result<void> EventStore::AddDocument(const TrackingDocument& document, std::string_view body, std::int64_t receivedAt) {
    std::lock_guard lock(m_mutex);
    try {
        ExecuteSql(m_connection, "BEGIN");
        // The inner try starts after BEGIN, so a BEGIN that fails goes straight to the outer
        // handler and no ROLLBACK is run without a transaction.
        try {
            // One prepared insert serves all events of the document. When something throws, it is
            // finalized before the handler below rolls back.
            SqliteStatement insert(m_connection, kInsertEvent);
            for (const TrackedEvent& event : document.events) {
                insert.Bind(1, receivedAt);
                insert.Bind(2, std::string_view(document.app));
                insert.Bind(3, std::string_view(document.client));
                insert.Bind(4, std::string_view(document.uid));
                insert.Bind(5, std::string_view(document.ver));
                insert.Bind(6, document.confVersion);
                insert.Bind(7, document.fbid);
                insert.Bind(8, std::string_view(event.action));
                insert.Bind(9, event.level);
                insert.Bind(10, std::string_view(event.time));
                // Bound values survive Reset, so unused slots must be set to null. If the first
                // event has three values and the second has one, skipping the nulls would store v2
                // and v3 of the first event again in the second row.
                for (int value = 0; value < kMaxEventValues; ++value) {
                    if (value < static_cast<int>(event.values.size())) {
                        insert.Bind(11 + value, std::string_view(event.values[static_cast<std::size_t>(value)]));
                    } else {
                        insert.BindNull(11 + value);
                    }
                }
                insert.Bind(19, body);
                insert.Step();
                insert.Reset();
            }
            ExecuteSql(m_connection, "COMMIT");
        } catch (...) {
            // Takes back the events inserted so far, so a document is stored whole or not at all;
            // the rethrow lets the outer handler build the Error.
            ExecuteSql(m_connection, "ROLLBACK");
            throw;
        }
    } catch (const std::exception& failure) {
        return Error{std::string("storing a document: ") + failure.what()};
    }
    return {};
}

Result<void> EventStore::AddInstall(const InstallRequest& install, std::string_view pathAndQuery,
                                    std::int64_t receivedAt) {
    std::lock_guard lock(m_mutex);
    try {
        SqliteStatement insert(m_connection,
                               "INSERT INTO installs (received_at, app_id, device_id, network, country,"
                               " device_name, os_name, os_version, path_and_query)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        insert.Bind(1, receivedAt);
        int index = 2;
        // The order of this list must follow the column list above: the seven texts take
        // parameters 2 to 8, which leaves 9 for the path.
        for (const std::string* text : {&install.appId, &install.deviceId, &install.network, &install.country,
                                        &install.deviceName, &install.osName, &install.osVersion}) {
            insert.Bind(index++, std::string_view(*text));
        }
        insert.Bind(9, pathAndQuery);
        // No BEGIN is needed here: outside a transaction SQLite commits a single insert by itself.
        insert.Step();
    } catch (const std::exception& failure) {
        return Error{std::string("storing an install request: ") + failure.what()};
    }
    return {};
}

Result<void> EventStore::AddRejection(RejectionReason reason, std::string_view method, std::string_view target,
                                      std::string_view detail, std::int64_t receivedAt) {
    std::lock_guard lock(m_mutex);
    try {
        SqliteStatement insert(m_connection,
                               "INSERT INTO rejections (received_at, method, target, reason, detail)"
                               " VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.Bind(1, receivedAt);
        insert.Bind(2, method);
        insert.Bind(3, target);
        insert.Bind(4, std::string_view(RejectionReasonName(reason)));
        insert.Bind(5, detail);
        insert.Step();
    } catch (const std::exception& failure) {
        return Error{std::string("storing a rejection: ") + failure.what()};
    }
    return {};
}

}  // namespace tw::collector
