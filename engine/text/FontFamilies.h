#pragma once
#include <string>
#include <vector>

namespace tw::text {

/// Where a font family lives on disk: a TTF or TTC file and the face inside it.
struct FontFamily {
    std::string name;
    std::string path;
    int faceIndex = 0;
};

/// The fonts the game's Debian packages install (fonts-wqy-microhei,
/// fonts-dejavu-core), by family name: "WenQuanYi Micro Hei" (Latin and
/// Chinese, the game's font), "WenQuanYi Micro Hei Mono", "DejaVu Sans",
/// "DejaVu Sans Bold" and "DejaVu Sans Mono" (Latin only).
std::vector<FontFamily> PackagedFontFamilies();

}  // namespace tw::text
