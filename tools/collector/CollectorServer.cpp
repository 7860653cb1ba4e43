/*
 * Runs a loopback HTTP server that takes tracking documents by POST and install reports by GET and
 * puts them in the store. Both routes check the signature, parse, store and only then answer 200;
 * a failed step ends the request with 400 or 500. Before routing, a hook asks `m_faults` whether
 * to fail or hold the request instead. Bind must come before Run, which blocks in the listening
 * loop, and Stop is what ends that loop.
 */
#include "tools/collector/CollectorServer.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tools/collector/EventStore.h"
#include "tools/collector/InstallRequest.h"
#include "tools/collector/Signature.h"
#include "tools/collector/TrackingDocument.h"

namespace tw::collector {

namespace {

// Documents are a few hundred bytes; anything near this is not from the game.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> SignHeader(const httplib::Request& request) {
    // Keeps an absent header apart from an empty one; get_header_value alone returns an empty
    // string for both.
    if (!request.has_header("sign")) return std::nullopt;
    return request.get_header_value("sign");
}

// Call this only after a failed check: everything but Missing maps to WrongSign, even Valid.
RejectionReason ReasonFor(SignatureCheck check) {
    return check == SignatureCheck::Missing ? RejectionReason::MissingSign : RejectionReason::WrongSign;
}

void Answer(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text + "\n", "text/plain");
}

std::string Describe(const TrackedEvent& event) {
    std::string line = event.action + " level " + std::to_string(event.level);
    for (std::size_t i = 0; i < event.values.size(); ++i) {
        // Values "42" and "1" of a levelEnd give "levelEnd level 1001 [42, 1]"; without values
        // there are no brackets.
        line += (i == 0 ? " [" : ", ") + event.values[i];
    }
    if (!event.values.empty()) line += "]";
    return line;
}

}  // namespace

CollectorServer::CollectorServer(EventStore& store, std::string trackingKey, LogLine log)
    : m_store(store),
      m_trackingKey(std::move(trackingKey)),
      m_log(std::move(log)),
      m_server(std::make_unique<httplib::Server>()) {
    // The library refuses a larger body, so the route handlers never see it.
    m_server->set_payload_max_length(kMaxBodyBytes);
    // A client that keeps its connection would otherwise wait out its delayed
    // acknowledgement (40 ms) for the second half of every answer.
    m_server->set_tcp_nodelay(true);
    AddRoutes();
}

CollectorServer::~CollectorServer() { Stop(); }

Result<int> CollectorServer::Bind(int port) {
    const std::string host = "127.0.0.1";
    // Port 0 asks for any free port, and the returned number is the only way for the caller to
    // learn which one it got.
    if (port == 0) {
        const int bound = m_server->bind_to_any_port(host);
        if (bound < 0) return Error{"cannot bind a free port on " + host};
        return bound;
    }
    if (!m_server->bind_to_port(host, port)) return Error{"cannot bind " + host + ":" + std::to_string(port)};
    return port;
}

void CollectorServer::Run() {
    // The order matters. Run marks itself as begun before it reads the stop request, and Stop sets
    // the request before it looks for a Run, so a stop that comes just before listening is not
    // lost.
    m_isInRun = true;
    if (!m_isStopRequested) m_server->listen_after_bind();
    m_isInRun = false;
}

void CollectorServer::Stop() {
    m_isStopRequested = true;
    // Held requests are let go first, since a handler still waiting would keep its server thread
    // from finishing.
    m_faults.Release();
    // The server ignores a stop until its loop runs; a Run that has begun gets there soon.
    while (m_isInRun && !m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_server->stop();
}

void CollectorServer::AddRoutes() {
    m_server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        switch (m_faults.Take()) {
            // Unhandled passes the request on to its route; Handled sends the response set here
            // and skips the route, so a failed or held request stores nothing.
            case FaultAction::Answer: return httplib::Server::HandlerResponse::Unhandled;
            case FaultAction::Fail:
                m_log("500 " + request.method + " " + request.path + " (failing on request)");
                Answer(response, 500, "failing on request");
                return httplib::Server::HandlerResponse::Handled;
            case FaultAction::Hold:
                m_log("--- " + request.method + " " + request.path + " (held without an answer)");
                // Blocks this request's thread until the hold is released, as Stop does; only then
                // does the client get its 503.
                m_faults.WaitWhileHeld();
                Answer(response, 503, "stopping");
                return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    m_server->Post("/track.do", [this](const httplib::Request& request, httplib::Response& response) {
        // Taken once, so a rejection and a stored document both carry the time the handler began.
        const std::int64_t now = UnixNow();
        // The signature covers the raw body, so it is checked on the bytes as received, before any
        // parsing.
        const SignatureCheck check = CheckSignature(request.body, SignHeader(request), m_trackingKey);
        if (check != SignatureCheck::Valid) {
            (void)m_store.AddRejection(ReasonFor(check), request.method, request.target, "", now);
            m_log(std::string("400 POST /track.do ") + SignatureCheckName(check));
            Answer(response, 400, SignatureCheckName(check));
            return;
        }
        Result<TrackingDocument> document = ParseTrackingDocument(request.body);
        if (!document) {
            (void)m_store.AddRejection(RejectionReason::Malformed, request.method, request.target, document.error(),
                                       now);
            m_log("400 POST /track.do malformed: " + document.error());
            Answer(response, 400, "malformed: " + document.error());
            return;
        }
        // The body is stored next to its parsed form. A failure here is a 500, not a 400, because
        // the document itself was accepted.
        if (Result<void> stored = m_store.AddDocument(*document, request.body, now); !stored) {
            m_log("500 POST /track.do " + stored.error());
            Answer(response, 500, stored.error());
            return;
        }
        // One line per event, so a document without events is answered 200 but logs nothing.
        for (const TrackedEvent& event : document->events) {
            m_log("200 POST /track.do " + Describe(event) + " from " + document->uid);
        }
        Answer(response, 200, "stored");
    });

    // The group takes a single path segment: "/installs.do/lantern/abc?x=1" yields "abc" as
    // matches[1], with x among the params. A further slash in the path means no match.
    m_server->Get(R"(/installs\.do/lantern/([^/]+))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      const std::int64_t now = UnixNow();
                      // A GET is signed over its target, the path with the query string, where the
                      // POST route uses the body.
                      const SignatureCheck check = CheckSignature(request.target, SignHeader(request), m_trackingKey);
                      if (check != SignatureCheck::Valid) {
                          (void)m_store.AddRejection(ReasonFor(check), request.method, request.target, "", now);
                          m_log("400 GET " + request.path + " " + SignatureCheckName(check));
                          Answer(response, 400, SignatureCheckName(check));
                          return;
                      }
                      Result<InstallRequest> install = ParseInstallRequest(request.matches[1], request.params);
                      if (!install) {
                          (void)m_store.AddRejection(RejectionReason::Malformed, request.method, request.target,
                                                     install.error(), now);
                          m_log("400 GET " + request.path + " malformed: " + install.error());
                          Answer(response, 400, "malformed: " + install.error());
                          return;
                      }
                      if (Result<void> stored = m_store.AddInstall(*install, request.target, now); !stored) {
                          m_log("500 GET " + request.path + " " + stored.error());
                          Answer(response, 500, stored.error());
                          return;
                      }
                      // The log shows the path without its query; the full target goes to the
                      // store.
                      m_log("200 GET " + request.path + " install from " + install->deviceId);
                      Answer(response, 200, "stored");
                  });
}

}  // namespace tw::collector
