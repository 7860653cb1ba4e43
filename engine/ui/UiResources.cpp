/*
 * Answers questions about fonts and pictures by name and keeps each answer in a map for the life
 * of the object. The lookups share one path: build a key, return the kept entry if there is one,
 * otherwise work it out and store it. Failures are stored like successes, so a missing file is
 * tried and logged once per key, and one that appears later goes unnoticed. Entries are not erased
 * and an unordered_map does not move them, so the returned references outlast later lookups.
 */
#include "engine/ui/UiResources.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

// Decoded here with functions of this file's own, so the interface needs no graphics
// library to look into a picture.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace tw {

namespace {

/// The width and height a PNG's header gives, without decoding the picture.
std::optional<Vector2> ReadPngSize(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // These 24 bytes reach just past the width at 16 and the height at 20; a shorter file fails
    // the read and has no size.
    if (!stream.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (size_t i = 0; i < kSignature.size(); ++i) {
        if (header[i] != kSignature[i]) return std::nullopt;
    }
    // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 give 256. Each is widened
    // before its shift, so a high byte of 128 or more does not land in an int's sign bit.
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | static_cast<uint32_t>(header[at + 3]);
    };
    return Vector2{static_cast<float>(word(16)), static_cast<float>(word(20))};
}

// Takes the path with or without its ending: "UI/Button.png" and "UI/Button" both look for
// "UI/Button" of type "png". The maps use the path as given, so the two spellings have separate
// entries.
std::optional<std::string> LocatePicture(std::string_view resourcePath) {
    std::string_view name = resourcePath;
    if (name.ends_with(".png")) name.remove_suffix(4);
    return Resources::Locate(name, "png");
}

/// Decodes the picture at `resourcePath` and gives `read` its RGBA pixels, width and
/// height; `fallback` when it cannot be found or decoded.
template <class Found, class Read>
Found ReadPicturePixels(std::string_view resourcePath, Found fallback, Read read) {
    std::optional<std::string> file = LocatePicture(resourcePath);
    if (!file) return fallback;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the byte
    // count below multiplies by 4.
    stbi_uc* pixels = stbi_load(file->c_str(), &width, &height, &channels, 4);
    if (!pixels) return fallback;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The pixels are freed right after this call, so what `read` returns must not point into them.
    Found found = read(std::span<const uint8_t>(pixels, bytes), width, height);
    stbi_image_free(pixels);
    return found;
}

}  // namespace

// m_fonts is declared before m_glyphs, so it is already constructed when it is passed here.
UiResources::UiResources() : m_glyphs(m_fonts) {}

const text::FontChain& UiResources::Chain(std::string_view family) {
    const std::string key(family);
    if (auto found = m_chains.find(key); found != m_chains.end()) return found->second;
    text::FontChain chain;
    // Asking for the game's font by name skips this step; otherwise its face would stand in the
    // chain twice.
    if (!family.empty() && family != kGameFont) {
        if (Result<text::FontId> face = m_fonts.OpenFamily(family)) {
            chain.faces.push_back(*face);
        } else {
            Log::Warning("Text: " + face.error());
        }
    }
    // Added last, so it serves as the fallback. If it cannot be opened either, the chain is kept
    // with no faces.
    if (Result<text::FontId> game = m_fonts.OpenFamily(kGameFont)) {
        chain.faces.push_back(*game);
    } else {
        Log::Warning("Text: " + game.error());
    }
    return m_chains.emplace(key, std::move(chain)).first->second;
}

Vector2 UiResources::PictureSize(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto found = m_pictureSizes.find(key); found != m_pictureSizes.end()) return found->second;
    Vector2 size{0.0f};
    if (std::optional<std::string> file = LocatePicture(resourcePath)) {
        if (std::optional<Vector2> read = ReadPngSize(*file)) size = *read;
    }
    // A width of zero marks failure here. Only the header was read, so a picture with damaged
    // pixels can still have a size.
    if (size.x <= 0.0f) Log::Warning("Image: picture \"" + key + "\" not found or unreadable");
    return m_pictureSizes.emplace(key, size).first->second;
}

const std::optional<CentreColors>& UiResources::BlendedCentre(std::string_view resourcePath, const Vector4& border) {
    // The border is part of the key because the answer depends on it: one picture with two borders
    // is decoded twice and has two entries.
    const std::string key = std::string(resourcePath) + '|' + std::to_string(border.x) + ',' +
                            std::to_string(border.y) + ',' + std::to_string(border.z) + ',' + std::to_string(border.w);
    if (auto found = m_centres.find(key); found != m_centres.end()) return found->second;
    // An empty result covers both a picture that could not be read and one whose middle is no
    // plain blend.
    const std::optional<CentreColors> centre = ReadPicturePixels(
        resourcePath, std::optional<CentreColors>{}, [&border](std::span<const uint8_t> pixels, int width, int height) {
            return FindBlendedCentre(pixels, width, height, border);
        });
    return m_centres.emplace(key, centre).first->second;
}

const PictureOutline& UiResources::Outline(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto found = m_outlines.find(key); found != m_outlines.end()) return found->second;
    // Decodes the picture again even if BlendedCentre has already done so, since only results are
    // kept, not pixels.
    const PictureOutline outline =
        ReadPicturePixels(resourcePath, PictureOutline{}, [](std::span<const uint8_t> pixels, int width, int height) {
            return FindPictureOutline(pixels, width, height);
        });
    return m_outlines.emplace(key, outline).first->second;
}

}  // namespace tw
