#include "engine/input/SdlInput.h"

#include <algorithm>

#include <SDL.h>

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
        default: return KeyCode::Other;
    }
}

SDL_FingerID g_finger = 0;
bool g_fingerDown = false;
}  // namespace

bool FeedSdlEvent(InputSystem& input, const void* sdlEvent, const WindowMetrics& window) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    const float scaleX = static_cast<float>(window.drawableWidth) / static_cast<float>(std::max(window.width, 1));
    const float scaleY = static_cast<float>(window.drawableHeight) / static_cast<float>(std::max(window.height, 1));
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
            input.QueuePointer(PointerAction::Move,
                               flip(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Multi-touch is off: follow the first finger only.
            if (event.type == SDL_FINGERDOWN) {
                if (g_fingerDown) return true;
                g_fingerDown = true;
                g_finger = event.tfinger.fingerId;
            } else if (!g_fingerDown || event.tfinger.fingerId != g_finger) {
                return true;
            }
            const Vector2 position = flip(event.tfinger.x * static_cast<float>(windowWidth),
                                          event.tfinger.y * static_cast<float>(windowHeight));
            PointerAction action = PointerAction::Move;
            if (event.type == SDL_FINGERDOWN) action = PointerAction::Press;
            if (event.type == SDL_FINGERUP) {
                action = PointerAction::Release;
                g_fingerDown = false;
            }
            input.QueuePointer(action, position);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return true;
            input.QueueKey(FromSdlKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        default: return false;
    }
}

}  // namespace tw
