#pragma once
#include "engine/core/Runtime.h"
#include "platform/HttpClient.h"

namespace tw::game {

/// Polls an HTTP client first thing in every frame, so completions arrive on the
/// main thread before any hook runs.
class HttpPump final : public RuntimeSystem {
public:
    explicit HttpPump(platform::HttpClient& client) : m_client(client) {}
    void BeginFrame(Runtime&) override { m_client.Poll(); }

private:
    platform::HttpClient& m_client;
};

}  // namespace tw::game
