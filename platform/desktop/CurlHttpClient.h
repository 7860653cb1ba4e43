#pragma once
#include <chrono>
#include <memory>

#include "platform/HttpClient.h"

namespace tw::platform {

/// Limits on one request; a request that runs past either fails like any other.
struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{15000};
};

/// HttpClient on libcurl's multi interface: Poll moves every transfer on without
/// waiting and hands the finished ones to their completions. Each origin has one
/// transfer running on its one kept connection and the others queued behind it in
/// order: curl's own queue for a connection limit does not promise an order, and
/// would count the wait into each request's timeout.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpTimeouts timeouts = {});
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;
    /// Abandons the transfers still running; their completions are not called.
    ~CurlHttpClient() override;

    void Post(std::string url, HttpHeaders headers, std::string body, HttpCompletion done) override;
    void Get(std::string url, HttpHeaders headers, HttpCompletion done) override;
    void Poll() override;
    void Drain(std::chrono::milliseconds limit) override;
    std::size_t pendingRequests() const override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace tw::platform
