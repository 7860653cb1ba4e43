#pragma once

#include <optional>

namespace tw {

/// What the window manager says happened to the window.
enum class WindowShowing { Minimised, Restored };

/// Turns the window being minimised and shown again into the game's pause and resume.
/// The window manager also says "restored" when a maximised window goes back to its
/// size, which is no resume, so only a change from minimised counts.
class WindowPause {
public:
    /// True to pause, false to resume, nothing when the game's state stays as it is.
    std::optional<bool> Change(WindowShowing showing) {
        const bool minimised = showing == WindowShowing::Minimised;
        if (minimised == m_minimised) return std::nullopt;
        m_minimised = minimised;
        return minimised;
    }

private:
    bool m_minimised = false;
};

}  // namespace tw
