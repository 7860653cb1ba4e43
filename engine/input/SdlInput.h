#pragma once

namespace tw {

class InputSystem;

/// Feeds one SDL event (passed as `const SDL_Event*`) to the input system: mouse
/// buttons, motion and wheel, the first finger of a touch screen, and keys. Returns true
/// when the event was input. Positions become drawable pixels (high-DPI windows have
/// more pixels than window points) from the bottom-left corner.
struct WindowMetrics {
    int width = 540;  ///< window size in points, as SDL reports mouse positions
    int height = 960;
    int drawableWidth = 540;  ///< drawable size in pixels
    int drawableHeight = 960;
};
bool FeedSdlEvent(InputSystem& input, const void* sdlEvent, const WindowMetrics& window);

}  // namespace tw
