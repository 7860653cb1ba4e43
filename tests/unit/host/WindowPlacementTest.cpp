/*
 * Checks where a window is put on the desktop and how that place is remembered between runs.
 * Rectangles describe the inside of the window, so its borders must fit on the display as well. A
 * remembered place is kept while it lies wholly on a display; otherwise the window is centred, and
 * a size too large for the screen is shrunk in proportion. The last tests write and read the small
 * file that holds the rectangle.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/host/WindowMemory.h"
#include "engine/host/WindowPlacement.h"

namespace tw {
namespace {

// The first number is the top border; together the borders take 35 from a display's height and 10
// from its width.
constexpr WindowBorders kFrame{30, 5, 5, 5};
const WindowRect kLaptop{0, 0, 1366, 768};
const WindowRect kTallScreen{1366, 0, 1080, 1920};

TEST(WindowPlacement, TheDefaultPortraitWindowShrinksOntoASmallScreenKeepingItsShape) {
    const Placement placement = PlaceWindow({540, 960, WindowSizeOrigin::BuiltIn, std::nullopt}, {kLaptop}, kFrame);
    EXPECT_TRUE(placement.shrunk);
    EXPECT_TRUE(LiesWithin(placement.window, kLaptop, kFrame));
    EXPECT_EQ(placement.window.height, 768 - 35);
    EXPECT_NEAR(placement.window.width * 16.0 / placement.window.height, 9.0, 0.05);
    // Centred between the frame's edges.
    EXPECT_NEAR(placement.window.x - 5, 1366 - (placement.window.x + placement.window.width + 5), 1);
    EXPECT_EQ(placement.window.y, 30);
}

TEST(WindowPlacement, AWindowThatFitsIsCentredAtItsSize) {
    const Placement placement = PlaceWindow({540, 960, WindowSizeOrigin::BuiltIn, std::nullopt}, {kTallScreen}, kFrame);
    EXPECT_FALSE(placement.shrunk);
    // Across, (1080 - 10 - 540) / 2 + 5 is 270; down, (1920 - 35 - 960) / 2 + 30 is 492 after
    // rounding down. Both count from the display's own corner, so its 1366 is added to x.
    EXPECT_EQ(placement.window, (WindowRect{1366 + 270, 480 + 12, 540, 960}));
}

TEST(WindowPlacement, TheRememberedPlaceIsUsedWhileItLiesOnADisplay) {
    struct Case {
        const char* what;
        PlacementRequest request;
        WindowRect expected;
        int display;
    };
    // A remembered size replaces the built-in one but not an asked one. In the fifth case y = 10
    // puts the 30-pixel top border at -20, off the screen, so the window is centred: (1366 - 10 -
    // 400) / 2 + 5 is 483. In the last, the right edge at 2540 passes the display's 2446.
    const Case cases[] = {
        {"remembered on the first display",
         {540, 960, WindowSizeOrigin::BuiltIn, WindowRect{100, 40, 400, 700}},
         {100, 40, 400, 700},
         0},
        {"remembered on the second display",
         {540, 960, WindowSizeOrigin::BuiltIn, WindowRect{1500, 200, 540, 960}},
         {1500, 200, 540, 960},
         1},
        {"an asked size keeps the remembered corner",
         {300, 500, WindowSizeOrigin::Asked, WindowRect{100, 40, 400, 700}},
         {100, 40, 300, 500},
         0},
        {"off every display: centred on the first",
         {540, 960, WindowSizeOrigin::BuiltIn, WindowRect{5000, 40, 400, 700}},
         {483, 46, 400, 700},
         0},
        {"its frame off the top: centred on its display",
         {540, 960, WindowSizeOrigin::BuiltIn, WindowRect{100, 10, 400, 700}},
         {483, 46, 400, 700},
         0},
        {"hanging over the second display's edge: centred there",
         {540, 960, WindowSizeOrigin::BuiltIn, WindowRect{2000, 900, 540, 960}},
         {1366 + 270, 480 + 12, 540, 960},
         1},
    };
    for (const Case& c : cases) {
        const Placement placement = PlaceWindow(c.request, {kLaptop, kTallScreen}, kFrame);
        EXPECT_EQ(placement.window, c.expected) << c.what;
        EXPECT_EQ(placement.display, c.display) << c.what;
        EXPECT_FALSE(placement.shrunk) << c.what;
    }
}

TEST(WindowPlacement, AnAskedSizeLargerThanTheScreenIsShrunkAndSaysSo) {
    const Placement placement = PlaceWindow({2000, 1000, WindowSizeOrigin::Asked, std::nullopt}, {kLaptop}, kFrame);
    EXPECT_TRUE(placement.shrunk);
    EXPECT_TRUE(LiesWithin(placement.window, kLaptop, kFrame));
    EXPECT_EQ(placement.window.width, 1366 - 10);
    // The width limit is the tighter one: 2000 becomes 1356, and 1000 follows at the same 2 to 1
    // shape as 678.
    EXPECT_EQ(placement.window.height, 678);
}

class WindowMemory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumblewick-window-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

TEST_F(WindowMemory, KeepsThePlaceAcrossRuns) {
    const std::filesystem::path file = m_folder / "window.ini";
    EXPECT_FALSE(ReadRememberedWindow(file));
    ASSERT_TRUE(RememberWindow(file, {-20, 35, 396, 704}));
    EXPECT_EQ(ReadRememberedWindow(file), (WindowRect{-20, 35, 396, 704}));
}

TEST_F(WindowMemory, ADamagedFileRemembersNothing) {
    const std::filesystem::path file = m_folder / "window.ini";
    // The third text has four lines but repeats x and lacks height, so counting lines isn't
    // enough. In the fifth, x + width would pass 2147483647, the largest 32-bit int.
    for (const char* text :
         {"x=1\ny=2\nwidth=300\n", "x=1\ny=2\nwidth=300\nheight=tall\n", "x=1\nx=1\ny=2\nwidth=300\n",
          "x=1\ny=2\nwidth=0\nheight=300\n", "x=2147483000\ny=2\nwidth=8000\nheight=300\n", ""}) {
        std::ofstream(file) << text;
        EXPECT_FALSE(ReadRememberedWindow(file)) << text;
    }
}

}  // namespace
}  // namespace tw
