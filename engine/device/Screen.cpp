/*
 * Keeps one screen size and density for the whole process in file-local variables.
 */
#include "engine/device/Screen.h"

namespace tw {

namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 0.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int width, int height) {
    // Zero and negative sizes become 1, so neither side is ever below one pixel.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { g_dpi = dpi; }

}  // namespace tw
