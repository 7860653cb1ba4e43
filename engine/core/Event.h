#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

/// A list of listeners raised together. Listeners may subscribe or unsubscribe
/// while the event is being raised: those added wait for the next raise, those
/// removed are not called again.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Listener listener) {
        const Token token = m_nextToken++;
        m_listeners.push_back({token, std::move(listener)});
        return token;
    }
    void Unsubscribe(Token token) {
        for (auto& entry : m_listeners) {
            if (entry.token == token) entry.listener = nullptr;
        }
        if (m_raising == 0) Compact();
    }
    void Clear() {
        for (auto& entry : m_listeners) entry.listener = nullptr;
        if (m_raising == 0) Compact();
    }
    bool empty() const {
        return std::none_of(m_listeners.begin(), m_listeners.end(), [](const auto& e) { return bool(e.listener); });
    }

    void Invoke(Args... args) {
        ++m_raising;
        const size_t count = m_listeners.size();
        for (size_t i = 0; i < count; ++i) {
            // Copy, since the listener may unsubscribe itself.
            Listener listener = m_listeners[i].listener;
            if (listener) listener(args...);
        }
        --m_raising;
        if (m_raising == 0) Compact();
    }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    void Compact() {
        std::erase_if(m_listeners, [](const Entry& entry) { return !entry.listener; });
    }

    std::vector<Entry> m_listeners;
    Token m_nextToken = 1;
    int m_raising = 0;
};

}  // namespace tw
