#pragma once
#include <cstdint>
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
/// new events wait here; with network every frame posts up to five entries from
/// the front that are not out yet, at most 16 out at once. An entry stays queued,
/// marked as out, until its answer comes: only a delivery or a "400 Bad Request"
/// removes it, so a kill loses nothing. A queued entry that fails makes the queue
/// rest 1 s, then 2, 4, 8; after its fifth failure a minute. A new event whose
/// own post failed is repeated apart after 1 s, then 2, 4, 8, and after five
/// attempts joins the back of the queue, which rests a minute. The queue is saved
/// at most once a second, and when the game pauses or the log goes.
class BMBrokenNetworkLog : public tw::Behaviour {
    TW_COMPONENT(BMBrokenNetworkLog)

public:
    /// Names one post the log asked for, so its answer finds its own entry even
    /// when another holds the same text.
    using PostId = std::uint64_t;
    using ResendCallback = std::function<void(PostId post, const std::string& json)>;
    using ResendFailedCallback =
        std::function<void(PostId post, const std::string& body, const platform::HttpHeaders& headers)>;

    static constexpr float SaveTimeGap = 1.0f;
    static constexpr std::string_view BMKeyName = "BMJsonName";
    static constexpr std::size_t SaveMaxNum = 2000;
    static constexpr std::size_t SendNumPer = 5;
    /// Queued entries out at once; the network check also counts the client's own.
    static constexpr std::size_t kMostInFlight = 16;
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
    /// Whether one more post can go out now (without it: whether the bridge sees a network).
    static void SetNetworkCheck(std::function<bool()> canPost);

    /// Queues `json`, dropping the oldest entry when 2000 are waiting.
    static void AddNewLog(std::string json);
    /// A new event's post of `body` failed with `error`: drops it on "400 Bad
    /// Request", else posts it again later (see the class comment).
    static void AddNewLog(std::string_view error, std::string body, platform::HttpHeaders headers);
    /// The answer to `post`: `error` is empty when it was delivered.
    static void Answered(PostId post, std::string_view error);
    static void Save();

    /// The queue, oldest first (empty before Init).
    static std::vector<std::string> QueuedEntries();
    /// New events waiting to be posted again.
    static std::size_t RepeatingCount();

    void Awake() override;
    /// Every frame: posts due repeats and the front of the queue, saves at most once a second.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Entry {
        PostId id = 0;
        std::string json;
        int attempts = 0;
        bool inFlight = false;
    };
    struct Repeat {
        PostId id = 0;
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
    bool QueueAnswered(PostId post, std::string_view error);
    void RepeatAnswered(PostId post, std::string_view error);
    void RestFor(double seconds);
    bool Resting() const;
    void Enqueue(std::string json);
    bool CanPost() const;

    std::deque<Entry> m_JsonList;
    std::vector<Repeat> m_Repeats;
    std::size_t m_QueueInFlight = 0;
    bool m_NeedToSave = false;
    float m_UpdateTime = 0.0f;
    double m_RestUntil = 0.0;
    ResendCallback m_Resend;
    ResendFailedCallback m_ResendFailed;
    std::function<bool()> m_CanPost;
};

}  // namespace tw::game
