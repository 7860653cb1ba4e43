/*
 * Translates SDL events into entries in an InputSystem's queue; receivers hear of them only when
 * that system begins its next frame. FeedSdlEvent sorts by event type: keys and gamepad buttons
 * are looked up in switches, the left stick is turned into arrow keys by FeedStick, and every
 * position passes through one conversion to drawable pixels with the origin at the bottom. The
 * finger being followed and the arrows held by the stick are kept in file-level variables, so they
 * carry over from call to call and are shared by all callers.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace tw {

namespace {
KeyCode FromSdlKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::Shift;
        // Unlisted keys are passed on as Other, so anyKey() still notices them.
        default: return KeyCode::Other;
    }
}

std::optional<KeyCode> FromGamepadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::Menu;
        // Unlike an unlisted key, an unlisted button is dropped and does not count as a held key.
        default: return std::nullopt;
    }
}

// Means something only while g_fingerDown is true; the starting 0 does not stand for "no finger".
SDL_FingerID g_finger = 0;
bool g_fingerDown = false;

// The left stick pushed past the first mark counts as an arrow held until it comes
// back inside the second, so a stick resting near the mark does not flicker.
constexpr Sint16 kStickPressed = 16000;
constexpr Sint16 kStickReleased = 8000;
// The arrow each axis currently holds down, 0 for horizontal and 1 for vertical, whichever gamepad
// moved it.
std::optional<KeyCode> g_stickKeys[2];

// Queues a key only when the axis changes state. Going 0, 17000, 12000, 7000 on axis 0 presses
// Right at 17000, keeps it at 12000 and releases it at 7000.
void FeedStick(InputSystem& input, int axis, Sint16 value) {
    // SDL's vertical stick axis grows downwards, so the negative end is Up.
    const KeyCode lower = axis == 0 ? KeyCode::Left : KeyCode::Up;
    const KeyCode upper = axis == 0 ? KeyCode::Right : KeyCode::Down;
    std::optional<KeyCode>& held = g_stickKeys[axis];
    std::optional<KeyCode> now = held;
    if (value <= -kStickPressed) now = lower;
    if (value >= kStickPressed) now = upper;
    // Both comparisons are strict: at exactly 8000 the arrow is still held.
    if (value > -kStickReleased && value < kStickReleased) now.reset();
    if (now == held) return;
    // The old arrow goes up before the new one goes down. A stick thrown from -20000 to 20000
    // between two events releases Left, then presses Right, and never leaves both held.
    if (held) input.QueueKey(*held, false);
    if (now) input.QueueKey(*now, true);
    held = now;
}

/// The wheel's turn in notches, +y away from the player, whatever way the system is set to scroll.
Vector2 WheelNotches(const SDL_MouseWheelEvent& wheel) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // A touchpad or a high-resolution wheel turns by fractions of a notch.
    Vector2 notches{wheel.preciseX, wheel.preciseY};
#else
    Vector2 notches{static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
#endif
    // SDL reports a flipped wheel with its signs reversed, so a y of -1 becomes +1 here.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    return notches;
}

void StartGamepadsOnce() {
    static bool started = false;
    if (started) return;
    // Set before the attempt, so a failure is logged once and not tried again with each event.
    started = true;
    // Gamepads already plugged in arrive as added devices once the subsystem runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning(std::string("no gamepads: ") + SDL_GetError());
}
}  // namespace

// Returns true for every event type listed here, even when the event itself is ignored, and false
// for the rest. `sdlEvent` has to point to an SDL_Event; the cast cannot check it.
bool FeedSdlEvent(InputSystem& input, const void* sdlEvent, const WindowMetrics& window) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    StartGamepadsOnce();
    // Events count in window units, which on a high-density display are larger than pixels. The
    // floor of 1 avoids dividing by zero for a window without size.
    const float scaleX = static_cast<float>(window.drawableWidth) / static_cast<float>(std::max(window.width, 1));
    const float scaleY = static_cast<float>(window.drawableHeight) / static_cast<float>(std::max(window.height, 1));
    // SDL measures y from the top, receivers from the bottom. With a 540x960 window drawn at
    // 1080x1920, the point (100, 200) becomes (200, 1520).
    auto flip = [&](float x, float y) {
        return Vector2{x * scaleX, static_cast<float>(window.drawableHeight) - y * scaleY};
    };
    const int windowWidth = window.width;
    const int windowHeight = window.height;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events cover them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            input.QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                               flip(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Sent with no button held as well; InputSystem then only updates the pointer's
            // position.
            input.QueuePointer(PointerAction::Move,
                               flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            const Vector2 at = flip(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
#else
            int x = 0;
            int y = 0;
            // Before SDL 2.26 the wheel event carries no position, so the mouse's current one
            // stands in.
            SDL_GetMouseState(&x, &y);
            const Vector2 at = flip(static_cast<float>(x), static_cast<float>(y));
#endif
            input.QueueWheel(at, WheelNotches(event.wheel));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Multi-touch is off: follow the first finger only.
            if (event.type == SDL_FINGERDOWN) {
                // Later fingers are dropped here, and their motion and lift fail the id check
                // below.
                if (g_fingerDown) return true;
                g_fingerDown = true;
                g_finger = event.tfinger.fingerId;
            } else if (!g_fingerDown || event.tfinger.fingerId != g_finger) {
                return true;
            }
            // Finger positions run from 0 to 1 across the window, so they are brought to window
            // units before `flip` scales them.
            const Vector2 position = flip(event.tfinger.x * static_cast<float>(windowWidth),
                                          event.tfinger.y * static_cast<float>(windowHeight));
            PointerAction action = PointerAction::Move;
            if (event.type == SDL_FINGERDOWN) action = PointerAction::Press;
            if (event.type == SDL_FINGERUP) {
                action = PointerAction::Release;
                // The next finger to touch is followed, whatever its id. One that was already down
                // and ignored stays ignored until it is lifted and touches again.
                g_fingerDown = false;
            }
            input.QueuePointer(action, position);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat is no new press; InputSystem keeps the key held until its
            // release arrives.
            if (event.key.repeat) return true;
            input.QueueKey(FromSdlKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        // SDL sends buttons and axes only for an opened controller. In this event `which` is the
        // device index that opening takes, not the instance id found in other controller events.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const std::optional<KeyCode> key = FromGamepadButton(event.cbutton.button)) {
                input.QueueKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) FeedStick(input, 0, event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) FeedStick(input, 1, event.caxis.value);
            return true;
        default: return false;
    }
}

}  // namespace tw
