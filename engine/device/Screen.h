#pragma once

namespace tw {

/// The size of the game's screen (the window's drawable area) in pixels. The
/// renderer keeps it current; headless runs report the size they were asked for.
class Screen {
public:
    static int width();
    static int height();
    /// Dots per inch, 0 when unknown.
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace tw
