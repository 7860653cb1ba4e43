#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiResources.h"

namespace tw {

class Runtime;
class UiGpu;

/// The interface, drawn over the scene (after its on-top pass) each time the
/// renderer draws the screen: every canvas of the runtime's world gets the window
/// and drawable size, is built into triangles (only changed widgets again), and is
/// drawn in one pass, a draw call per run of one texture.
///
///   tw::UiOverlay interface(*renderer, runtime);   // draws until it goes
///   runtime.Frame(1.0 / 60.0);
class UiOverlay final : public RenderOverlay {
public:
    UiOverlay(Renderer& renderer, Runtime& runtime);
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;
    ~UiOverlay() override;

    void DrawOverlay(int width, int height) override;

    UiResources& resources() { return m_resources; }
    const UiDrawListBuilder& builder() const { return m_builder; }
    /// Draw calls of the last drawing.
    int drawCalls() const { return m_drawCalls; }

private:
    Renderer& m_renderer;
    Runtime& m_runtime;
    UiResources m_resources;
    UiDrawListBuilder m_builder{m_resources};
    std::unique_ptr<UiGpu> m_gpu;
    int m_drawCalls = 0;
};

}  // namespace tw
