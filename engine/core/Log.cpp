/*
 * Sends each message through one writer, which hands it to the installed sink or else prints it to
 * standard error. The sink and the debug switch are globals shared by all callers.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace tw {

namespace {
bool g_diagnostics = true;
Log::Sink g_sink;

void Write(std::string_view level, std::string_view message) {
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the precision carries its length.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(level.size()), level.data(),
                 static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::SetDiagnosticsEnabled(bool enabled) { g_diagnostics = enabled; }
bool Log::diagnosticsEnabled() { return g_diagnostics; }

void Log::Debug(std::string_view message) {
    if (g_diagnostics) Write("debug", message);
}
void Log::Warning(std::string_view message) { Write("warning", message); }
void Log::Error(std::string_view message) { Write("error", message); }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

}  // namespace tw
