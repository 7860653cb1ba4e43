#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tw::collector {

/// One prepared SQLite statement; values always go in through Bind, never into the text.
/// Failures throw std::runtime_error with SQLite's message; the store and the report
/// turn them into errors at their edges.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, std::string_view sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    /// Parameters count from 1, as in SQLite.
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t number);
    void Bind(int index, const std::optional<std::string>& textOrNull);
    void BindNull(int index);

    /// Runs to the next row; false once the statement is done.
    bool Step();
    /// Makes the statement ready to run again; bound values are replaced by the next Bind.
    void Reset();
    /// Columns count from 0. A null reads as an empty text or 0.
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;

private:
    sqlite3* m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

/// Runs statements that take no values (schema, pragmas, transactions).
void ExecuteSql(sqlite3* connection, const char* sql);

}  // namespace tw::collector
