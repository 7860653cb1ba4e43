#include "engine/ui/UiResources.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tw {

namespace {

/// The width and height a PNG's header gives, without decoding the picture.
std::optional<Vector2> ReadPngSize(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!stream.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (size_t i = 0; i < kSignature.size(); ++i) {
        if (header[i] != kSignature[i]) return std::nullopt;
    }
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | static_cast<uint32_t>(header[at + 3]);
    };
    return Vector2{static_cast<float>(word(16)), static_cast<float>(word(20))};
}

}  // namespace

UiResources::UiResources() : m_glyphs(m_fonts) {}

const text::FontChain& UiResources::Chain(std::string_view family) {
    const std::string key(family);
    if (auto found = m_chains.find(key); found != m_chains.end()) return found->second;
    text::FontChain chain;
    if (!family.empty() && family != kGameFont) {
        if (Result<text::FontId> face = m_fonts.OpenFamily(family)) {
            chain.faces.push_back(*face);
        } else {
            Log::Warning("Text: " + face.error());
        }
    }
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
    std::string_view name = resourcePath;
    if (name.ends_with(".png")) name.remove_suffix(4);
    Vector2 size{0.0f};
    if (std::optional<std::string> file = Resources::Locate(name, "png")) {
        if (std::optional<Vector2> read = ReadPngSize(*file)) size = *read;
    }
    if (size.x <= 0.0f) Log::Warning("Image: picture \"" + key + "\" not found or unreadable");
    return m_pictureSizes.emplace(key, size).first->second;
}

}  // namespace tw
