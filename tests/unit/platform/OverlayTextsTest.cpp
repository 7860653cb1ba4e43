/*
 * Walks through the overlay's texts and checks each in English and Chinese, down to the single
 * characters the interface font must be able to draw.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/text/Utf8.h"
#include "engine/ui/UiResources.h"
#include "platform/desktop/adverts/OverlayTexts.h"

namespace tw::platform {
namespace {

// The overlay keeps its own words; each has both languages and the interface's font
// draws every character of them.
TEST(OverlayTexts, EveryTextHasBothLanguagesInTheGamesFont) {
    UiResources ui;
    const text::FontChain& chain = ui.Chain("");
    // The bound is inclusive and relies on the values running without gaps from zero to
    // HouseTagline. A text added after that one would not be visited.
    for (int each = 0; each <= static_cast<int>(OverlayText::HouseTagline); ++each) {
        const auto id = static_cast<OverlayText>(each);
        const std::string_view english = TextOf(id, OverlayLanguage::English);
        const std::string_view chinese = TextOf(id, OverlayLanguage::Chinese);
        EXPECT_FALSE(english.empty()) << each;
        EXPECT_NE(english, chinese) << each;
        for (std::string_view text : {english, chinese}) {
            for (char32_t point : text::DecodeUtf8(std::string(text))) {
                EXPECT_FALSE(ui.fonts().FindGlyph(chain, point).missing)
                    << each << ": U+" << std::hex << static_cast<unsigned>(point);
            }
        }
    }
    // The loop proves that the Chinese wording differs from the English, not that it kept its
    // placeholder.
    EXPECT_NE(TextOf(OverlayText::SecondsLeft, OverlayLanguage::Chinese).find("{0}"), std::string_view::npos);
}

}  // namespace
}  // namespace tw::platform
