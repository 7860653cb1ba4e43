/*
 * Decides where the window opens by arithmetic alone, without calling SDL. PlaceWindow first tries
 * the remembered place as it stands, and only when no display holds it whole does FitAndCentre
 * compute a new one. Rectangles describe the inner area, so the borders are added wherever a
 * window is measured against a display.
 */
#include "engine/host/WindowPlacement.h"

#include <algorithm>

namespace tw {

namespace {

WindowRect FitAndCentre(int width, int height, const WindowRect& area, const WindowBorders& borders) {
    // At least 1, so borders wider than the area cannot leave a room of zero or less to scale
    // into.
    const int roomWidth = std::max(1, area.width - borders.left - borders.right);
    const int roomHeight = std::max(1, area.height - borders.top - borders.bottom);
    if (width > roomWidth || height > roomHeight) {
        // One scale for both sides keeps the shape (a 9:16 portrait stays 9:16).
        if (static_cast<long long>(width) * roomHeight <= static_cast<long long>(roomWidth) * height) {
            // Height is the tighter side. A 540x960 window on a 1280x720 area with kAssumedBorders
            // has 1264x672 of room and becomes 378x672, placed at x 451, y 40. The products are
            // long long because they could overflow an int.
            width = std::max(1, static_cast<int>(static_cast<long long>(width) * roomHeight / height));
            height = roomHeight;
        } else {
            height = std::max(1, static_cast<int>(static_cast<long long>(height) * roomWidth / width));
            width = roomWidth;
        }
    }
    const int outerWidth = width + borders.left + borders.right;
    const int outerHeight = height + borders.top + borders.bottom;
    return {area.x + (area.width - outerWidth) / 2 + borders.left,
            area.y + (area.height - outerHeight) / 2 + borders.top, width, height};
}

bool Contains(const WindowRect& area, int x, int y) {
    // The far edges are left out, so a point on the border between two adjoining displays belongs
    // to only one of them.
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

}  // namespace

bool LiesWithin(const WindowRect& window, const WindowRect& area, const WindowBorders& borders) {
    return window.x - borders.left >= area.x && window.y - borders.top >= area.y &&
           window.x + window.width + borders.right <= area.x + area.width &&
           window.y + window.height + borders.bottom <= area.y + area.height;
}

Placement PlaceWindow(const PlacementRequest& request, const std::vector<WindowRect>& usableAreas,
                      const WindowBorders& borders) {
    WindowRect wanted{0, 0, request.width, request.height};
    if (request.remembered) {
        wanted.x = request.remembered->x;
        wanted.y = request.remembered->y;
        if (request.origin == WindowSizeOrigin::BuiltIn) {
            wanted.width = request.remembered->width;
            wanted.height = request.remembered->height;
        }
    }
    // With no display known the wish goes back unchecked, and display 0 is no valid index into the
    // empty list.
    if (usableAreas.empty()) return {wanted, 0, false};
    int display = 0;
    for (size_t index = 0; index < usableAreas.size(); ++index) {
        if (request.remembered && LiesWithin(wanted, usableAreas[index], borders)) {
            return {wanted, static_cast<int>(index), false};
        }
        // The display under the window's middle is only noted; a later one may still hold the
        // whole window and return above.
        if (request.remembered &&
            Contains(usableAreas[index], wanted.x + wanted.width / 2, wanted.y + wanted.height / 2)) {
            display = static_cast<int>(index);
        }
    }
    const WindowRect placed = FitAndCentre(wanted.width, wanted.height, usableAreas[display], borders);
    return {placed, display, placed.width != wanted.width || placed.height != wanted.height};
}

}  // namespace tw
