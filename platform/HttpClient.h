#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw::platform {

/// Request headers in the order they are sent.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// How a request ended. `status` is the server's answer (0 when none came: no
/// connection, a timeout); `error` is empty for a 2xx answer, else one line such as
/// "400 Bad Request" or "Timeout was reached".
struct HttpOutcome {
    int status = 0;
    std::string error;
    std::string body;

    bool succeeded() const { return error.empty(); }
};

using HttpCompletion = std::function<void(const HttpOutcome&)>;

/// Sends HTTP requests without waiting for them. Every completion is delivered on
/// the caller's thread from inside Poll, which the game calls once at the start of
/// each frame; nothing blocks on the network but Drain. Requests to one origin
/// (scheme, host and port) reach it one after another, in the order they were made.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual void Post(std::string url, HttpHeaders headers, std::string body, HttpCompletion done) = 0;
    virtual void Get(std::string url, HttpHeaders headers, HttpCompletion done) = 0;
    /// Moves the transfers on and delivers the completions of those that ended.
    virtual void Poll() = 0;
    /// Polls until every request is answered or `limit` has passed. For the end of
    /// a run only, so what is already on its way gets there.
    virtual void Drain(std::chrono::milliseconds limit) = 0;
    /// Requests sent whose completion has not been delivered yet.
    virtual std::size_t pendingRequests() const = 0;
};

}  // namespace tw::platform
