/*
 * Runs HTTP requests on one libcurl multi handle, with at most one transfer in flight per origin.
 * Post and Get both go through State::Add, which starts the transfer or queues it behind the one
 * its origin is running. Poll moves the transfers on, turns each ended one into an HttpOutcome,
 * starts the next in line and only then calls the completions, so a completion may itself send
 * requests. Drain repeats Poll until nothing is pending or the time is up.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace tw::platform {

namespace {

// One request, from Add to its completion. It stays at one heap address, because curl keeps raw
// pointers to it, to its body and to its header list while the transfer runs.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string origin;
    std::string body;
    std::string received;
    HttpCompletion done;
    bool started = false;
};

// curl may deliver one answer in many chunks, hence the append. Returning anything but the full
// byte count would make curl abort the transfer with a write error.
size_t Receive(char* data, size_t size, size_t count, void* target) {
    static_cast<Transfer*>(target)->received.append(data, size * count);
    return size * count;
}

// Poll asks only about statuses outside 200 to 299. curl does not follow redirects by default, so
// a 302 ends here too and gives "302 HTTP error".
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

/// Scheme, host and port of `url`: the requests that share one connection. A URL
/// that does not read is its own origin, and fails on its own when it runs.
std::string OriginOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string origin = url;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // CURLU_DEFAULT_PORT fills in the scheme's port, so an https URL without one ends in
        // ":443" and shares a queue with a URL that spells it out. If a part cannot be read,
        // `origin` stays the whole URL, and the pointers not filled stay null, which curl_free
        // accepts.
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = std::string(scheme) + "://" + host + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

}  // namespace

struct CurlHttpClient::State {
    HttpTimeouts timeouts;
    CURLM* multi = nullptr;
    // Transfers added to `multi`, keyed by the easy handle that a curl message carries back to
    // Poll.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    /// Requests behind the one running to their origin, oldest first.
    std::map<std::string, std::deque<std::unique_ptr<Transfer>>> waiting;
    // Origins that have a transfer in `running`. An origin with a queue in `waiting` is in here as
    // well.
    std::set<std::string> busyOrigins;
    // The summed length of the queues in `waiting`. It must change with each push and pop, since
    // pendingRequests relies on it.
    std::size_t waitingCount = 0;

    // A null `body` makes a GET. Otherwise the string is moved out of it, and an empty one still
    // makes a POST.
    void Add(std::string url, HttpHeaders headers, std::string* body, HttpCompletion done) {
        auto transfer = std::make_unique<Transfer>();
        transfer->done = std::move(done);
        transfer->origin = OriginOf(url);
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
            // curl does not copy this data, so the pointer is taken from the Transfer's own
            // string, after the move. The explicit size lets a body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
        }
        // With A running, B and C to the same origin wait here and waitingCount is 2. When A ends,
        // StartNext sends B and the count drops to 1.
        if (busyOrigins.contains(transfer->origin)) {
            waiting[transfer->origin].push_back(std::move(transfer));
            ++waitingCount;
            return;
        }
        busyOrigins.insert(transfer->origin);
        Start(std::move(transfer));
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        // The timeouts count from here, not from the wait behind the origin's queue.
        transfer->started = true;
        curl_multi_add_handle(multi, transfer->easy);
        running.emplace(transfer->easy, std::move(transfer));
    }

    /// The origin's connection is free again: its next request goes out, if any.
    /// True when one did.
    bool StartNext(const std::string& origin) {
        const auto queue = waiting.find(origin);
        if (queue == waiting.end()) {
            // The origin is freed only when nobody waits, so a new request cannot overtake queued
            // ones.
            busyOrigins.erase(origin);
            return false;
        }
        std::unique_ptr<Transfer> next = std::move(queue->second.front());
        queue->second.pop_front();
        --waitingCount;
        // Emptied queues are erased, so a queue that is found has a front element.
        if (queue->second.empty()) waiting.erase(queue);
        Start(std::move(next));
        return true;
    }

    // Frees the curl side only: `origin` and `done` stay usable, which Poll relies on. The easy
    // handle leaves the multi handle before its cleanup, and the header list goes last because the
    // handle points to it.
    void Release(Transfer& transfer) {
        if (transfer.started) curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
    }
};

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : m_state(std::make_unique<State>()) {
    // curl's global set-up has to come before the first handle is made.
    InitialiseCurlOnce();
    m_state->timeouts = timeouts;
    m_state->multi = curl_multi_init();
    // One connection per origin, as the queue in front of it already keeps to.
    curl_multi_setopt(m_state->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 1L);
}

CurlHttpClient::~CurlHttpClient() {
    // Easy handles are removed and cleaned up before the multi handle they belong to.
    for (auto& [easy, transfer] : m_state->running) m_state->Release(*transfer);
    for (auto& [origin, queue] : m_state->waiting)
        for (auto& transfer : queue) m_state->Release(*transfer);
    curl_multi_cleanup(m_state->multi);
}

void CurlHttpClient::Post(std::string url, HttpHeaders headers, std::string body, HttpCompletion done) {
    m_state->Add(std::move(url), std::move(headers), &body, std::move(done));
}

void CurlHttpClient::Get(std::string url, HttpHeaders headers, HttpCompletion done) {
    m_state->Add(std::move(url), std::move(headers), nullptr, std::move(done));
}

void CurlHttpClient::Poll() {
    int running = 0;
    curl_multi_perform(m_state->multi, &running);
    // Completions may send new requests, so the finished ones are collected first.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpOutcome>> finished;
    bool startedMore = false;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_state->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = m_state->running.find(message->easy_handle);
        if (found == m_state->running.end()) continue;
        HttpOutcome outcome;
        // A failed transfer keeps status 0 even if part of an answer came; those bytes still end
        // up in `body`.
        if (message->data.result != CURLE_OK) {
            outcome.error = curl_easy_strerror(message->data.result);
        } else {
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            outcome.status = static_cast<int>(status);
            if (status < 200 || status > 299) outcome.error = StatusLine(status);
        }
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        m_state->running.erase(found);
        outcome.body = std::move(transfer->received);
        // `message` does not outlive the handle's removal, so the result and status are read from
        // it before this call.
        m_state->Release(*transfer);
        if (m_state->StartNext(transfer->origin)) startedMore = true;
        finished.emplace_back(std::move(transfer), std::move(outcome));
    }
    // The next request of each origin goes on the wire in this frame, not the next.
    if (startedMore) curl_multi_perform(m_state->multi, &running);
    // The maps are settled by now, so a completion can call Post or Get without disturbing the
    // loop above. Its request moves at the next Poll.
    for (auto& [transfer, outcome] : finished) {
        if (transfer->done) transfer->done(outcome);
    }
}

void CurlHttpClient::Drain(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pendingRequests() > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        // Socket activity ends the wait early; otherwise a round is capped at 50 ms, so 120 ms
        // left is spent as 50, 50 and 20. Requests that completions add are drained under the same
        // deadline.
        curl_multi_poll(m_state->multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 50)), nullptr);
        Poll();
    }
}

std::size_t CurlHttpClient::pendingRequests() const { return m_state->running.size() + m_state->waitingCount; }

}  // namespace tw::platform
