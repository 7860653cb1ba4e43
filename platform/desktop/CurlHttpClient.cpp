#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <vector>

namespace tw::platform {

namespace {

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string received;
    HttpCompletion done;
};

size_t Receive(char* data, size_t size, size_t count, void* target) {
    static_cast<Transfer*>(target)->received.append(data, size * count);
    return size * count;
}

std::string StatusLine(long status) {
    switch (status) {
        case 400: return "400 Bad Request";
        case 403: return "403 Forbidden";
        case 404: return "404 Not Found";
        case 500: return "500 Internal Server Error";
        case 502: return "502 Bad Gateway";
        case 503: return "503 Service Unavailable";
        default: return std::to_string(status) + " HTTP error";
    }
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::State {
    HttpTimeouts timeouts;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    void Start(std::string url, HttpHeaders headers, std::string* body, HttpCompletion done) {
        auto transfer = std::make_unique<Transfer>();
        transfer->done = std::move(done);
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        for (const auto& [name, value] : headers)
            transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        // A POST otherwise waits a second for the server's "100 Continue".
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
        // Signals would interrupt the game's loop; name lookups run on curl's own thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (body) {
            transfer->body = std::move(*body);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
        }
        curl_multi_add_handle(multi, easy);
        transfers.emplace(easy, std::move(transfer));
    }

    void Release(Transfer& transfer) {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
    }
};

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : m_state(std::make_unique<State>()) {
    InitialiseCurlOnce();
    m_state->timeouts = timeouts;
    m_state->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, transfer] : m_state->transfers) m_state->Release(*transfer);
    curl_multi_cleanup(m_state->multi);
}

void CurlHttpClient::Post(std::string url, HttpHeaders headers, std::string body, HttpCompletion done) {
    m_state->Start(std::move(url), std::move(headers), &body, std::move(done));
}

void CurlHttpClient::Get(std::string url, HttpHeaders headers, HttpCompletion done) {
    m_state->Start(std::move(url), std::move(headers), nullptr, std::move(done));
}

void CurlHttpClient::Poll() {
    int running = 0;
    curl_multi_perform(m_state->multi, &running);
    // Completions may send new requests, so the finished ones are collected first.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpOutcome>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_state->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = m_state->transfers.find(message->easy_handle);
        if (found == m_state->transfers.end()) continue;
        HttpOutcome outcome;
        if (message->data.result != CURLE_OK) {
            outcome.error = curl_easy_strerror(message->data.result);
        } else {
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            outcome.status = static_cast<int>(status);
            if (status < 200 || status > 299) outcome.error = StatusLine(status);
        }
        outcome.body = std::move(found->second->received);
        m_state->Release(*found->second);
        finished.emplace_back(std::move(found->second), std::move(outcome));
        m_state->transfers.erase(found);
    }
    for (auto& [transfer, outcome] : finished) {
        if (transfer->done) transfer->done(outcome);
    }
}

std::size_t CurlHttpClient::pendingRequests() const { return m_state->transfers.size(); }

}  // namespace tw::platform
