/*
 * Takes the tracking key from one source: a given key file wins, and a failure there is returned
 * without trying the environment. Either text is trimmed before it is checked, so blanks around
 * the key are harmless while a space or tab inside it is an error that names the source.
 */
#include "tools/collector/TrackingKey.h"

#include <cstdlib>
#include <fstream>

namespace tw::collector {

namespace {

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

Result<std::string> Checked(std::string key, const std::string& where) {
    if (key.empty()) return Error{where + ": the tracking key is empty"};
    if (key.find_first_of(" \t") != std::string::npos) return Error{where + ": the tracking key contains blanks"};
    return key;
}

}  // namespace

Result<std::string> LoadTrackingKey(const std::optional<std::string>& keyFile) {
    if (keyFile) {
        std::ifstream file(*keyFile);
        if (!file) return Error{*keyFile + ": cannot read the key file"};
        std::string line;
        // An empty file leaves the line empty, so it ends in Checked's empty-key error.
        std::getline(file, line);
        return Checked(Trimmed(line), *keyFile);
    }
    const char* setting = std::getenv(kTrackingKeySetting);
    if (!setting) {
        return Error{std::string("no tracking key: pass --key-file or set ") + kTrackingKeySetting};
    }
    return Checked(Trimmed(setting), kTrackingKeySetting);
}

}  // namespace tw::collector
