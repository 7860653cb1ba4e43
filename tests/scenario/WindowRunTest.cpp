/*
 * Starts the game binary in real windows on virtual screens and checks the geometry it logs,
 * besides how it behaves with no display at all. RunWindowed builds one shell command, waits for
 * it and returns the exit status with the captured standard error; WindowLines then turns the
 * --verbose lines in that text into Geometry values. The tests compare those values by position,
 * so the order and number of the logged lines matter. Placement and settings live in the test's
 * DataFolder, and so a second run there can reopen the first one's window.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "GameRun.h"

namespace tw::test {
namespace {

struct WindowedRun {
    int exitStatus = -1;
    std::string errors;
};

/// Runs the game binary through the shell as `prefix BINARY arguments`, with its data and
/// settings in `data`.
WindowedRun RunWindowed(const DataFolder& data, const std::string& prefix, const std::string& arguments) {
    const std::filesystem::path errors = data.path() / "stderr.txt";
    // The prefix is shell text and stays unquoted, so it can be a command with its own arguments,
    // such as env or xvfb-run; paths are in single quotes so that spaces in them do no harm.
    // Standard error is redirected for the whole command, so messages of the prefix program land
    // in the same file.
    const std::string command = prefix + " '" + std::string(TW_GAME_BINARY) + "' --data-dir '" + data.path().string() +
                                "' --config '" + (data.path() / "settings.ini").string() + "' " + arguments + " 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    WindowedRun run;
    // A shell that was ended by a signal or could not be started gives -1, which no normal exit
    // status equals.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream stream(errors);
    std::ostringstream text;
    text << stream.rdbuf();
    run.errors = text.str();
    return run;
}

/// A virtual screen of `width` x `height` with no window manager on it.
std::string VirtualScreen(int width, int height) {
    // The option -a makes xvfb-run look for a free display number, so a server already running
    // does not get in the way. The inner quotes keep the server's options together as the single
    // argument of -s.
    return "xvfb-run -a -s '-screen 0 " + std::to_string(width) + "x" + std::to_string(height) + "x24 -nolisten tcp'";
}

bool HaveVirtualScreens() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Geometry {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    bool fullscreen = false;
};

/// Every "window WxH at X,Y, drawable WxH, ..." line that --verbose printed, in order.
/// (Read with sscanf: <regex> trips GCC 12's warnings in the sanitizer build.)
std::vector<Geometry> WindowLines(const std::string& errors) {
    std::vector<Geometry> lines;
    std::istringstream stream(errors);
    for (std::string line; std::getline(stream, line);) {
        const std::size_t at = line.find("window ");
        if (at == std::string::npos) continue;
        Geometry geometry;
        char mode[16] = {};
        // Takes "window 432x768 at 467,0, drawable 432x768, windowed" as seven conversions, six
        // numbers and the mode. Other text containing "window " stops early: "a 1000x1800 window
        // does not fit" fails at the first number and is skipped. The mode ends at the first
        // character that is neither a lower-case letter nor a space, and its limit of 15 leaves
        // room in the buffer for the terminating null.
        if (std::sscanf(line.c_str() + at, "window %dx%d at %d,%d, drawable %dx%d, %15[a-z ]", &geometry.width,
                        &geometry.height, &geometry.x, &geometry.y, &geometry.drawableWidth, &geometry.drawableHeight,
                        mode) != 7)
            continue;
        const std::string_view modeText(mode);
        if (!modeText.starts_with("full screen") && !modeText.starts_with("windowed")) continue;
        geometry.fullscreen = modeText.starts_with("full screen");
        lines.push_back(geometry);
    }
    return lines;
}

TEST(WindowRun, WithoutADisplayTheGameSaysSoAndStops) {
    DataFolder data;
    // Removing the variables gives the same result on a desktop, where a display would otherwise
    // be found, as on a machine without one.
    const WindowedRun run = RunWindowed(data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 5");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errors.find("no display: set DISPLAY or WAYLAND_DISPLAY, or run with --headless"), std::string::npos)
        << run.errors;

    // A screenshot draws offscreen on purpose and needs no display.
    const WindowedRun shot =
        RunWindowed(data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                    "--demo chain --frames 5 --screenshot '" + (data.path() / "shot.png").string() + "'");
    EXPECT_EQ(shot.exitStatus, 0) << shot.errors;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "shot.png"));
}

// A 1366x768 laptop screen is shorter than the 960-point portrait window.
TEST(WindowRun, TheDefaultWindowFitsASmallScreenAndReopensWhereItWas) {
    if (!HaveVirtualScreens()) GTEST_SKIP() << "xvfb-run is not installed";
    DataFolder data;
    const WindowedRun first = RunWindowed(data, VirtualScreen(1366, 768), "--demo chain --frames 10 --verbose");
    ASSERT_EQ(first.exitStatus, 0) << first.errors;
    const std::vector<Geometry> lines = WindowLines(first.errors);
    ASSERT_FALSE(lines.empty()) << first.errors;
    // The first line is the window as it opened; later lines may report changes.
    const Geometry& opened = lines.front();
    EXPECT_FALSE(opened.fullscreen);
    EXPECT_GE(opened.x, 0);
    EXPECT_GE(opened.y, 0);
    EXPECT_LE(opened.x + opened.width, 1366);
    EXPECT_LE(opened.y + opened.height, 768);
    // Guards the other side of the fit: a tiny window would pass the bounds above.
    EXPECT_GT(opened.height, 600) << "shrunk further than the screen needs";
    // Checks the 9:16 shape while allowing for whole pixels: 432x768 gives exactly 9.0, and at a
    // height of 700 one pixel of width shifts the value by about 0.02.
    EXPECT_NEAR(opened.width * 16.0 / opened.height, 9.0, 0.1);
    EXPECT_EQ(first.errors.find("tumblewick: a 540x960"), std::string::npos) << "the built-in size shrinks quietly";

    // Each run gets a new virtual screen, so the position can come only from what the first run
    // left in the data folder.
    const WindowedRun second = RunWindowed(data, VirtualScreen(1366, 768), "--demo chain --frames 10 --verbose");
    ASSERT_EQ(second.exitStatus, 0) << second.errors;
    const std::vector<Geometry> again = WindowLines(second.errors);
    ASSERT_FALSE(again.empty()) << second.errors;
    EXPECT_EQ(std::tie(again.front().x, again.front().y, again.front().width, again.front().height),
              std::tie(opened.x, opened.y, opened.width, opened.height));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "window.ini"));
}

TEST(WindowRun, AnAskedSizeLargerThanTheScreenShrinksAndSaysSo) {
    if (!HaveVirtualScreens()) GTEST_SKIP() << "xvfb-run is not installed";
    DataFolder data;
    // This is the file RunWindowed passes as --config; the temporary stream has closed it before
    // the game starts.
    std::ofstream(data.path() / "settings.ini") << "[window]\nwidth = 1000\nheight = 1800\n";
    const WindowedRun run = RunWindowed(data, VirtualScreen(1366, 768), "--demo chain --frames 5 --verbose");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // A size the player asked for is reported when it is reduced, unlike the built-in one.
    EXPECT_NE(run.errors.find("a 1000x1800 window does not fit"), std::string::npos) << run.errors;
    const std::vector<Geometry> lines = WindowLines(run.errors);
    ASSERT_FALSE(lines.empty()) << run.errors;
    EXPECT_LE(lines.front().y + lines.front().height, 768);
    EXPECT_LE(lines.front().x + lines.front().width, 1366);
}

// With no window manager to put the window back, leaving full screen must still give
// the window its size again and the drawing the window's size.
TEST(WindowRun, FullScreenAndBackRestoresTheWindowAndItsDrawing) {
    if (!HaveVirtualScreens()) GTEST_SKIP() << "xvfb-run is not installed";
    DataFolder data;
    const std::filesystem::path script = data.path() / "fullscreen.txt";
    // The first F11 enters full screen and the second leaves it; the waits give each change ten
    // frames to take effect and be logged.
    std::ofstream(script) << "wait 10 frames\nkey f11\nwait 10 frames\nkey f11\nwait 10 frames\nquit\n";
    const WindowedRun run = RunWindowed(data, VirtualScreen(1366, 768),
                                        "--demo chain --frames 100 --verbose --script '" + script.string() + "'");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::vector<Geometry> lines = WindowLines(run.errors);
    // Expected are the opening, the full screen, and two lines for the return to a window, both of
    // which must already show the restored state.
    ASSERT_EQ(lines.size(), 4u) << run.errors;
    const Geometry& opened = lines[0];
    EXPECT_TRUE(lines[1].fullscreen);
    EXPECT_EQ(std::tie(lines[1].width, lines[1].height, lines[1].drawableWidth, lines[1].drawableHeight),
              std::make_tuple(1366, 768, 1366, 768));
    for (const Geometry* back : {&lines[2], &lines[3]}) {
        EXPECT_FALSE(back->fullscreen);
        EXPECT_EQ(std::tie(back->x, back->y, back->width, back->height),
                  std::tie(opened.x, opened.y, opened.width, opened.height));
        // A drawable still at 1366x768 here would mean that the picture kept the full-screen size
        // inside the smaller window.
        EXPECT_EQ(std::tie(back->drawableWidth, back->drawableHeight), std::tie(opened.width, opened.height));
    }
}

TEST(WindowRun, AGameStartedInFullScreenLeavesItForAWindowThatFits) {
    if (!HaveVirtualScreens()) GTEST_SKIP() << "xvfb-run is not installed";
    DataFolder data;
    const std::filesystem::path script = data.path() / "windowed.txt";
    std::ofstream(script) << "wait 10 frames\nkey f11\nwait 10 frames\nquit\n";
    const WindowedRun run =
        RunWindowed(data, VirtualScreen(1366, 768),
                    "--demo chain --fullscreen --frames 100 --verbose --script '" + script.string() + "'");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::vector<Geometry> lines = WindowLines(run.errors);
    // One line for the full-screen start and two for leaving it; the last one is the settled
    // window.
    ASSERT_EQ(lines.size(), 3u) << run.errors;
    EXPECT_TRUE(lines[0].fullscreen);
    const Geometry& windowed = lines[2];
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_GE(windowed.y, 0);
    EXPECT_LE(windowed.y + windowed.height, 768);
    // Strictly smaller, so a window that merely kept the screen's full height fails although it
    // would fit.
    EXPECT_LT(windowed.height, 768);
    EXPECT_EQ(std::tie(windowed.drawableWidth, windowed.drawableHeight), std::tie(windowed.width, windowed.height));
}

}  // namespace
}  // namespace tw::test
