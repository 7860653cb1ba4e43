#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/HttpClient.h"

namespace tw::game {

/// The tracking events not delivered yet, kept in order in the preference
/// "BMJsonName" (each followed by "+++") so they outlive the run. Without network
/// new events wait here; with network the oldest goes out, and the next once it is
/// answered, so they arrive in order; an entry leaves the queue only when it was
/// delivered. A failed post is repeated after 1 s, then 2, 4... up to 60 s, at most
/// five times; then it waits in the queue, which rests for a minute. Only a
/// "400 Bad Request" drops an event. The queue is saved at most once a second, and
/// when the game pauses or the log goes.
class BMBrokenNetworkLog : public tw::Behaviour {
    TW_COMPONENT(BMBrokenNetworkLog)

public:
    using ResendCallback = std::function<void(const std::string& json)>;
    using ResendFailedCallback = std::function<void(const std::string& body, const platform::HttpHeaders& headers)>;

    static constexpr float SaveTimeGap = 1.0f;
    static constexpr std::string_view BMKeyName = "BMJsonName";
    static constexpr std::size_t SaveMaxNum = 2000;
    static constexpr std::string_view kSeparator = "+++";
    static constexpr int kMostAttempts = 5;
    static constexpr double kFirstRepeatSeconds = 1.0;
    static constexpr double kLongestRepeatSeconds = 60.0;
    /// How long the queue waits after an event used up its attempts.
    static constexpr double kRestSeconds = 60.0;

    template <class Field>
    static void ListFields(Field&) {}

    /// First call only: a child of `parent` carrying the log, with the two ways to send.
    static void Init(tw::GameObject& parent, ResendCallback resend, ResendFailedCallback resendFailed);
    static bool IsInit();
    /// Whether events can go out now (without it: as the bridge says).
    static void SetNetworkCheck(std::function<bool()> networkAvailable);

    /// Queues `json`, dropping the oldest entry when 2000 are waiting.
    static void AddNewLog(std::string json);
    /// A post of `body` failed with `error`: drops it on "400 Bad Request", else
    /// posts it again later (see the class comment).
    static void AddNewLog(std::string_view error, std::string body, platform::HttpHeaders headers);
    /// A post of `body` was answered with success: it is no longer repeated.
    static void Delivered(std::string_view body);
    static void Save();

    /// The queue, oldest first (empty before Init).
    static std::vector<std::string> QueuedEntries();
    /// Events waiting to be posted again.
    static std::size_t RepeatingCount();

    void Awake() override;
    /// Every frame: sends the oldest entry when online, saves at most once a second.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Repeat {
        std::string body;
        platform::HttpHeaders headers;
        int attempts = 0;
        double dueAt = 0.0;
        bool inFlight = false;
    };

    void Load();
    void SaveNow();
    void SendFront();
    void PostDueRepeats();
    /// The queue's oldest entry was answered: true when `body` is that entry.
    bool FrontAnswered(std::string_view body);
    bool Resting() const;
    void Enqueue(std::string json);
    bool NetworkAvailable() const;

    std::deque<std::string> m_JsonList;
    std::vector<Repeat> m_Repeats;
    bool m_NeedToSave = false;
    float m_UpdateTime = 0.0f;
    double m_RestUntil = 0.0;
    /// Whether the oldest entry is out and waiting for its answer, and how many
    /// times it failed.
    bool m_FrontInFlight = false;
    int m_FrontAttempts = 0;
    ResendCallback m_Resend;
    ResendFailedCallback m_ResendFailed;
    std::function<bool()> m_NetworkAvailable;
};

}  // namespace tw::game
