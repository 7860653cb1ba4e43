#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tw {

namespace detail {
/// What a subscription needs of its event, whatever the event's arguments.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(uint64_t token) = 0;
};
}  // namespace detail

/// One listener's place in an event, held by whoever listens. The listener is called
/// until the subscription ends: when it is destroyed, reassigned or `End`ed. Keep it as
/// a member of the object whose code the listener runs, so the listening ends with its
/// owner on every path (destroy, scene unload, world teardown, a hook that threw):
///
///   class CoinLabel : public Behaviour {
///       void Awake() override {
///           m_CoinChanged = GameData::OnCoinUpdate.Subscribe([this](int total, auto) { Show(total); });
///       }
///       Subscription m_CoinChanged;
///   };
///
/// An event that goes first leaves its subscriptions empty; ending one then does nothing.
/// A copy of a component never copies its subscriptions (they are not fields).
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerList> list, uint64_t token) : m_list(std::move(list)), m_token(token) {}
    Subscription(Subscription&& other) noexcept
        : m_list(std::move(other.m_list)), m_token(std::exchange(other.m_token, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            m_list = std::move(other.m_list);
            m_token = std::exchange(other.m_token, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    /// Stops the listener; it is not called again, even later in a raise under way.
    void End() {
        if (auto list = m_list.lock()) list->Remove(m_token);
        m_list.reset();
        m_token = 0;
    }
    /// Whether the listener is still in an event that still exists.
    bool active() const { return m_token != 0 && !m_list.expired(); }

private:
    std::weak_ptr<detail::ListenerList> m_list;
    uint64_t m_token = 0;
};

/// A list of listeners raised together. Listeners may subscribe or end their
/// subscriptions while the event is being raised: those added wait for the next
/// raise, those ended are not called again.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Calls `listener` at every raise until the returned subscription ends.
    Subscription Subscribe(Listener listener) {
        const uint64_t token = m_list->nextToken++;
        m_list->entries.push_back({token, std::move(listener)});
        return Subscription(m_list, token);
    }
    /// Ends every subscription.
    void Clear() {
        for (auto& entry : m_list->entries) entry.listener = nullptr;
        m_list->CompactUnlessRaising();
    }
    bool empty() const {
        return std::none_of(m_list->entries.begin(), m_list->entries.end(),
                            [](const auto& entry) { return bool(entry.listener); });
    }

    void Invoke(Args... args) {
        // Held, so that a listener that destroys the event's owner does not pull the
        // list away from under this loop.
        const std::shared_ptr<List> list = m_list;
        const Raising raising(*list);
        const size_t count = list->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied, since the listener may end its own subscription.
            Listener listener = list->entries[i].listener;
            if (listener) listener(args...);
        }
    }

private:
    struct Entry {
        uint64_t token;
        Listener listener;
    };
    struct List final : detail::ListenerList {
        std::vector<Entry> entries;
        uint64_t nextToken = 1;
        int raising = 0;

        void Remove(uint64_t token) override {
            for (auto& entry : entries) {
                if (entry.token == token) entry.listener = nullptr;
            }
            CompactUnlessRaising();
        }
        void CompactUnlessRaising() {
            if (raising == 0) std::erase_if(entries, [](const Entry& entry) { return !entry.listener; });
        }
    };

    /// Marks a raise under way, and tidies up after it even when a listener throws.
    class Raising {
    public:
        explicit Raising(List& list) : m_list(list) { ++m_list.raising; }
        ~Raising() {
            --m_list.raising;
            m_list.CompactUnlessRaising();
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

    private:
        List& m_list;
    };

    std::shared_ptr<List> m_list = std::make_shared<List>();
};

}  // namespace tw
