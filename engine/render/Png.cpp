/*
 * Turns raw RGBA pixels into PNG bytes held in memory: stb_image_write hands its output to a
 * callback, which appends each chunk to the vector being returned.
 */
#include "engine/render/Png.h"

// Kept static so another module's copy of stb_image_write cannot clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tw {

std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba) {
    std::vector<uint8_t> bytes;
    // Widening to size_t before multiplying keeps large dimensions from overflowing int; a
    // mismatch gives an empty result.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return bytes;
    }
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

}  // namespace tw
