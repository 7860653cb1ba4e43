/*
 * Places the dominoes by stepping z along a raised cosine, and supplies their colours and the
 * ball's start.
 */
#include "tools/demo/ChainLayout.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tw {

namespace {
// Sideways swing and length of one S of the path.
constexpr float kAmplitude = 2.2f;
constexpr float kPeriod = 26.0f;

// One minus the cosine starts at x = 0 with no slope, so the first domino faces +z; x swings out
// to 4.4 at z = 13 and is back at 0 at z = 26.
float PathX(float z) { return kAmplitude * (1.0f - std::cos(glm::two_pi<float>() * z / kPeriod)); }
float PathSlope(float z) {
    return kAmplitude * glm::two_pi<float>() / kPeriod * std::sin(glm::two_pi<float>() * z / kPeriod);
}

Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}
}  // namespace

std::vector<ChainLayout::Piece> ChainLayout::Dominoes(int count) {
    std::vector<Piece> pieces;
    // A negative count cast straight to size_t would be huge and make reserve throw.
    pieces.reserve(static_cast<size_t>(count > 0 ? count : 0));
    float z = 0.0f;
    for (int index = 0; index < count; ++index) {
        const float slope = PathSlope(z);
        // The slope is dx/dz, so atan2 gives the turn from +z towards +x, at most about 28
        // degrees.
        pieces.push_back({{PathX(z), kDominoSize.y * 0.5f, z}, glm::degrees(std::atan2(slope, 1.0f))});
        // Step along the curve, not along z, so that spacing stays even in the bends.
        z += kSpacing / std::sqrt(1.0f + slope * slope);
    }
    return pieces;
}

Color ChainLayout::DominoColor(int index) {
    static const std::array<Color, 7> kPalette{Hex(0xFF5C7A), Hex(0xFF9F43), Hex(0xFFD93D), Hex(0x5EDB8C),
                                               Hex(0x3DC6FF), Hex(0x6C7BFF), Hex(0xB77CFF)};
    return kPalette[static_cast<size_t>(index) % kPalette.size()];
}

Vector3 ChainLayout::BallStart() { return {0.0f, kBallRadius, -2.6f}; }

}  // namespace tw
