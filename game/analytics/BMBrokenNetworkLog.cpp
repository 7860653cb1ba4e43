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

tw::Handle<BMBrokenNetworkLog>& Current() {
    static tw::Handle<BMBrokenNetworkLog> log;
    return log;
}

double RepeatDelay(int attempts) {
    return std::min(BMBrokenNetworkLog::kLongestRepeatSeconds,
                    BMBrokenNetworkLog::kFirstRepeatSeconds * std::pow(2.0, attempts - 1));
}

}  // namespace

void BMBrokenNetworkLog::Init(tw::GameObject& parent, ResendCallback resend, ResendFailedCallback resendFailed) {
    if (Current()) return;
    tw::GameObject& child = Runtime::Current().world().CreateObject("BMBrokenNetworkLog", &parent.transform());
    BMBrokenNetworkLog& log = child.AddComponent<BMBrokenNetworkLog>();
    log.m_Resend = std::move(resend);
    log.m_ResendFailed = std::move(resendFailed);
    Current() = log;
}

bool BMBrokenNetworkLog::IsInit() { return static_cast<bool>(Current()); }

void BMBrokenNetworkLog::SetNetworkCheck(std::function<bool()> networkAvailable) {
    if (BMBrokenNetworkLog* log = Current().Get()) log->m_NetworkAvailable = std::move(networkAvailable);
}

void BMBrokenNetworkLog::AddNewLog(std::string json) {
    if (BMBrokenNetworkLog* log = Current().Get()) log->Enqueue(std::move(json));
}

void BMBrokenNetworkLog::AddNewLog(std::string_view error, std::string body, platform::HttpHeaders headers) {
    BMBrokenNetworkLog* log = Current().Get();
    if (!log) return;
    if (log->FrontAnswered(body)) {
        if (error == "400 Bad Request") {
            log->m_JsonList.pop_front();
            log->m_FrontAttempts = 0;
            log->m_NeedToSave = true;
            return;
        }
        // The oldest stays first: the queue waits, so nothing overtakes it.
        ++log->m_FrontAttempts;
        double rest = RepeatDelay(log->m_FrontAttempts);
        if (log->m_FrontAttempts >= kMostAttempts) {
            log->m_FrontAttempts = 0;
            rest = kRestSeconds;
        }
        log->m_RestUntil = Time::realtimeSinceStartup() + rest;
        return;
    }
    auto repeat = std::find_if(log->m_Repeats.begin(), log->m_Repeats.end(),
                               [&body](const Repeat& each) { return each.inFlight && each.body == body; });
    if (error == "400 Bad Request") {
        Log::Debug("BM dropped a request the service refused");
        if (repeat != log->m_Repeats.end()) log->m_Repeats.erase(repeat);
        log->m_NeedToSave = true;
        return;
    }
    if (repeat == log->m_Repeats.end()) {
        log->m_Repeats.push_back({std::move(body), std::move(headers)});
        repeat = log->m_Repeats.end() - 1;
    }
    repeat->inFlight = false;
    ++repeat->attempts;
    if (repeat->attempts >= kMostAttempts) {
        // Kept for later: the queue sends it again after its rest.
        std::string kept = std::move(repeat->body);
        log->m_Repeats.erase(repeat);
        log->m_RestUntil = Time::realtimeSinceStartup() + kRestSeconds;
        log->Enqueue(std::move(kept));
        return;
    }
    repeat->dueAt = Time::realtimeSinceStartup() + RepeatDelay(repeat->attempts);
    log->m_NeedToSave = true;
}

void BMBrokenNetworkLog::Delivered(std::string_view body) {
    BMBrokenNetworkLog* log = Current().Get();
    if (!log) return;
    if (log->FrontAnswered(body)) {
        log->m_JsonList.pop_front();
        log->m_FrontAttempts = 0;
        log->m_NeedToSave = true;
        return;
    }
    const auto repeat = std::find_if(log->m_Repeats.begin(), log->m_Repeats.end(),
                                     [&body](const Repeat& each) { return each.inFlight && each.body == body; });
    if (repeat == log->m_Repeats.end()) return;
    log->m_Repeats.erase(repeat);
    log->m_NeedToSave = true;
}

