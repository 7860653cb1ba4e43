/*
 * Checks how wheel turns travel from SDL events to receivers. A turn is offered from the highest
 * order down until a receiver returns true from OnWheel, and the SDL path first converts it to
 * notches and to a position in pixels. The listeners record what they hear and are told beforehand
 * whether to use it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace tw::test {
namespace {

/// Writes down the wheel turns it hears, and uses them when told to.
class WheelListener : public PressReceiver {
public:
    explicit WheelListener(bool uses) : m_uses(uses) {}
    // Refusing presses doesn't keep wheel turns away: the tests expect them to arrive all the
    // same.
    bool AcceptsPress(Vector2) override { return false; }
    bool OnWheel(const WheelEvent& wheel) override {
        heard.push_back(wheel);
        return m_uses;
    }
    std::vector<WheelEvent> heard;

private:
    bool m_uses;
};

struct WheelFixture {
    Runtime runtime;
    InputSystem input;
    WheelListener interface { false };
    WheelListener playArea{true};
    WheelFixture() {
        runtime.AddSystem(input);
        input.AddReceiver(playArea, 0);
        input.AddReceiver(interface, 10);
    }
    void Frame() { runtime.Frame(1.0 / 60); }
};

TEST(Wheel, GoesDownTheReceiversUntilOneUsesIt) {
    WheelFixture f;
    f.input.QueueWheel({10, 20}, {0, 1});
    f.Frame();
    ASSERT_EQ(f.interface.heard.size(), 1u);
    ASSERT_EQ(f.playArea.heard.size(), 1u) << "the interface did not use it";
    EXPECT_EQ(f.input.pointerPosition(), Vector2(10, 20));

    WheelListener top{true};
    f.input.AddReceiver(top, 20);
    f.input.QueueWheel({10, 20}, {0, 1});
    f.Frame();
    EXPECT_EQ(top.heard.size(), 1u);
    // Still the one turn from before: top used the second, so it never got this far.
    EXPECT_EQ(f.interface.heard.size(), 1u) << "used above it";
}

TEST(Wheel, SdlTurnsArriveInNotchesAtThePointerWhateverWayTheSystemScrolls) {
    struct Case {
        const char* name;
        Uint32 direction;
        Vector2 precise;
        Vector2 notches;
    };
    // A high-DPI window: 500x1000 points, twice the pixels.
    const WindowMetrics window{500, 1000, 1000, 2000};
    for (const Case& each : {Case{"a touchpad's fractions", SDL_MOUSEWHEEL_NORMAL, {0.5f, -1.25f}, {0.5f, -1.25f}},
                             Case{"natural scrolling undone", SDL_MOUSEWHEEL_FLIPPED, {-1, 2}, {1, -2}}}) {
        WheelFixture f;
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // For the touchpad case the whole-number fields cut 0.5 to 0 and -1.25 to -1, so the
        // expected notches can come only from the precise fields.
        event.wheel.x = static_cast<Sint32>(each.precise.x);
        event.wheel.y = static_cast<Sint32>(each.precise.y);
        event.wheel.preciseX = each.precise.x;
        event.wheel.preciseY = each.precise.y;
        event.wheel.direction = each.direction;
        event.wheel.mouseX = 100;
        event.wheel.mouseY = 250;
        EXPECT_TRUE(FeedSdlEvent(f.input, &event, window)) << each.name;
        f.Frame();
        ASSERT_EQ(f.interface.heard.size(), 1u) << each.name;
        EXPECT_EQ(f.interface.heard[0].notches, each.notches) << each.name;
        // SDL gives the mouse in points from the top left: 100 * 2 is 200 across, and 250 * 2 is
        // 500 down, which is 2000 - 500 = 1500 up from the bottom.
        EXPECT_EQ(f.interface.heard[0].position, Vector2(200, 1500)) << each.name << ": pixels from the bottom left";
    }
}

}  // namespace
}  // namespace tw::test
