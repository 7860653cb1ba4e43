#pragma once
#include <functional>
#include <string_view>

namespace tw {

/// Diagnostic logging. Game diagnostics go through Debug and can be switched off
/// for the whole game; warnings and errors (content faults, recoveries) always
/// reach standard error.
class Log {
public:
    static void SetDiagnosticsEnabled(bool enabled);
    static bool diagnosticsEnabled();
    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Replaces the output (standard error) for tests; pass nullptr to restore it.
    using Sink = std::function<void(std::string_view level, std::string_view message)>;
    static void SetSink(Sink sink);
};

}  // namespace tw
