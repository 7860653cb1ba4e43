#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "tools/collector/InstallRequest.h"
#include "tools/collector/TrackingDocument.h"

struct sqlite3;

namespace tw::collector {

enum class RejectionReason { MissingSign, WrongSign, Malformed };

/// The text a rejection is stored and reported under ("missing sign", "wrong sign", "malformed").
const char* RejectionReasonName(RejectionReason reason);

/// The collector's SQLite file: one row per event ("events"), per install request
/// ("installs") and per refused request ("rejections"). The tables are created on
/// first use; every call is safe from the server's worker threads.
class EventStore {
public:
    static Result<std::unique_ptr<EventStore>> Open(const std::string& file);
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;
    ~EventStore();

    /// Stores each event of the document with the document's members and the raw
    /// body, all in one transaction.
    Result<void> AddDocument(const TrackingDocument& document, std::string_view body, std::int64_t receivedAt);
    Result<void> AddInstall(const InstallRequest& install, std::string_view pathAndQuery, std::int64_t receivedAt);
    Result<void> AddRejection(RejectionReason reason, std::string_view method, std::string_view target,
                              std::string_view detail, std::int64_t receivedAt);

    /// For reading (the report); not for use while the server writes from other threads.
    sqlite3* connection() const { return m_connection; }

private:
    explicit EventStore(sqlite3* connection) : m_connection(connection) {}

    std::mutex m_mutex;
    sqlite3* m_connection;
};

}  // namespace tw::collector
