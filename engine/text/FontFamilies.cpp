/*
 * Builds a fixed table of family names, file paths and face indexes without touching the disk, so
 * a missing file shows only when its font is opened.
 */
#include "engine/text/FontFamilies.h"

namespace tw::text {

std::vector<FontFamily> PackagedFontFamilies() {
    const std::string wenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
    return {
        {"WenQuanYi Micro Hei", wenQuanYi, 0},
        {"WenQuanYi Micro Hei Mono", wenQuanYi, 1},
        {"DejaVu Sans", dejaVu + "DejaVuSans.ttf", 0},
        {"DejaVu Sans Bold", dejaVu + "DejaVuSans-Bold.ttf", 0},
        {"DejaVu Sans Mono", dejaVu + "DejaVuSansMono.ttf", 0},
    };
}

}  // namespace tw::text
