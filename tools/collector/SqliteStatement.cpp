/*
 * Wraps SQLite's C calls so that failures become exceptions and the destructor frees the
 * statement. A statement is prepared on construction, bound, stepped until it answers false, and
 * reset before it is bound for another run. It borrows the connection, which must outlive it.
 */
#include "tools/collector/SqliteStatement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace tw::collector {

namespace {

// SQLite keeps the message of the latest call on the connection, so this must run before any other
// call on it.
[[noreturn]] void Fail(sqlite3* connection, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(connection));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql) : m_connection(connection) {
    // When this throws, the destructor does not run; nothing leaks, because a failed prepare
    // leaves the handle null.
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK) {
        Fail(connection, "preparing a statement");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

void SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before Step.
    // Passing the size means the view needs no terminating zero.
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(m_connection, "binding a text");
    }
}

void SqliteStatement::Bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK) Fail(m_connection, "binding a number");
}

void SqliteStatement::Bind(int index, const std::optional<std::string>& textOrNull) {
    if (textOrNull) {
        Bind(index, std::string_view(*textOrNull));
    } else {
        BindNull(index);
    }
}

void SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) Fail(m_connection, "binding a null");
}

bool SqliteStatement::Step() {
    const int outcome = sqlite3_step(m_statement);
    if (outcome == SQLITE_ROW) return true;
    if (outcome == SQLITE_DONE) return false;
    Fail(m_connection, "running a statement");
}

// The result is ignored because it repeats the failure of the last step, which Step has already
// thrown.
void SqliteStatement::Reset() { sqlite3_reset(m_statement); }

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    if (!text) return {};
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

std::int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

void ExecuteSql(sqlite3* connection, const char* sql) {
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(connection, "running SQL");
}

}  // namespace tw::collector