void BMBrokenNetworkLog::Save() {
    if (BMBrokenNetworkLog* log = Current().Get()) log->SaveNow();
}

std::vector<std::string> BMBrokenNetworkLog::QueuedEntries() {
    const BMBrokenNetworkLog* log = Current().Get();
    if (!log) return {};
    return {log->m_JsonList.begin(), log->m_JsonList.end()};
}

std::size_t BMBrokenNetworkLog::RepeatingCount() {
    const BMBrokenNetworkLog* log = Current().Get();
    return log ? log->m_Repeats.size() : 0;
}

void BMBrokenNetworkLog::Awake() { Load(); }

void BMBrokenNetworkLog::Load() {
    const std::string saved = PlayerPrefs::GetString(BMKeyName);
    std::string_view rest = saved;
    while (!rest.empty()) {
        const auto end = rest.find(kSeparator);
        const std::string_view piece = rest.substr(0, end);
        if (!piece.empty()) Enqueue(std::string(piece));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + kSeparator.size());
    }
    m_NeedToSave = false;
}

void BMBrokenNetworkLog::Enqueue(std::string json) {
    if (m_JsonList.size() >= SaveMaxNum) {
        m_JsonList.pop_front();
        // The dropped entry's answer, if one is due, no longer holds the queue up.
        m_FrontInFlight = false;
        m_FrontAttempts = 0;
    }
    m_JsonList.push_back(std::move(json));
    m_NeedToSave = true;
}

void BMBrokenNetworkLog::SaveNow() {
    m_NeedToSave = false;
    std::string saved;
    for (const std::string& entry : m_JsonList) saved.append(entry).append(kSeparator);
    // Events between their repeats are not delivered yet either.
    for (const Repeat& repeat : m_Repeats) saved.append(repeat.body).append(kSeparator);
    PlayerPrefs::SetString(BMKeyName, saved);
    PlayerPrefs::Save();
}

bool BMBrokenNetworkLog::NetworkAvailable() const {
    return m_NetworkAvailable ? m_NetworkAvailable() : QXUtils::IsNetworkAvailable();
}

bool BMBrokenNetworkLog::FrontAnswered(std::string_view body) {
    if (!m_FrontInFlight || m_JsonList.empty() || m_JsonList.front() != body) return false;
    m_FrontInFlight = false;
    return true;
}

bool BMBrokenNetworkLog::Resting() const { return Time::realtimeSinceStartup() < m_RestUntil; }

void BMBrokenNetworkLog::Update() {
    PostDueRepeats();
    if (!m_JsonList.empty() && !m_FrontInFlight && m_Resend && !Resting() && NetworkAvailable()) SendFront();
    if (m_NeedToSave) {
        m_UpdateTime += Time::unscaledDeltaTime();
        if (m_UpdateTime >= SaveTimeGap) {
            m_UpdateTime = 0.0f;
            SaveNow();
        }
    }
}

void BMBrokenNetworkLog::SendFront() {
    // Empty pieces never enter the queue, but a saved text from elsewhere might hold one.
    while (!m_JsonList.empty() && m_JsonList.front().empty()) m_JsonList.pop_front();
    if (m_JsonList.empty()) return;
    m_FrontInFlight = true;
    // A copy: the answer may come back at once and move the queue on.
    const std::string front = m_JsonList.front();
    m_Resend(front);
}

void BMBrokenNetworkLog::PostDueRepeats() {
    if (m_Repeats.empty() || !m_ResendFailed || !NetworkAvailable()) return;
    const double now = Time::realtimeSinceStartup();
    for (std::size_t index = 0; index < m_Repeats.size(); ++index) {
        Repeat& repeat = m_Repeats[index];
        if (repeat.inFlight || repeat.dueAt > now) continue;
        repeat.inFlight = true;
        // The callback may come back at once with a failure; copies keep it safe.
        const std::string body = repeat.body;
        const platform::HttpHeaders headers = repeat.headers;
        m_ResendFailed(body, headers);
    }
}

void BMBrokenNetworkLog::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void BMBrokenNetworkLog::OnDestroy() {
    SaveNow();
    if (Current().Get() == this) Current().Reset();
}

}  // namespace tw::game
