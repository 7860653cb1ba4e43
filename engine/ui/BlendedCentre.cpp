#include "engine/ui/BlendedCentre.h"

#include <cmath>
#include <cstddef>

namespace tw {

namespace {

/// How far a texel may stray from the blend, in steps of 255: the rounding of the
/// picture's own bytes, in the texel and in the corners the blend is taken from.
constexpr float kTolerance = 1.5f;

struct Texels {
    std::span<const uint8_t> rgba;
    int width;
    int height;

    /// A channel of the texel at `column`, `row` counted from the bottom, 0..255.
    float At(int column, int row, int channel) const {
        const size_t index =
            (static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4 +
            static_cast<size_t>(channel);
        return static_cast<float>(rgba[index]);
    }

    /// What a linear filter gives at `x`, `y` in texel centres (inside the picture).
    float Sample(float x, float y, int channel) const {
        const int column = static_cast<int>(std::floor(x));
        const int row = static_cast<int>(std::floor(y));
        const float across = x - static_cast<float>(column);
        const float up = y - static_cast<float>(row);
        const int nextColumn = across > 0.0f ? column + 1 : column;
        const int nextRow = up > 0.0f ? row + 1 : row;
        const float low = At(column, row, channel) * (1.0f - across) + At(nextColumn, row, channel) * across;
        const float high = At(column, nextRow, channel) * (1.0f - across) + At(nextColumn, nextRow, channel) * across;
        return low * (1.0f - up) + high * up;
    }
};

}  // namespace

std::optional<CentreColors> FindBlendedCentre(std::span<const uint8_t> rgba, int width, int height,
                                              const Vector4& border) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return std::nullopt;
    }
    // The middle's edges in texel centres, where the sampler reads them.
    const float left = border.x - 0.5f;
    const float right = static_cast<float>(width) - border.z - 0.5f;
    const float bottom = border.y - 0.5f;
    const float top = static_cast<float>(height) - border.w - 0.5f;
    if (right <= left || top <= bottom) return std::nullopt;
    const int firstColumn = static_cast<int>(std::floor(left));
    const int lastColumn = static_cast<int>(std::ceil(right));
    const int firstRow = static_cast<int>(std::floor(bottom));
    const int lastRow = static_cast<int>(std::ceil(top));
    // Past the picture's edge the sampler repeats the edge texels, which no blend does.
    if (firstColumn < 0 || firstRow < 0 || lastColumn >= width || lastRow >= height) return std::nullopt;

    const Texels texels{rgba, width, height};
    const float xs[4] = {left, left, right, right};
    const float ys[4] = {bottom, top, top, bottom};
    float corners[4][4];
    for (int corner = 0; corner < 4; ++corner) {
        for (int channel = 0; channel < 4; ++channel) {
            corners[corner][channel] = texels.Sample(xs[corner], ys[corner], channel);
        }
    }
    // Colours are blended after they are weighted by their alpha, a picture's texels
    // before: the two agree only under one alpha.
    for (int corner = 1; corner < 4; ++corner) {
        if (std::abs(corners[corner][3] - corners[0][3]) > kTolerance) return std::nullopt;
    }
    // Every texel the filter reads must lie on the blend; then so does every sample,
    // since a linear filter of a bilinear blend is the blend itself.
    for (int row = firstRow; row <= lastRow; ++row) {
        const float up = (static_cast<float>(row) - bottom) / (top - bottom);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const float across = (static_cast<float>(column) - left) / (right - left);
            for (int channel = 0; channel < 4; ++channel) {
                const float low = corners[0][channel] * (1.0f - across) + corners[3][channel] * across;
                const float high = corners[1][channel] * (1.0f - across) + corners[2][channel] * across;
                const float blend = low * (1.0f - up) + high * up;
                if (std::abs(texels.At(column, row, channel) - blend) > kTolerance) return std::nullopt;
            }
        }
    }
    CentreColors colors;
    for (int corner = 0; corner < 4; ++corner) {
        colors[static_cast<size_t>(corner)] = {corners[corner][0] / 255.0f, corners[corner][1] / 255.0f,
                                               corners[corner][2] / 255.0f, corners[corner][3] / 255.0f};
    }
    return colors;
}

}  // namespace tw
