/*
 * Keeps undelivered events in two places: a queue that is resent from the front, and a list of
 * fresh failures that are each repeated on their own timer. Update hands due entries to the
 * callbacks given to Init, and the caller reports each result through Answered, which finds the
 * entry by its post id. The static functions reach the single log through a shared handle and do
 * nothing, or return an empty result, when there is none. Both containers are written to one
 * preference, and on the next start everything comes back as queue entries.
 */
#include "game/analytics/BMBrokenNetworkLog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

namespace {

constexpr std::string_view kBadRequest = "400 Bad Request";

tw::Handle<BMBrokenNetworkLog>& Current() {
    static tw::Handle<BMBrokenNetworkLog> log;
    return log;
}

/// Shared by every log, so an answer for an entry of an earlier log finds nothing.
BMBrokenNetworkLog::PostId NextPostId() {
    // Numbering starts at 1, so the default id 0 never names a real post.
    static BMBrokenNetworkLog::PostId last = 0;
    return ++last;
}

// Attempts 1 to 4 give 1, 2, 4 and 8 seconds. The limit of 60 would first apply at attempt 7 (64
// seconds), which is beyond kMostAttempts.
double RepeatDelay(int attempts) {
    return std::min(BMBrokenNetworkLog::kLongestRepeatSeconds,
                    BMBrokenNetworkLog::kFirstRepeatSeconds * std::pow(2.0, attempts - 1));
}

}  // namespace

void BMBrokenNetworkLog::Init(tw::GameObject& parent, ResendCallback resend, ResendFailedCallback resendFailed) {
    // A later call leaves the existing log with its first callbacks.
    if (Current()) return;
    tw::GameObject& child = Runtime::Current().world().CreateObject("BMBrokenNetworkLog", &parent.transform());
    BMBrokenNetworkLog& log = child.AddComponent<BMBrokenNetworkLog>();
    log.m_Resend = std::move(resend);
    log.m_ResendFailed = std::move(resendFailed);
    Current() = log;
}

bool BMBrokenNetworkLog::IsInit() { return static_cast<bool>(Current()); }

void BMBrokenNetworkLog::SetNetworkCheck(std::function<bool()> canPost) {
    if (BMBrokenNetworkLog* log = Current().Get()) log->m_CanPost = std::move(canPost);
}

void BMBrokenNetworkLog::AddNewLog(std::string json) {
    if (BMBrokenNetworkLog* log = Current().Get()) log->Enqueue(std::move(json));
}

void BMBrokenNetworkLog::AddNewLog(std::string_view error, std::string body, platform::HttpHeaders headers) {
    BMBrokenNetworkLog* log = Current().Get();
    if (!log) return;
    if (error == kBadRequest) {
        Log::Debug("BM dropped a request the service refused");
        return;
    }
    // The live post that just failed counts as attempt 1, so at most four repeats follow before
    // the event moves to the queue.
    log->m_Repeats.push_back({.id = NextPostId(),
                              .body = std::move(body),
                              .headers = std::move(headers),
                              .attempts = 1,
                              .dueAt = Time::realtimeSinceStartup() + RepeatDelay(1)});
    log->m_NeedToSave = true;
}

void BMBrokenNetworkLog::Answered(PostId post, std::string_view error) {
    BMBrokenNetworkLog* log = Current().Get();
    if (!log) return;
    // Ids are unique across both containers, so one answer settles at most one entry, and an
    // unknown id is ignored.
    if (!log->QueueAnswered(post, error)) log->RepeatAnswered(post, error);
}

bool BMBrokenNetworkLog::QueueAnswered(PostId post, std::string_view error) {
    const auto entry =
        std::find_if(m_JsonList.begin(), m_JsonList.end(), [post](const Entry& each) { return each.id == post; });
    // An answer for an entry that is not out must not reach the decrement below: the counter is
    // unsigned and would wrap around from zero.
    if (entry == m_JsonList.end() || !entry->inFlight) return false;
    entry->inFlight = false;
    --m_QueueInFlight;
    if (error.empty() || error == kBadRequest) {
        if (!error.empty()) Log::Debug("BM dropped a request the service refused");
        m_JsonList.erase(entry);
        m_NeedToSave = true;
        return true;
    }
    // The entry keeps its place, so it goes out again before the ones behind it.
    ++entry->attempts;
    // An entry starts at 0, so its first four failures give rests of 1, 2, 4 and 8 seconds. The
    // fifth gives a minute and resets the count, so the next failure after that rests 1 second
    // again.
    if (entry->attempts >= kMostAttempts) {
        entry->attempts = 0;
        RestFor(kRestSeconds);
    } else {
        RestFor(RepeatDelay(entry->attempts));
    }
    return true;
}

void BMBrokenNetworkLog::RepeatAnswered(PostId post, std::string_view error) {
    const auto repeat = std::find_if(m_Repeats.begin(), m_Repeats.end(),
                                     [post](const Repeat& each) { return each.inFlight && each.id == post; });
    if (repeat == m_Repeats.end()) return;
    if (error.empty() || error == kBadRequest) {
        if (!error.empty()) Log::Debug("BM dropped a request the service refused");
        m_Repeats.erase(repeat);
        m_NeedToSave = true;
        return;
    }
    repeat->inFlight = false;
    ++repeat->attempts;
    if (repeat->attempts >= kMostAttempts) {
        // Kept for later: the queue sends it again after its rest.
        std::string kept = std::move(repeat->body);
        // The body is moved out first because erasing destroys the repeat. Its headers are not
        // carried over, and Enqueue gives the text a new id and a fresh attempt count.
        m_Repeats.erase(repeat);
        RestFor(kRestSeconds);
        Enqueue(std::move(kept));
        return;
    }
    repeat->dueAt = Time::realtimeSinceStartup() + RepeatDelay(repeat->attempts);
}

