#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace tw {

/// PNG file bytes for an RGBA8 image stored top row first; empty when the size
/// does not match the pixels.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba);

}  // namespace tw
