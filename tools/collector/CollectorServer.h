#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "tools/collector/RequestFaults.h"

namespace httplib {
class Server;
}

namespace tw::collector {

class EventStore;

/// The HTTP side: POST "/track.do" and GET "/installs.do/lantern/<AppID>?id=...",
/// each checked against its "sign" header, on 127.0.0.1 only. A request with a
/// wrong or missing sign, or a document that does not read, gets 400 and a row in
/// the rejections; a stored one gets 200.
class CollectorServer {
public:
    using LogLine = std::function<void(std::string_view line)>;

    /// The key is only compared against, never logged. `log` receives one line per request.
    CollectorServer(EventStore& store, std::string trackingKey, LogLine log);
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;
    ~CollectorServer();

    /// Binds the loopback port (0 picks a free one) and answers the port bound.
    Result<int> Bind(int port);
    /// Answers requests until Stop; call after Bind.
    void Run();
    /// Releases held requests and ends Run, also when Run has not begun yet; safe from any thread.
    void Stop();

    RequestFaults& faults() { return m_faults; }

private:
    void AddRoutes();

    EventStore& m_store;
    std::string m_trackingKey;
    LogLine m_log;
    RequestFaults m_faults;
    std::unique_ptr<httplib::Server> m_server;
    std::atomic<bool> m_isInRun = false;
    std::atomic<bool> m_isStopRequested = false;
};

}  // namespace tw::collector