void BMBrokenNetworkLog::Save() {
    if (BMBrokenNetworkLog* log = Current().Get()) log->SaveNow();
}

std::vector<std::string> BMBrokenNetworkLog::QueuedEntries() {
    const BMBrokenNetworkLog* log = Current().Get();
    if (!log) return {};
    std::vector<std::string> entries;
    entries.reserve(log->m_JsonList.size());
    for (const Entry& entry : log->m_JsonList) entries.push_back(entry.json);
    return entries;
}

std::size_t BMBrokenNetworkLog::RepeatingCount() {
    const BMBrokenNetworkLog* log = Current().Get();
    return log ? log->m_Repeats.size() : 0;
}

void BMBrokenNetworkLog::Awake() { Load(); }

void BMBrokenNetworkLog::Load() {
    const std::string saved = PlayerPrefs::GetString(BMKeyName);
    // "a+++b+++" yields "a", then "b", then an empty rest that ends the loop. A last piece without
    // a separator is still taken. Enqueue is called directly, so loading does not depend on the
    // shared handle.
    std::string_view rest = saved;
    while (!rest.empty()) {
        const auto end = rest.find(kSeparator);
        Enqueue(std::string(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + kSeparator.size());
    }
    // Enqueue raised the flag, but what was just loaded is already stored.
    m_NeedToSave = false;
}

void BMBrokenNetworkLog::Enqueue(std::string json) {
    // An empty piece has nothing to send.
    if (json.empty()) return;
    if (m_JsonList.size() >= SaveMaxNum) {
        // A dropped entry's answer, if one is due, finds nothing.
        if (m_JsonList.front().inFlight) --m_QueueInFlight;
        m_JsonList.pop_front();
    }
    m_JsonList.push_back({.id = NextPostId(), .json = std::move(json)});
    m_NeedToSave = true;
}

void BMBrokenNetworkLog::SaveNow() {
    // Repeats are stored as bare bodies, without headers, attempts or due time, so after a restart
    // they are ordinary queue entries behind the queued ones.
    m_NeedToSave = false;
    std::string saved;
    for (const Entry& entry : m_JsonList) saved.append(entry.json).append(kSeparator);
    // Events between their repeats are not delivered yet either.
    for (const Repeat& repeat : m_Repeats) saved.append(repeat.body).append(kSeparator);
    PlayerPrefs::SetString(BMKeyName, saved);
    PlayerPrefs::Save();
}

bool BMBrokenNetworkLog::CanPost() const { return m_CanPost ? m_CanPost() : QXUtils::IsNetworkAvailable(); }

void BMBrokenNetworkLog::RestFor(double seconds) {
    // The later end wins: a 1 second rest requested during a minute's rest does not shorten it.
    m_RestUntil = std::max(m_RestUntil, Time::realtimeSinceStartup() + seconds);
}

bool BMBrokenNetworkLog::Resting() const { return Time::realtimeSinceStartup() < m_RestUntil; }

void BMBrokenNetworkLog::Update() {
    // Repeats go before the queue, so they get the first chance at whatever CanPost still allows.
    PostDueRepeats();
    SendFront();
    if (m_NeedToSave) {
        // Time adds up only while something is unsaved, and unscaled time keeps saving going when
        // game time is slowed or stopped.
        m_UpdateTime += Time::unscaledDeltaTime();
        if (m_UpdateTime >= SaveTimeGap) {
            m_UpdateTime = 0.0f;
            SaveNow();
        }
    }
}

void BMBrokenNetworkLog::SendFront() {
    if (!m_Resend) return;
    std::size_t started = 0;
    // Indexes, not iterators: an answer that comes back at once changes the queue.
    for (std::size_t index = 0; index < m_JsonList.size() && started < SendNumPer; ++index) {
        // Tested on every pass, because a resend that fails at once can start a rest in the middle
        // of the loop.
        if (m_QueueInFlight >= kMostInFlight || Resting()) return;
        Entry& entry = m_JsonList[index];
        if (entry.inFlight) continue;
        if (!CanPost()) return;
        entry.inFlight = true;
        ++m_QueueInFlight;
        ++started;
        // The answer may erase this entry during the call, so the id and text are copied and
        // `entry` is not touched after m_Resend.
        const PostId post = entry.id;
        const std::string json = entry.json;
        m_Resend(post, json);
    }
}

void BMBrokenNetworkLog::PostDueRepeats() {
    if (!m_ResendFailed) return;
    // Read once for the pass: a repeat that fails at once gets a due time at least 2 seconds later
    // and is not posted again in the same loop.
    const double now = Time::realtimeSinceStartup();
    for (std::size_t index = 0; index < m_Repeats.size(); ++index) {
        Repeat& repeat = m_Repeats[index];
        if (repeat.inFlight || repeat.dueAt > now) continue;
        if (!CanPost()) return;
        repeat.inFlight = true;
        // The callback may come back at once with a failure; copies keep it safe.
        const PostId post = repeat.id;
        const std::string body = repeat.body;
        const platform::HttpHeaders headers = repeat.headers;
        m_ResendFailed(post, body, headers);
    }
}

void BMBrokenNetworkLog::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void BMBrokenNetworkLog::OnDestroy() {
    SaveNow();
    // The handle is cleared only if it still points to this log, so that a different current log
    // stays reachable.
    if (Current().Get() == this) Current().Reset();
}

}  // namespace tw::game
