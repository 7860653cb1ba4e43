/*
 * Runs a real collector inside the test process, so tests can talk to it over HTTP and look into
 * its database. The constructor opens the store, binds the server to a port and serves from a
 * background thread; the destructor stops the server and joins that thread. Requests go through
 * new HTTP clients, and Rows reads the database file directly, without going through the server.
 * The log is shared between the server and the test, so a mutex guards it.
 */
#pragma once
#include <httplib.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tools/collector/CollectorServer.h"
#include "tools/collector/EventStore.h"
#include "tools/collector/Signature.h"

namespace tw::collector::test {

/// The key every in-process test signs with.
inline constexpr const char* kTestKey = "a1b2c3d4e5f60718";

/// A collector on a free loopback port with a scratch database, serving from a
/// thread of its own until the fixture ends.
class RunningCollector {
public:
    // Throws when the store or the port cannot be opened. The thread starts last, so a throw
    // before that leaves nothing running, and the port is known before a test can ask for it.
    RunningCollector() {
        Result<std::unique_ptr<EventStore>> store = EventStore::Open(databaseFile());
        if (!store) throw std::runtime_error(store.error());
        m_store = std::move(*store);
        // The server calls this while the test may be reading the log, hence the lock. The
        // callback holds this, so the object must stay where it is, and copying is deleted.
        m_server = std::make_unique<CollectorServer>(*m_store, kTestKey, [this](std::string_view line) {
            std::lock_guard lock(m_logMutex);
            m_log.emplace_back(line);
        });
        // Port 0 lets the system pick a free one, so tests can run side by side.
        Result<int> port = m_server->Bind(0);
        if (!port) throw std::runtime_error(port.error());
        m_port = *port;
        m_thread = std::thread([this] { m_server->Run(); });
    }
    RunningCollector(const RunningCollector&) = delete;
    RunningCollector& operator=(const RunningCollector&) = delete;
    ~RunningCollector() {
        // Stop must come before the join, because Run would otherwise keep the thread busy and the
        // join would wait for ever. Without the join, destroying a running std::thread ends the
        // process.
        m_server->Stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string databaseFile() const { return m_folder.path() + "/events.sqlite"; }
    RequestFaults& faults() { return m_server->faults(); }
    // Returns a copy made under the lock, so the caller can go through it while the server keeps
    // logging.
    std::vector<std::string> log() {
        std::lock_guard lock(m_logMutex);
        return m_log;
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(5, 0);
        return client;
    }

    /// Posts `body` to "/track.do" with `sign` (none when empty); answers the status, or -1 without an answer.
    int Post(const std::string& body, const std::string& sign) const {
        httplib::Headers headers;
        // Leaving the header out is how tests send a request with no sign at all, as opposed to a
        // wrong one.
        if (!sign.empty()) headers.emplace("sign", sign);
        httplib::Result result = Client().Post("/track.do", headers, body, "application/json");
        return result ? result->status : -1;
    }
    int PostSigned(const std::string& body) const { return Post(body, ExpectedSign(body, kTestKey)); }

    // The sign must be made from the same path and query that are passed here. Answers the status,
    // or -1 when no response came.
    int Get(const std::string& pathAndQuery, const std::string& sign) const {
        httplib::Headers headers;
        if (!sign.empty()) headers.emplace("sign", sign);
        httplib::Result result = Client().Get(pathAndQuery, headers);
        return result ? result->status : -1;
    }

    /// Every row of `sql` with its columns as texts (a null as "NULL"), read through a connection of its own.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(databaseFile().c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        std::vector<std::vector<std::string>> rows;
        // SQL that cannot be prepared gives no rows, the same result as a query that matches
        // nothing.
        if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                    // SQLite converts numbers to text here and returns a null pointer for an SQL
                    // null. The text is valid only until the next step, so it is copied into the
                    // row.
                    const unsigned char* text = sqlite3_column_text(statement, column);
                    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
                }
                rows.push_back(std::move(row));
            }
        }
        // The statement has to be finalized first, as sqlite3_close refuses to close a connection
        // that still has one open.
        sqlite3_finalize(statement);
        sqlite3_close(connection);
        return rows;
    }

private:
    // Members are destroyed in reverse order: the server goes before the store it refers to, and
    // the folder with the database file goes last.
    tw::test::TemporaryFolder m_folder{"tw-collector"};
    std::unique_ptr<EventStore> m_store;
    std::unique_ptr<CollectorServer> m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

}  // namespace tw::collector::test
