#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ReservedScreenArea.h"
#include "UiTree.h"

namespace tw::test {
namespace {

// A banner strip given in window points keeps a stretched root out of it, in the
// canvas's own units: a 540x960 window shows the 1080x1920 canvas at half size.
TEST(ReservedAreaInset, KeepsAStretchedRootOutOfTheReservedStrips) {
    Runtime runtime;
    Canvas& canvas = AddCanvas(runtime.world(), "Root", {540, 960});
    canvas.gameObject().AddComponent<CanvasScaler>();
    RectTransform& windows =
        AddWidget(runtime.world(), canvas.gameObject(), "Windows", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    windows.gameObject().AddComponent<ReservedAreaInset>();

    ReservedScreenArea::Set({.top = 0.0f, .bottom = 90.0f});
    runtime.Frame(1.0 / 60.0);
    ExpectNear(windows.offsetMin(), {0, 180}, "the bottom strip in canvas units");
    ExpectNear(windows.offsetMax(), {0, 0});

    ReservedScreenArea::Set({.top = 50.0f, .bottom = 0.0f});
    runtime.Frame(1.0 / 60.0);
    ExpectNear(windows.offsetMin(), {0, 0}, "a banner that moved gives its old strip back");
    ExpectNear(windows.offsetMax(), {0, -100});
    ReservedScreenArea::Set({});
}

}  // namespace
}  // namespace tw::test
