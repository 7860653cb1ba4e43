#pragma once
#include <cstdint>

namespace tw::platform {

/// What became of one request for a haptic tick.
enum class RumbleOutcome {
    Played,
    Ignored,      ///< an intensity of 0 or less asks for nothing
    Unavailable,  ///< SDL's game-controller subsystem could not start
    NoGamepad,
    NoEventLoop,  ///< no window pumps SDL's events, so nothing would end the rumble
    Unsupported,  ///< the gamepad has no rumble motors
};

/// Rumbles the first connected gamepad briefly. Starts SDL's game-controller
/// subsystem on first use, and only that one; lets it go again when destroyed.
class DesktopRumble {
public:
    DesktopRumble() = default;
    ~DesktopRumble();
    DesktopRumble(const DesktopRumble&) = delete;
    DesktopRumble& operator=(const DesktopRumble&) = delete;

    /// 1 is a light tick (buttons, the launch), 2 a knock (collisions), 3 and above
    /// a jolt (explosions).
    RumbleOutcome Play(int intensity);
    /// Closes the gamepad and stops the subsystem if this object started it.
    void Shutdown();

private:
    enum class Subsystem { NotTried, Started, Failed };

    bool StartSubsystem();

    Subsystem m_subsystem = Subsystem::NotTried;
    // The instance id rather than the pointer: SDL closes every controller when it
    // quits, and a stale id simply finds nothing.
    std::int32_t m_gamepad = -1;
};

}  // namespace tw::platform
