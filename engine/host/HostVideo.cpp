#include "engine/host/HostVideo.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/device/Screen.h"
#include "engine/host/HostOptions.h"
#include "engine/host/WindowIcon.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/uidraw/UiOverlay.h"

namespace tw {

namespace {

/// A window with the renderer in it.
class WindowVideo final : public HostVideo {
public:
    WindowVideo(std::unique_ptr<Renderer> renderer, Runtime& runtime, InputSystem& input, bool vsync)
        : m_renderer(std::move(renderer)),
          m_interface(std::make_unique<UiOverlay>(*m_renderer, runtime)),
          m_runtime(runtime),
          m_input(input),
          m_vsync(vsync) {
        m_runtime.AddSystem(*m_renderer);
    }
    ~WindowVideo() override { m_runtime.RemoveSystem(*m_renderer); }

    void PumpEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT: m_runtime.RequestQuit(0); break;
                case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
                case SDL_APP_WILLENTERBACKGROUND: m_runtime.SetApplicationPause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: m_runtime.SetApplicationPause(false); break;
                default: FeedSdlEvent(m_input, &event, Metrics()); break;
            }
        }
    }

    void HandleHotKeys(const std::filesystem::path& screenshotFolder) override {
        if (m_input.GetKeyDown(KeyCode::F11)) m_renderer->ToggleFullscreen();
        if (m_input.GetKeyDown(KeyCode::F12)) {
            const DateTime now = WallClock::LocalNow();
            char name[64];
            std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d.png", now.year, now.month, now.day,
                          now.hour, now.minute, now.second);
            const std::filesystem::path file = screenshotFolder / name;
            if (const Result<void> written = m_renderer->WriteScreenshot(file.string()); written) {
                Log::Warning("screenshot written to " + file.string());
            } else {
                Log::Error(written.error());
            }
        }
    }

    Result<void> WriteScreenshot(const std::filesystem::path& file) override {
        return m_renderer->WriteScreenshot(file.string());
    }

    // Asked each time: the driver may refuse vsync (a virtual display does).
    bool pacedByDisplay() const override { return m_vsync && SDL_GL_GetSwapInterval() != 0; }

private:
    WindowMetrics Metrics() const {
        return {m_renderer->windowWidth(), m_renderer->windowHeight(), m_renderer->drawableWidth(),
                m_renderer->drawableHeight()};
    }

    void HandleWindowEvent(const SDL_Event& event) {
        m_renderer->HandleWindowEvent(&event);
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: m_runtime.SetApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: m_runtime.SetApplicationFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: m_runtime.SetApplicationPause(true); break;
            case SDL_WINDOWEVENT_RESTORED: m_runtime.SetApplicationPause(false); break;
            default: break;
        }
    }

    std::unique_ptr<Renderer> m_renderer;
    /// The canvases, drawn over the scene; goes before the renderer it draws with.
    std::unique_ptr<UiOverlay> m_interface;
    Runtime& m_runtime;
    InputSystem& m_input;
    bool m_vsync;
};

}  // namespace

Result<std::unique_ptr<HostVideo>> HostVideo::Create(const HostOptions& options, Runtime& runtime, InputSystem& input) {
    RenderSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    // A screenshot run draws offscreen with software GL, so it needs no display and
    // gives the same pixels on every machine.
    settings.offscreen = options.screenshot.has_value();
    settings.vsync = options.vsync && !settings.offscreen;
    Result<std::unique_ptr<Renderer>> renderer = Renderer::Create(settings);
    if (!renderer) return Error{renderer.error()};
    SetWindowIcon((*renderer)->windowId(), "WindowIcon");
    Screen::SetSize((*renderer)->drawableWidth(), (*renderer)->drawableHeight());
    return std::unique_ptr<HostVideo>(
        std::make_unique<WindowVideo>(std::move(*renderer), runtime, input, settings.vsync));
}

}  // namespace tw
