#include "game/app/desktop/DesktopRumble.h"

#include <algorithm>
#include <array>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace tw::game::desktop {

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

enum class Subsystem { NotTried, Started, Failed };
Subsystem g_subsystem = Subsystem::NotTried;
// The instance id rather than the pointer: SDL closes every controller when it
// quits, and a stale id simply finds nothing.
SDL_JoystickID g_gamepad = -1;

bool StartSubsystem() {
    // Someone may have shut all of SDL down since we started it.
    if (g_subsystem == Subsystem::Started && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        g_subsystem = Subsystem::NotTried;
        g_gamepad = -1;
    }
    if (g_subsystem == Subsystem::NotTried) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            g_subsystem = Subsystem::Started;
        } else {
            g_subsystem = Subsystem::Failed;
            Log::Debug(std::string("no gamepad rumble: ") + SDL_GetError());
        }
    }
    return g_subsystem == Subsystem::Started;
}

SDL_GameController* FindGamepad() {
    // Notices gamepads plugged in or out since the last look.
    SDL_GameControllerUpdate();
    if (SDL_GameController* held = SDL_GameControllerFromInstanceID(g_gamepad)) {
        if (SDL_GameControllerGetAttached(held)) return held;
        SDL_GameControllerClose(held);
    }
    g_gamepad = -1;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(index)) {
            g_gamepad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            return opened;
        }
    }
    return nullptr;
}

}  // namespace

RumbleOutcome PlayRumble(int intensity) {
    if (intensity <= 0) return RumbleOutcome::Ignored;
    if (!StartSubsystem()) return RumbleOutcome::Unavailable;
    SDL_GameController* gamepad = FindGamepad();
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

void ShutdownRumble() {
    if (g_subsystem == Subsystem::Started && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        if (SDL_GameController* held = SDL_GameControllerFromInstanceID(g_gamepad)) SDL_GameControllerClose(held);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    g_subsystem = Subsystem::NotTried;
    g_gamepad = -1;
}

}  // namespace tw::game::desktop
