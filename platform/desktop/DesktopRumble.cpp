#include "platform/desktop/DesktopRumble.h"

#include <algorithm>
#include <array>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace tw::platform {

namespace {

struct Strength {
    Uint16 lowFrequency;
    Uint16 highFrequency;
    Uint32 milliseconds;
};

// Short enough to feel like a tap rather than a buzz.
constexpr std::array<Strength, 3> kStrengths = {{
    {0x2800, 0x5000, 40},
    {0x6000, 0x9000, 70},
    {0xC000, 0xFFFF, 180},
}};

static_assert(sizeof(SDL_JoystickID) == sizeof(std::int32_t));

/// The held gamepad while it is attached, else the first one connected; updates
/// `gamepad` to its instance id (-1 for none).
SDL_GameController* FindGamepad(std::int32_t& gamepad) {
    // Notices gamepads plugged in or out since the last look.
    SDL_GameControllerUpdate();
    if (SDL_GameController* held = SDL_GameControllerFromInstanceID(gamepad)) {
        if (SDL_GameControllerGetAttached(held)) return held;
        SDL_GameControllerClose(held);
    }
    gamepad = -1;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(index)) {
            gamepad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            return opened;
        }
    }
    return nullptr;
}

}  // namespace

DesktopRumble::~DesktopRumble() { Shutdown(); }

bool DesktopRumble::StartSubsystem() {
    // Someone may have shut all of SDL down since we started it.
    if (m_subsystem == Subsystem::Started && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        m_subsystem = Subsystem::NotTried;
        m_gamepad = -1;
    }
    if (m_subsystem == Subsystem::NotTried) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            m_subsystem = Subsystem::Started;
        } else {
            m_subsystem = Subsystem::Failed;
            Log::Debug(std::string("no gamepad rumble: ") + SDL_GetError());
        }
    }
    return m_subsystem == Subsystem::Started;
}

RumbleOutcome DesktopRumble::Play(int intensity) {
    if (intensity <= 0) return RumbleOutcome::Ignored;
    if (!StartSubsystem()) return RumbleOutcome::Unavailable;
    SDL_GameController* gamepad = FindGamepad(m_gamepad);
    if (!gamepad) return RumbleOutcome::NoGamepad;
    // SDL stops a rumble when it next updates the joysticks, which the window's
    // event loop does every frame; a run without a window never would.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return RumbleOutcome::NoEventLoop;
    const Strength& strength = kStrengths[static_cast<size_t>(std::min(intensity, 3) - 1)];
    if (SDL_GameControllerRumble(gamepad, strength.lowFrequency, strength.highFrequency, strength.milliseconds) != 0) {
        return RumbleOutcome::Unsupported;
    }
    return RumbleOutcome::Played;
}

void DesktopRumble::Shutdown() {
    if (m_subsystem == Subsystem::Started && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        if (SDL_GameController* held = SDL_GameControllerFromInstanceID(m_gamepad)) SDL_GameControllerClose(held);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    m_subsystem = Subsystem::NotTried;
    m_gamepad = -1;
}

}  // namespace tw::platform
