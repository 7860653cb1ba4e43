/*
 * Collects error messages by taking over the global log sink; the destructor removes the sink, so
 * two collectors must not overlap.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace tw::test {

/// The error lines logged while it lives.
class LoggedErrors {
public:
    LoggedErrors() {
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "error") m_lines.emplace_back(message);
        });
    }
    ~LoggedErrors() { Log::SetSink(nullptr); }
    // The sink holds this object's address, so it must not be copied.
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

}  // namespace tw::test
