#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/BlendedCentre.h"
#include "engine/ui/PictureOutline.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphCache.h"

namespace tw {

/// What widgets need to build their geometry without a graphics context: the fonts
/// and the glyph atlas texts are set with, and the sizes of pictures.
///
///   UiResources resources;
///   const text::FontChain* chain = resources.Chain("DejaVu Sans");   // then the game's font
///   Vector2 size = resources.PictureSize("UI/Button");                // pixels; 0 when missing
class UiResources {
public:
    UiResources();
    UiResources(const UiResources&) = delete;
    UiResources& operator=(const UiResources&) = delete;

    /// The family followed by the game's font (which has the Chinese glyphs); the game's
    /// font alone for a name the table lacks or an empty one.
    const text::FontChain& Chain(std::string_view family);
    /// A picture's size in pixels, read once from its file; zero when it is missing.
    Vector2 PictureSize(std::string_view resourcePath);
    /// A sliced picture's middle as the colours of its corners, when it is a plain
    /// colour or a straight blend (FindBlendedCentre); read once a picture and border.
    const std::optional<CentreColors>& BlendedCentre(std::string_view resourcePath, const Vector4& border);
    /// Where a picture can show at all (FindPictureOutline); read once a picture, and
    /// whole for a missing one.
    const PictureOutline& Outline(std::string_view resourcePath);

    text::GlyphCache& glyphs() { return m_glyphs; }
    text::FontLibrary& fonts() { return m_fonts; }

    static constexpr std::string_view kGameFont = "WenQuanYi Micro Hei";

private:
    text::FontLibrary m_fonts;
    text::GlyphCache m_glyphs;
    std::unordered_map<std::string, text::FontChain> m_chains;
    std::unordered_map<std::string, Vector2> m_pictureSizes;
    std::unordered_map<std::string, std::optional<CentreColors>> m_centres;
    std::unordered_map<std::string, PictureOutline> m_outlines;
};

}  // namespace tw
