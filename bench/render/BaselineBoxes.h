#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace tw::bench {

/// The least a renderer could do for the chain demo: its own SDL window and
/// OpenGL context, one instanced draw of plain boxes into a 1024 shadow map and
/// one to the screen (a single hardware-filtered shadow tap, Lambert light), a
/// floor, straight into the window's framebuffer. The yardstick for the engine.
class BaselineBoxes {
public:
    struct Box {
        Matrix4 model;
        Color color;
    };

    static Result<std::unique_ptr<BaselineBoxes>> Create(int width, int height, int shadowMapSize);
    ~BaselineBoxes();

    void SetBoxes(const std::vector<Box>& boxes);
    /// Draws and presents one frame, then waits for the GPU to finish it.
    void DrawFrame();

private:
    BaselineBoxes() = default;
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace tw::bench
