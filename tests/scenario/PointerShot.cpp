#include "PointerShot.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tw::test {

namespace {

/// Where the ball rests on the 540x960 headless window, pixels from the top-left
/// corner: every level puts it at the same place before the same camera.
constexpr double kBallX = 270.0;
constexpr double kBallY = 684.59;
/// The press lands this far behind the ball, the release this far: past the drag
/// factor (200), so the aiming line is as long as it goes.
constexpr double kGrabPixels = 20.0;
constexpr double kPullPixels = 250.0;
constexpr double kPi = 3.14159265358979323846;

std::string Point(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", x, y);
    return text;
}

}  // namespace

double RecordedWinAngle(int number) {
    const std::filesystem::path sources = std::filesystem::path(TW_TEST_ASSETS_DIR).parent_path() / "content/levels";
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%03d_", number);
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::ifstream file(entry.path());
        return nlohmann::json::parse(file).at("winAngle").get<double>();
    }
    throw std::runtime_error("no level source numbered " + std::to_string(number));
}

std::string PointerShot(double degrees) {
    // The aim (sin a, cos a) is up the screen for 0 degrees; screen rows grow downwards.
    const double radians = degrees * kPi / 180.0;
    const double across = std::sin(radians);
    const double up = std::cos(radians);
    return "press " + Point(kBallX - across * kGrabPixels, kBallY + up * kGrabPixels) + "\n" + "drag " +
           Point(kBallX - across * kPullPixels, kBallY + up * kPullPixels) + " over 20 frames\nrelease\n";
}

}  // namespace tw::test
