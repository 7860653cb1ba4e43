/*
 * Keeps the interface registered with the renderer for this object's lifetime; each draw turns the
 * world into a mesh and hands it to the GPU side.
 */
#include "engine/uidraw/UiOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/uidraw/UiGpu.h"

namespace tw {

UiOverlay::UiOverlay(Renderer& renderer, Runtime& runtime) : m_renderer(renderer), m_runtime(runtime) {
    m_renderer.AddOverlay(*this);
}

UiOverlay::~UiOverlay() { m_renderer.RemoveOverlay(*this); }

void UiOverlay::DrawOverlay(int width, int height) {
    // Created on the first draw. After a failed Init m_gpu stays empty, so the next draw tries
    // again.
    if (!m_gpu) {
        auto gpu = std::make_unique<UiGpu>();
        if (Result<void> made = gpu->Init(); !made) {
            Log::Error("Interface: " + made.error());
            return;
        }
        m_gpu = std::move(gpu);
    }
    const ScreenSize screen{
        {static_cast<float>(m_renderer.windowWidth()), static_cast<float>(m_renderer.windowHeight())},
        {static_cast<float>(width), static_cast<float>(height)}};
    const UiMesh& frame = m_builder.Build(m_runtime.world(), screen);
    // Belongs between Build and Draw: glyphs gained during the build must be in the textures
    // before the mesh uses them.
    m_gpu->UploadGlyphs(m_resources.glyphs());
    m_drawCalls = m_gpu->Draw(frame, width, height);
}

}  // namespace tw
