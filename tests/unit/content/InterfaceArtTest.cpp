#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"

namespace tw {
namespace {

/// A rasterised picture as straight RGBA rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

std::optional<Picture> LoadPicture(const std::string& name) {
    const std::optional<std::string> file = Resources::Locate(name, "png");
    if (!file) return std::nullopt;
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file->c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

/// The interface's pictures are drawn in SVG and rasterised by the build; a source
/// that fails to parse or draws outside its canvas leaves a blank or boxed picture
/// that nobody notices until the screen using it is opened.
class InterfaceArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::SetRoot(TW_TEST_ASSETS_DIR);
        Resources::SetFallbackRoots({TW_GENERATED_ASSETS_DIR});
    }
};

const std::vector<std::string>& InterfacePictures() {
    static const std::vector<std::string> names = {
        // Backdrops and controls.
        "Button", "Panel", "Badge", "Glow", "IconButton", "Card", "NoticeDot", "Ribbon", "ToggleTrack", "ToggleKnob",
        "PageDotOn", "PageDotOff",
        // Icons.
        "Settings", "Share", "Leaderboard", "Skin", "Theme", "SoundOn", "SoundOff", "VibrateOn", "VibrateOff",
        "MusicOn", "MusicOff", "Close", "Back", "Replay", "Skip", "Home", "Video", "Gift", "Lock", "Tick", "Plus",
        "Star", "Info",
        // Items and illustrations.
        "Key", "Chest", "ChestOpen", "Turntable", "TurntablePointer", "Domino", "Hand", "ShareIcon", "Logo"};
    return names;
}

TEST_F(InterfaceArtTest, EveryPictureLoadsAndShowsAShapeOnAClearGround) {
    for (const std::string& name : InterfacePictures()) {
        SCOPED_TRACE("UI/" + name);
        const std::optional<Picture> picture = LoadPicture("UI/" + name);
        ASSERT_TRUE(picture.has_value()) << "missing or unreadable";
        EXPECT_GE(std::min(picture->width, picture->height), 48);
        size_t covered = 0;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) covered += picture->alphaAt(x, y) > 0 ? 1 : 0;
        }
        const size_t area = static_cast<size_t>(picture->width) * picture->height;
        // Shapes with a soft edge still leave some of the canvas for the screen behind.
        EXPECT_GT(covered, area / 10) << "nearly empty";
        EXPECT_EQ(picture->alphaAt(0, 0), 0) << "the corner is painted over";
        EXPECT_EQ(picture->alphaAt(picture->width - 1, picture->height - 1), 0) << "the corner is painted over";
    }
}

TEST_F(InterfaceArtTest, EachStateOfAPairLooksDifferent) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"SoundOn", "SoundOff"},     {"MusicOn", "MusicOff"}, {"VibrateOn", "VibrateOff"},
        {"PageDotOn", "PageDotOff"}, {"Chest", "ChestOpen"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + " / " + second);
        const std::optional<Picture> one = LoadPicture("UI/" + first);
        const std::optional<Picture> other = LoadPicture("UI/" + second);
        ASSERT_TRUE(one.has_value() && other.has_value());
        EXPECT_NE(one->rgba, other->rgba);
    }
}

}  // namespace
}  // namespace tw
