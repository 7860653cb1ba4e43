/*
 * Owns the SDL window and its OpenGL context, and draws the scene's cameras into render textures
 * or the window. For each frame, BeginFrame and FixedStep keep the objects' poses up to date, then
 * Render draws shadows, texture cameras and screen cameras in that order and swaps the window. The
 * prepared screen passes stay in State after the swap, so an exposed window or a screenshot can
 * draw the same frame again without going back to the scene. Methods that issue OpenGL calls make
 * the context current first.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLists.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneDrawer.h"

namespace tw {

// Holds everything Create builds up step by step. Its destructor copes with a partly built state,
// so Create can return an error at any point and what was made so far is released.
struct Renderer::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool fullscreen = false;
    /// The window's place before full screen, to go back to.
    int windowedX = 0;
    int windowedY = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    int samples = 1;
    int screenshotSamples = 4;
    int drawableWidth = 0;
    int drawableHeight = 0;
    uint64_t framesPresented = 0;
    std::unique_ptr<gl::SceneDrawer> drawer;
    /// The screen cameras of the last frame, ready to be drawn again.
    std::vector<gl::CameraPass> screenPasses;
    // How many entries of screenPasses belong to the last frame. The vector never shrinks, so
    // entries past this count are left over from frames with more cameras and must not be drawn.
    size_t screenPassCount = 0;
    gl::CameraPass texturePass;
    /// Our own RGBA8 image, made on the first screenshot.
    std::unique_ptr<gl::RenderTarget> capture;
    // Keyed by address without owning the texture: the entry has to go once the texture dies,
    // which is what the retired list is for.
    std::map<const RenderTexture*, std::unique_ptr<gl::RenderTarget>> textureTargets;
    /// Render textures that died since the last frame; their GPU side goes next frame.
    std::shared_ptr<std::vector<const RenderTexture*>> retired = std::make_shared<std::vector<const RenderTexture*>>();
    // Plain pointers, drawn in the order they were added; an overlay must be removed before it is
    // destroyed.
    std::vector<RenderOverlay*> overlays;
    RenderStats stats;

    // The GPU objects are released by hand while the context is current, since member destructors
    // would run only after the context had been deleted. The window goes after its context, and
    // the video subsystem last.
    ~State() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            drawer.reset();
            capture.reset();
            textureTargets.clear();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void UpdateDrawableSize() {
        int width = 0;
        int height = 0;
        // On high-DPI displays the drawable size in pixels can be larger than the window size, so
        // viewports and Screen use this one.
        SDL_GL_GetDrawableSize(window, &width, &height);
        drawableWidth = std::max(width, 1);
        drawableHeight = std::max(height, 1);
        Screen::SetSize(drawableWidth, drawableHeight);
    }

    /// Draws the screen cameras and overlays of the last frame into `framebuffer`.
    void DrawScreen(GLuint framebuffer, gl::DrawCounters* counters) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, drawableWidth, drawableHeight);
        // With no screen camera there is no pass to fill the picture, so it is cleared to opaque
        // black here. The depth mask is turned on first because glClear leaves the depth buffer
        // alone while depth writes are off.
        if (screenPassCount == 0) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        for (size_t index = 0; index < screenPassCount; ++index) drawer->ExecutePass(screenPasses[index], counters);
        for (RenderOverlay* overlay : overlays) {
            // Bound again for each overlay, as a camera pass or an earlier overlay may have left
            // another framebuffer or viewport set.
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, drawableWidth, drawableHeight);
            overlay->DrawOverlay(drawableWidth, drawableHeight);
        }
    }
};

namespace {

// Gives a readable name for a compressed texture format, or its value in hexadecimal when the
// table lacks it: 0x1234 becomes "0x1234".
std::string FormatName(GLint format) {
    static const std::map<GLint, const char*> kNames{
        {0x83F0, "S3TC_DXT1_RGB"},
        {0x83F1, "S3TC_DXT1_RGBA"},
        {0x83F2, "S3TC_DXT3_RGBA"},
        {0x83F3, "S3TC_DXT5_RGBA"},
        {0x8DBB, "RGTC1_RED"},
        {0x8DBC, "RGTC1_SIGNED_RED"},
        {0x8DBD, "RGTC2_RG"},
        {0x8DBE, "RGTC2_SIGNED_RG"},
        {0x8E8C, "BPTC_UNORM"},
        {0x8E8D, "BPTC_SRGB_UNORM"},
        {0x8E8E, "BPTC_SIGNED_FLOAT"},
        {0x8E8F, "BPTC_UNSIGNED_FLOAT"},
        {0x9270, "EAC_R11"},
        {0x9271, "EAC_SIGNED_R11"},
        {0x9272, "EAC_RG11"},
        {0x9273, "EAC_SIGNED_RG11"},
        {0x9274, "ETC2_RGB8"},
        {0x9275, "ETC2_SRGB8"},
        {0x9276, "ETC2_RGB8_PUNCHTHROUGH_ALPHA1"},
        {0x9277, "ETC2_SRGB8_PUNCHTHROUGH_ALPHA1"},
        {0x9278, "ETC2_RGBA8_EAC"},
        {0x9279, "ETC2_SRGB8_ALPHA8_EAC"},
        {0x8D64, "ETC1_RGB8"},
        {0x93B0, "ASTC_4x4"},
        {0x93B7, "ASTC_8x8"},
    };
    if (auto found = kNames.find(format); found != kNames.end()) return found->second;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(format));
    return hex;
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text ? text : "";
}

}  // namespace

Renderer::Renderer(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Renderer::~Renderer() = default;

// The order of the steps matters: hints come before video starts, context attributes before the
// window is created, and the context must be current before any OpenGL call or the drawer's Init.
// Failures up to and including Init return an error, while a missing full-screen mode or vsync is
// only logged.
Result<std::unique_ptr<Renderer>> Renderer::Create(const RenderSettings& settings) {
    auto state = std::make_unique<State>();
    if (settings.offscreen) {
        // Both must be in place before SDL starts its video driver and loads OpenGL.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The final 0 keeps a value already set in the environment.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{std::string("SDL video: ") + SDL_GetError()};
    state->videoStarted = true;
    // The hint has no effect if the program had started SDL video before this call, so the driver
    // actually in use is checked.
    if (settings.offscreen && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        Log::Warning(std::string("Renderer: video was already running on \"") + SDL_GetCurrentVideoDriver() +
                     "\"; drawing into a real window");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn straight into the window (no copy); screenshots draw the
    // same frame again into our own RGBA8 image.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Rounds down to a supported count: 8 gives 4, 3 gives 2, and 1 or less gives 1, which means
    // no multisampling.
    const int samples = settings.multisampling >= 4 ? 4 : settings.multisampling >= 2 ? 2 : 1;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = settings.x.value_or(SDL_WINDOWPOS_CENTERED);
    const int y = settings.y.value_or(SDL_WINDOWPOS_CENTERED);
    state->window = SDL_CreateWindow(settings.title.c_str(), x, y, std::max(settings.width, 1),
                                     std::max(settings.height, 1), flags);
    if (!state->window && settings.fullscreen) {
        Log::Warning(std::string("Renderer: no full-screen window (") + SDL_GetError() + "), using a window");
        flags &= ~static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
        state->window = SDL_CreateWindow(settings.title.c_str(), x, y, std::max(settings.width, 1),
                                         std::max(settings.height, 1), flags);
    }
    if (!state->window) return Error{std::string("SDL window: ") + SDL_GetError()};
    // Asks the window itself, since the fallback above may have produced an ordinary window
    // although full screen was requested.
    state->fullscreen = (SDL_GetWindowFlags(state->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // A window that starts in full screen goes to the asked size and place on its first F11.
    state->windowedX = x;
    // These may still hold SDL's "centred" placeholder rather than real coordinates;
    // SDL_SetWindowPosition accepts it too.
    state->windowedY = y;
    state->windowedWidth = std::max(settings.width, 1);
    state->windowedHeight = std::max(settings.height, 1);
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) return Error{std::string("OpenGL 3.3 core context: ") + SDL_GetError()};
    SDL_GL_MakeCurrent(state->window, state->context);
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33. It needs a current
    // context to ask.
    if (epoxy_gl_version() < 33) {
        return Error{"OpenGL 3.3 or later is needed; the driver offers " + GlString(GL_VERSION)};
    }
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Warning(std::string("Renderer: no vsync (") + SDL_GetError() + ")");
    }
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(state->window), &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);

    glFrontFace(GL_CW);  // our meshes wind outward in a left-handed world
    state->samples = samples;
    // Screenshots never use fewer samples than the window: a window at 4 with a screenshot setting
    // of 1 still captures at 4, and a window at 1 with a setting of 4 captures at 4.
    state->screenshotSamples = std::max(samples, settings.screenshotMultisampling >= 4   ? 4
                                                 : settings.screenshotMultisampling >= 2 ? 2
                                                                                         : 1);
    state->drawer = std::make_unique<gl::SceneDrawer>();
    if (Result<void> ready = state->drawer->Init(settings.shadowMapSize); !ready) return Error{ready.error()};
    state->UpdateDrawableSize();
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

// Has to run before the frame's fixed steps, so that a move made outside them is not taken for
// motion to blend.
void Renderer::BeginFrame(Runtime&) {
    for (MeshRenderer* renderer : SceneLists::meshRenderers().items()) {
        renderer->pose().Rebase(renderer->transform().localToWorldMatrix());
    }
    for (TrailRenderer* trail : SceneLists::trailRenderers().items()) {
        trail->pose().Rebase(trail->transform().localToWorldMatrix());
    }
}

// Has to run once per fixed step, after the step has moved things; the two latest snapshots are
// what drawing blends between.
void Renderer::FixedStep(Runtime&) {
    for (MeshRenderer* renderer : SceneLists::meshRenderers().items()) {
        renderer->pose().Snapshot(renderer->transform().localToWorldMatrix());
    }
    for (TrailRenderer* trail : SceneLists::trailRenderers().items()) {
        trail->pose().Snapshot(trail->transform().localToWorldMatrix());
    }
}

void Renderer::Render(Runtime& runtime) {
    State& s = *m_state;
    SDL_GL_MakeCurrent(s.window, s.context);
    // Render textures can die at any moment, so their GPU side is freed here, where the context is
    // known to be current. It must come before the camera loop: a new texture may have been
    // allocated at a dead one's address and would otherwise find the old target.
    for (const RenderTexture* gone : *s.retired) s.textureTargets.erase(gone);
    s.retired->clear();
    s.UpdateDrawableSize();

    gl::SceneDrawer& drawer = *s.drawer;
    drawer.BeginFrame(runtime.clock().fixedStepInterpolation(), runtime.clock().time());
    std::vector<Camera*> cameras = SceneLists::cameras().items();
    // Texture cameras go first, so screen cameras can show images drawn in this same frame; within
    // each group a lower depth draws earlier. A texture camera at depth 5 thus precedes screen
    // cameras at -1 and 0. The stable sort keeps cameras of equal depth in list order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture() != nullptr;
        const bool bTexture = b->targetTexture() != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth() < b->depth();
    });
    drawer.DrawShadows(Camera::main());

    s.screenPassCount = 0;
    for (const Camera* camera : cameras) {
        if (const auto& texture = camera->targetTexture()) {
            auto& target = s.textureTargets[texture.get()];
            if (!target) {
                target = std::make_unique<gl::RenderTarget>();
                target->Ensure(texture->width(), texture->height(), 1);
                // The callback holds only a weak pointer, because a texture may outlive the
                // renderer. In that case State has already freed the target and there is nothing
                // left to queue.
                std::weak_ptr<std::vector<const RenderTexture*>> retired = s.retired;
                const RenderTexture* key = texture.get();
                texture->AttachNative(target->texture(), [retired, key] {
                    if (auto list = retired.lock()) list->push_back(key);
                });
            }
            target->BindForDrawing();
            // Texture passes run at once and share a single pass object, as they are not drawn
            // again later; screen passes are only prepared here and run in DrawScreen.
            drawer.PrepareCamera(*camera, target->width(), target->height(), s.texturePass);
            drawer.ExecutePass(s.texturePass, &drawer.counters());
        } else {
            // Grows only when this frame has more screen cameras than any before it; otherwise an
            // earlier frame's entry is filled again.
            if (s.screenPasses.size() <= s.screenPassCount) s.screenPasses.emplace_back();
            drawer.PrepareCamera(*camera, s.drawableWidth, s.drawableHeight, s.screenPasses[s.screenPassCount]);
            ++s.screenPassCount;
        }
    }
    // Framebuffer 0 is the window itself.
    s.DrawScreen(0, &drawer.counters());
    const gl::DrawCounters& counters = drawer.counters();
    s.stats = {counters.drawCalls, counters.instances, counters.triangles, counters.shadowCasters};
    SDL_GL_SwapWindow(s.window);
    ++s.framesPresented;
}

void Renderer::HandleWindowEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    // Other windows of the program may send events through here too; only those for this window
    // count.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowId()) return;
    State& s = *m_state;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: s.UpdateDrawableSize(); break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Show the last frame again until the next one is drawn.
            if (s.framesPresented > 0) {
                SDL_GL_MakeCurrent(s.window, s.context);
                s.DrawScreen(0, nullptr);
                SDL_GL_SwapWindow(s.window);
            }
            break;
        default: break;
    }
}

// Returns the state reached, which is not always the one asked for: a failed switch in either
// direction falls back to a window.
bool Renderer::ToggleFullscreen() {
    State& s = *m_state;
    const bool wanted = !s.fullscreen;
    if (wanted) {
        // Saved only on the way into full screen, while the window still has its own place and
        // size; reading them later would give those of the screen.
        SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
        SDL_GetWindowSize(s.window, &s.windowedWidth, &s.windowedHeight);
    }
    if (SDL_SetWindowFullscreen(s.window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Renderer: could not change full screen (") + SDL_GetError() + ")");
        SDL_SetWindowFullscreen(s.window, 0);
        s.fullscreen = false;
    } else {
        s.fullscreen = wanted;
    }
    // Without a window manager nothing gives the window its size back, and it would stay
    // as large as the screen.
    if (!s.fullscreen) {
        SDL_SetWindowSize(s.window, s.windowedWidth, s.windowedHeight);
        SDL_SetWindowPosition(s.window, s.windowedX, s.windowedY);
    }
    // Refreshed at once rather than waiting for the resize event, so drawableWidth and Screen are
    // right when this returns.
    s.UpdateDrawableSize();
    return s.fullscreen;
}

bool Renderer::fullscreen() const { return m_state->fullscreen; }
uint32_t Renderer::windowId() const { return SDL_GetWindowID(m_state->window); }
SDL_Window* Renderer::sdlWindow() const { return m_state->window; }

int Renderer::windowWidth() const {
    int width = 0;
    SDL_GetWindowSize(m_state->window, &width, nullptr);
    return width;
}

int Renderer::windowHeight() const {
    int height = 0;
    SDL_GetWindowSize(m_state->window, nullptr, &height);
    return height;
}

int Renderer::drawableWidth() const { return m_state->drawableWidth; }
int Renderer::drawableHeight() const { return m_state->drawableHeight; }
uint64_t Renderer::framesPresented() const { return m_state->framesPresented; }
RenderStats Renderer::stats() const { return m_state->stats; }

// Draws the last frame again into an off-screen target instead of reading the window, so the
// picture does not depend on the window's own buffer after a swap. The image comes back empty if
// nothing has been presented or the target cannot be made.
FrameImage Renderer::CaptureFrame() const {
    FrameImage image;
    State& s = *m_state;
    if (s.framesPresented == 0) return image;
    SDL_GL_MakeCurrent(s.window, s.context);
    if (!s.capture) s.capture = std::make_unique<gl::RenderTarget>();
    if (!s.capture->Ensure(s.drawableWidth, s.drawableHeight, s.screenshotSamples)) return image;
    // The last frame's passes are kept as they were drawn, so drawing them again
    // gives the same picture.
    s.DrawScreen(s.capture->drawFramebuffer(), nullptr);
    // The samples have to be merged into a plain image before the pixels can be read.
    s.capture->Resolve();
    image.width = s.capture->width();
    image.height = s.capture->height();
    s.capture->ReadPixels(image.rgba);
    // Leaves the window's framebuffer bound rather than the capture target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

// Finds the target by the texture's address; the image is empty if no camera has drawn into that
// texture yet.
FrameImage Renderer::ReadRenderTexture(const RenderTexture& texture) const {
    FrameImage image;
    const auto found = m_state->textureTargets.find(&texture);
    if (found == m_state->textureTargets.end()) return image;
    SDL_GL_MakeCurrent(m_state->window, m_state->context);
    image.width = found->second->width();
    image.height = found->second->height();
    found->second->ReadPixels(image.rgba);
    return image;
}

Result<void> Renderer::WriteScreenshot(const std::string& path) const {
    const FrameImage image = CaptureFrame();
    if (image.rgba.empty()) return Error{"no frame has been drawn yet"};
    const std::vector<uint8_t> png = EncodePng(image.width, image.height, image.rgba);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the check flushes buffered bytes, so a full disk shows up as a failure here,
    // as does a file that never opened.
    file.close();
    if (!file) return Error{"could not write " + path};
    return {};
}

DeviceFacts Renderer::deviceFacts() const {
    SDL_GL_MakeCurrent(m_state->window, m_state->context);
    DeviceFacts facts;
    facts.gpuName = GlString(GL_RENDERER);
    facts.glVersion = GlString(GL_VERSION);
    facts.shadingLanguageVersion = GlString(GL_SHADING_LANGUAGE_VERSION);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    std::vector<GLint> formats(static_cast<size_t>(std::max(count, 0)));
    // The driver writes exactly as many values as it reported, so the vector is sized first and
    // the query is skipped when there are none.
    if (count > 0) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    for (GLint format : formats) facts.compressedTextureFormats.push_back(FormatName(format));
    return facts;
}

// Adding the same overlay twice has no further effect, so it is drawn once per frame and a single
// RemoveOverlay is enough.
void Renderer::AddOverlay(RenderOverlay& overlay) {
    if (std::find(m_state->overlays.begin(), m_state->overlays.end(), &overlay) == m_state->overlays.end()) {
        m_state->overlays.push_back(&overlay);
    }
}

// Removing an overlay that was never added does nothing.
void Renderer::RemoveOverlay(RenderOverlay& overlay) { std::erase(m_state->overlays, &overlay); }

}  // namespace tw
