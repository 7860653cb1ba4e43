#pragma once
#include <optional>
#include <vector>

#include "engine/host/HostOptions.h"

namespace tw {

/// A window's inner area (what SDL positions and sizes) or a display's usable area,
/// in screen coordinates.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

/// The window manager's frame around the inner area.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

/// Room left for a title bar and borders before the window exists to say how large
/// they are (and when no window manager ever says).
inline constexpr WindowBorders kAssumedBorders{40, 8, 8, 8};

struct PlacementRequest {
    int width = 0;
    int height = 0;
    WindowSizeOrigin origin = WindowSizeOrigin::BuiltIn;
    /// Where the window was when the game last closed.
    std::optional<WindowRect> remembered;
};

struct Placement {
    WindowRect window;
    int display = 0;      ///< index into the usable areas
    bool shrunk = false;  ///< smaller than asked, to fit the display
};

/// Where the window opens: the remembered place when the window, frame included, still
/// lies on one of `usableAreas` (a remembered size stands in for the built-in one, not
/// for an asked one); otherwise centred on the display it was on (else the first),
/// shrunk keeping its shape when it does not fit there.
Placement PlaceWindow(const PlacementRequest& request, const std::vector<WindowRect>& usableAreas,
                      const WindowBorders& borders);

/// Whether `window` with `borders` around it lies wholly within `area`.
bool LiesWithin(const WindowRect& window, const WindowRect& area, const WindowBorders& borders);

}  // namespace tw
