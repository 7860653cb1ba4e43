#include "game/analytics/LocalEventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

namespace tw::game {

namespace {

/// One write call for the whole line, so no other line can land inside it and a kill
/// after it returns loses nothing.
bool AppendWhole(const std::filesystem::path& file, std::string_view line) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    bool written = true;
    for (std::string_view rest = line; written && !rest.empty();) {
        const ssize_t count = ::write(descriptor, rest.data(), rest.size());
        written = count > 0;
        if (written) rest.remove_prefix(static_cast<size_t>(count));
    }
    return ::close(descriptor) == 0 && written;
}

}  // namespace

std::filesystem::path LocalEventLog::Path() const {
    const PrefStore& store = PlayerPrefs::Store();
    if (!store.IsPersistent()) return {};
    return store.FilePath().parent_path() / m_fileName;
}

std::string LocalEventLog::FormatLine(std::string_view time, std::string_view eventName,
                                      const EventParameters& parameters) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [name, value] : parameters) values[name] = value;
    const nlohmann::json line = {{"time", time}, {"event", eventName}, {"parameters", std::move(values)}};
    // Broken UTF-8 in a name must not cost the event: it is replaced, not thrown on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalEventLog::Append(std::string_view eventName, const EventParameters& parameters) {
    const std::filesystem::path file = Path();
    if (file.empty()) return;
    const std::string line = FormatLine(WallClock::FormatIso8601(WallClock::Now()), eventName, parameters) + "\n";
    if (AppendWhole(file, line) || m_warned) return;
    m_warned = true;
    Log::Warning("cannot append to " + file.string() + "; its events go unrecorded");
}

}  // namespace tw::game
