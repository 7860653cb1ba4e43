#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace tw {

class InputSystem;
class Runtime;
struct HostOptions;

/// The window side of the host: creates the window and its renderer, pumps the
/// window's events into the input system and the runtime, and writes screenshots.
/// Headless runs have none.
class HostVideo {
public:
    virtual ~HostVideo() = default;
    /// The window, or an error when none can be made (or there is no display to put it
    /// on). It opens where it was when the game last closed, as `dataFolder` remembers,
    /// when that still lies on a display; otherwise centred, and never larger than the
    /// display's usable area.
    static Result<std::unique_ptr<HostVideo>> Create(const HostOptions& options,
                                                     const std::filesystem::path& dataFolder, Runtime& runtime,
                                                     InputSystem& input);
    /// Handles every waiting window event; a close request asks the runtime to quit.
    virtual void PumpEvents() = 0;
    /// After each frame: full screen on F11, a screenshot into `screenshotFolder` on F12.
    virtual void HandleHotKeys(const std::filesystem::path& screenshotFolder) = 0;
    virtual Result<void> WriteScreenshot(const std::filesystem::path& file) = 0;
    /// Whether frames are paced by the display (vsync) rather than by sleeping.
    virtual bool pacedByDisplay() const = 0;
};

}  // namespace tw
