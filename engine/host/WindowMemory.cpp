/*
 * Keeps the window's place between runs as four "key=value" lines. Reading is all or nothing: one
 * bad value or missing key discards the whole file, so a caller gets a complete rectangle or none.
 */
#include "engine/host/WindowMemory.h"

#include <fstream>
#include <string>

#include "engine/automation/StateDump.h"

namespace tw {

std::optional<WindowRect> ReadRememberedWindow(const std::filesystem::path& file) {
    std::ifstream stream(file);
    WindowRect window;
    unsigned found = 0;  // one bit a key, so a repeated key does not stand in for a missing one
    for (std::string line; std::getline(stream, line);) {
        const size_t equals = line.find('=');
        // The comment line that RememberWindow writes has no '=' and is passed over here.
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        int* const fields[] = {&window.x, &window.y, &window.width, &window.height};
        const char* const names[] = {"x", "y", "width", "height"};
        int* field = nullptr;
        for (size_t index = 0; index < 4; ++index) {
            if (key == names[index]) {
                field = fields[index];
                found |= 1u << index;
            }
        }
        if (!field) continue;
        try {
            size_t used = 0;
            *field = std::stoi(line.substr(equals + 1), &used);
            // Text after the number counts as damage: "x=12px" has equals 1 and used 2, which
            // makes 4, not the line's 6 characters.
            if (used + equals + 1 != line.size()) return std::nullopt;
        } catch (const std::exception&) {
            // std::stoi throws when there is no number or it does not fit an int.
            return std::nullopt;
        }
    }
    // Far beyond any screen, and small enough that adding a size to a place cannot overflow.
    constexpr int kLimit = 1 << 16;
    for (const int value : {window.x, window.y, window.width, window.height}) {
        if (value < -kLimit || value > kLimit) return std::nullopt;
    }
    // All four bits must be set. A file that cannot be opened gives no lines, leaves `found` at 0
    // and ends here too.
    if (found != 0xFu || window.width < 1 || window.height < 1) return std::nullopt;
    return window;
}

Result<void> RememberWindow(const std::filesystem::path& file, const WindowRect& window) {
    return WriteFileAtomically(file,
                               "# Where the window was when the game last closed; the game rewrites this.\n"
                               "x=" +
                                   std::to_string(window.x) + "\ny=" + std::to_string(window.y) + "\nwidth=" +
                                   std::to_string(window.width) + "\nheight=" + std::to_string(window.height) + "\n");
}

}  // namespace tw
