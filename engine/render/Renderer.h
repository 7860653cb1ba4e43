#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Runtime.h"
#include "engine/render/Png.h"

struct SDL_Window;

namespace tw {

class RenderTexture;

struct RenderSettings {
    int width = 540;  ///< window size in points
    int height = 960;
    /// Where the window's inner area opens, in screen points; centred when not given.
    std::optional<int> x;
    std::optional<int> y;
    bool vsync = true;
    bool fullscreen = false;
    /// SDL's offscreen video driver and software OpenGL: draws with no display at
    /// all (tests, benchmarks, screenshots on a server).
    bool offscreen = false;
    int shadowMapSize = 1024;
    std::string title = "Tumblewick";
    /// Samples per pixel of the window: 1 (none), 2 or 4. Software GL pays for
    /// each sample, so the default is 1.
    int multisampling = 1;
    /// Samples per pixel of screenshots (1, 2 or 4). A screenshot draws the last
    /// frame again, so its edges can be smoother than the window's at no cost to
    /// the frame rate.
    int screenshotMultisampling = 4;
};

/// What the graphics device says about itself.
struct DeviceFacts {
    std::string gpuName;
    std::string glVersion;
    std::string shadingLanguageVersion;
    int maxTextureSize = 0;
    /// Names of the compressed texture formats the driver accepts ("BPTC_UNORM",
    /// "ETC2_RGB8", ...; unknown ones as "0x" and the enum in hexadecimal).
    std::vector<std::string> compressedTextureFormats;
};

/// An RGBA8 image, top row first.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// Counts from the last drawn frame (all cameras and the shadow map).
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int shadowCasters = 0;
};

/// Something drawn over the 3D scene into the screen image (a UI layer). Called
/// with the OpenGL context current, the screen's framebuffer bound, viewport set
/// to the whole `width` x `height` drawable, depth test and back-face culling on
/// and blending off; it may change any state.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(int width, int height) = 0;
};

/// The game's window and the system that draws the world into it.
///
///   auto renderer = tw::Renderer::Create({});             // window + OpenGL 3.3 core
///   if (!renderer) return tw::Error{renderer.error()};
///   runtime.AddSystem(physics);                            // physics first,
///   runtime.AddSystem(**renderer);                         // then drawing
///   // each frame: forward SDL_WINDOWEVENTs to HandleWindowEvent, then
///   runtime.Frame(seconds);
///
/// Drawing happens in Render (after LateUpdate): every enabled camera in depth
/// order (texture targets first, then the screen's straight into the window),
/// then the overlays, then SDL_GL_SwapWindow presents the frame. The first frame
/// is presented at the end of the first Render call: `framesPresented()` turns 1
/// there, which is where start-up time ends. Screenshots draw the last frame's
/// kept camera passes again into the renderer's own RGBA8 image and read that.
///
/// Smoothing: FixedStep (after physics, as systems run in the order added)
/// records each renderer's pose; Render draws between the last two records by
/// the clock's fixedStepInterpolation. Game code only ever sees real transforms;
/// an object moved outside the fixed step is drawn where it is.
///
/// Only one renderer may exist at a time. Without one (headless runs) every
/// render component still works; nothing calls OpenGL.
class Renderer final : public RuntimeSystem {
public:
    /// The renderer, or an error when no window or OpenGL 3.3 context could be made.
    static Result<std::unique_ptr<Renderer>> Create(const RenderSettings& settings);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    void BeginFrame(Runtime& runtime) override;
    void FixedStep(Runtime& runtime) override;
    void Render(Runtime& runtime) override;

    /// Takes a `const SDL_Event*`; acts on window events for this window (resizes,
    /// exposure) and ignores the rest.
    void HandleWindowEvent(const void* sdlEvent);
    /// Switches between desktop full screen and a window; stays windowed when full
    /// screen fails. Back in a window it has the size and place it had before, and the
    /// drawing follows the new size. Returns whether it is now full screen.
    bool ToggleFullscreen();
    bool fullscreen() const;
    uint32_t windowId() const;
    /// For the host, which places and remembers the window.
    SDL_Window* sdlWindow() const;
    /// Window size in points (what SDL reports mouse positions in).
    int windowWidth() const;
    int windowHeight() const;
    /// Drawable size in pixels (larger than the window on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;

    /// The last drawn frame as a PNG file.
    Result<void> WriteScreenshot(const std::string& path) const;
    /// The last drawn frame; empty before the first. Overlays draw again for it.
    FrameImage CaptureFrame() const;
    /// What the last frame drew into a render texture; empty if nothing has.
    FrameImage ReadRenderTexture(const RenderTexture& texture) const;
    DeviceFacts deviceFacts() const;
    uint64_t framesPresented() const;
    RenderStats stats() const;

    void AddOverlay(RenderOverlay& overlay);
    void RemoveOverlay(RenderOverlay& overlay);

private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace tw
