#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "game/analytics/FacadeEventParameters.h"

namespace tw::game {

/// Where a desktop stand-in of an outside analytics service delivers: a file in the
/// data folder with one JSON object a line (time, event name, parameters). Each line
/// reaches the system in one write, so a kill leaves whole lines behind. While the
/// saved data lives in memory only there is no data folder and nothing is written.
class LocalEventLog {
public:
    explicit LocalEventLog(std::string fileName) : m_fileName(std::move(fileName)) {}

    /// Appends the event; a file that cannot be written is warned about once a run.
    void Append(std::string_view eventName, const EventParameters& parameters);

    /// The file in the current data folder; empty without one.
    std::filesystem::path Path() const;

    /// One line of the log, without its line break.
    static std::string FormatLine(std::string_view time, std::string_view eventName, const EventParameters& parameters);

private:
    std::string m_fileName;
    bool m_warned = false;
};

}  // namespace tw::game
