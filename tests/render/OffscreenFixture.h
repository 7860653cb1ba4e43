#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace tw::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

/// A runtime and an offscreen renderer (SDL's offscreen driver, software OpenGL)
/// of the given size, for tests that look at drawn pixels.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Creates the renderer; call from the test body (or SetUp of a subclass).
    void StartRenderer(int width, int height, int shadowMapSize = 1024);
    /// One frame of `seconds` and a read-back of it.
    void Frame(double seconds = 1.0 / 60.0);
    /// A pixel of the last read-back, x from the left and y from the top.
    Rgba Pixel(int x, int y) const;

    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<Renderer> m_renderer;
    FrameImage m_image;
};

/// Sets the environment for offscreen software drawing before SDL starts.
void UseOffscreenDrawing();

}  // namespace tw::test
