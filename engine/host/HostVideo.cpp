/*
 * Chooses where the game's window opens, creates the renderer in it, and then passes SDL's events
 * on to the runtime, the renderer and the input system. Create starts SDL video before it asks
 * about displays, picks a place from them and the remembered one, and corrects that place once the
 * real frame is known. The resulting WindowVideo owns the video subsystem and the renderer, and
 * refers to a runtime and an input system that must outlive it. It notes the plain window's place
 * as it changes, and saves it from PumpEvents and at destruction.
 */
#include "engine/host/HostVideo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/device/Screen.h"
#include "engine/host/HostOptions.h"
#include "engine/host/WindowIcon.h"
#include "engine/host/WindowMemory.h"
#include "engine/host/WindowPause.h"
#include "engine/host/WindowPlacement.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/uidraw/UiOverlay.h"

namespace tw {

namespace {

void Report(const std::string& message) { std::fprintf(stderr, "tumblewick: %s\n", message.c_str()); }

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

/// Whether a display is named; an explicit SDL_VIDEODRIVER is the player's own choice.
bool DisplayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as not set.
        if (value && *value) return true;
    }
    return false;
}

std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> areas;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect bounds;
        // The usable bounds leave out the space the desktop keeps for itself, such as panels.
        if (SDL_GetDisplayUsableBounds(index, &bounds) == 0) areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

// The window's inside without its frame, in SDL's window units; on a dense display these can be
// fewer than the drawable's pixels.
WindowRect InnerArea(SDL_Window* window) {
    WindowRect area;
    SDL_GetWindowPosition(window, &area.x, &area.y);
    SDL_GetWindowSize(window, &area.width, &area.height);
    return area;
}

/// The frame the window manager put around `window`; the assumed one when it says nothing.
WindowBorders Borders(SDL_Window* window) {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        return kAssumedBorders;
    }
    return borders;
}

/// Keeps the video subsystem running from the first look at the displays to the end.
struct VideoSubsystem {
    VideoSubsystem() = default;
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    ~VideoSubsystem() {
        // `started` is set only after a successful init, so a failed init or an offscreen run does
        // not quit a subsystem this object never started. Copying is barred because a second owner
        // would quit it twice.
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool started = false;
};

/// A window with the renderer in it.
class WindowVideo final : public HostVideo {
public:
    // The overlay is built from `*m_renderer`, and members are initialised in the order they are
    // declared, so the renderer must stay declared before it.
    WindowVideo(std::unique_ptr<VideoSubsystem> video, std::unique_ptr<Renderer> renderer, Runtime& runtime,
                InputSystem& input, bool vsync, std::filesystem::path memoryFile)
        : m_video(std::move(video)),
          m_renderer(std::move(renderer)),
          m_interface(std::make_unique<UiOverlay>(*m_renderer, runtime)),
          m_runtime(runtime),
          m_input(input),
          m_vsync(vsync),
          m_memoryFile(std::move(memoryFile)) {
        m_runtime.AddSystem(*m_renderer);
        // Records the opening place as the starting point, then clears the mark this set, so a
        // window that is not moved causes no write while it runs. The destructor still saves the
        // place.
        NoteWindowedPlace();
        m_placeChanged = false;
    }
    ~WindowVideo() override {
        // These steps need a living renderer, so they stand in the body, which runs before the
        // members are destroyed. RemoveSystem must come before that too, or the runtime would keep
        // a reference to a renderer that is gone.
        Log::Debug(DescribeWindow() + " at the end");
        KeepPlace();
        m_runtime.RemoveSystem(*m_renderer);
    }

    void PumpEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                // This only asks for the end; the loop goes on and handles the events still
                // waiting.
                case SDL_QUIT: m_runtime.RequestQuit(0); break;
                case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
                case SDL_APP_WILLENTERBACKGROUND: m_runtime.SetApplicationPause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: m_runtime.SetApplicationPause(false); break;
                // The metrics are read again for each event, so a click that follows a resize in
                // the same batch gets the sizes the renderer holds by then.
                default: FeedSdlEvent(m_input, &event, Metrics()); break;
            }
        }
        // Moving or resizing sends a stream of events; the file is written at most once a second.
        const auto now = std::chrono::steady_clock::now();
        // The mark stays set until a write, so the last place of a drag is not lost. After a write
        // at 10.0 s, moves at 10.2 s and 10.6 s wait, and the newest place is written by the first
        // call later than 11.0 s, even when no event comes with it.
        if (m_placeChanged && now - m_lastKept > std::chrono::seconds(1)) KeepPlace();
    }

    void HandleHotKeys(const std::filesystem::path& screenshotFolder) override {
        if (m_input.GetKeyDown(KeyCode::F11)) {
            m_renderer->ToggleFullscreen();
            Log::Debug(DescribeWindow());
        }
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

    /// "window 396x704 at 485,32, drawable 396x704, windowed", for --verbose.
    std::string DescribeWindow() const {
        const WindowRect area = InnerArea(m_renderer->sdlWindow());
        return "window " + SizeText(area.width, area.height) + " at " + std::to_string(area.x) + "," +
               std::to_string(area.y) + ", drawable " +
               SizeText(m_renderer->drawableWidth(), m_renderer->drawableHeight()) +
               (m_renderer->fullscreen() ? ", full screen" : ", windowed");
    }

private:
    // Both sizes are passed because SDL gives mouse positions in window units while drawing is in
    // pixels.
    WindowMetrics Metrics() const {
        return {m_renderer->windowWidth(), m_renderer->windowHeight(), m_renderer->drawableWidth(),
                m_renderer->drawableHeight()};
    }

    void HandleWindowEvent(const SDL_Event& event) {
        // The renderer gets the event first, so the code below, which asks it about full screen,
        // sees its state after it has handled the event.
        m_renderer->HandleWindowEvent(&event);
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: m_runtime.SetApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: m_runtime.SetApplicationFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: ChangePause(WindowShowing::Minimised); break;
            // A minimised window may come back maximised.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: ChangePause(WindowShowing::Restored); break;
            // SDL sends SIZE_CHANGED for sizes set by the program as well as by the player;
            // RESIZED would miss the former.
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowedPlace(); break;
            default: break;
        }
    }

    void ChangePause(WindowShowing showing) {
        // An empty answer means there is nothing to tell the runtime; only a true or false is
        // passed on.
        if (const std::optional<bool> paused = m_pause.Change(showing)) m_runtime.SetApplicationPause(*paused);
    }

    /// Only a plain window's place is kept: full screen, maximised and minimised are not places.
    void NoteWindowedPlace() {
        constexpr Uint32 kNotPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                                     SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
        // A window that is maximised from 485,32 therefore keeps 485,32 as its noted place, and
        // that is what gets saved if the game closes while maximised.
        if ((SDL_GetWindowFlags(m_renderer->sdlWindow()) & kNotPlain) != 0 || m_renderer->fullscreen()) return;
        const WindowRect place = InnerArea(m_renderer->sdlWindow());
        // An event that leaves the place as it was must not set the mark, or it would cause a
        // needless write.
        if (place == m_windowedPlace) return;
        m_windowedPlace = place;
        m_placeChanged = true;
    }

    void KeepPlace() {
        // The mark and the time are updated before the write is tried, so a folder that cannot be
        // written gives one warning per change of place at most, plus one at the end, and not one
        // for each frame.
        m_placeChanged = false;
        m_lastKept = std::chrono::steady_clock::now();
        // A width of 0 means no plain window has been noted yet, as when the whole run was in full
        // screen; the file then keeps what it had.
        if (m_memoryFile.empty() || m_windowedPlace.width <= 0) return;
        if (const Result<void> kept = RememberWindow(m_memoryFile, m_windowedPlace); !kept) {
            Log::Warning("the window's place is not kept: " + kept.error());
        }
    }

    // Members are destroyed in reverse order, so this stands first: SDL video must still be
    // running while the renderer and its window are torn down.
    std::unique_ptr<VideoSubsystem> m_video;
    std::unique_ptr<Renderer> m_renderer;
    /// The canvases, drawn over the scene; goes before the renderer it draws with.
    std::unique_ptr<UiOverlay> m_interface;
    Runtime& m_runtime;
    InputSystem& m_input;
    bool m_vsync;
    /// Where the window's place is kept; empty when nothing is kept.
    std::filesystem::path m_memoryFile;
    WindowRect m_windowedPlace;
    WindowPause m_pause;
    bool m_placeChanged = false;
    // Starts at creation, so PumpEvents writes nothing during the first second, while the window
    // manager may still be settling the window.
    std::chrono::steady_clock::time_point m_lastKept = std::chrono::steady_clock::now();
};

/// Picks the window's size and place for `settings` from the displays and the remembered
/// place, and says on standard error when an asked size had to shrink.
void PlaceOnDisplay(const HostOptions& options, const std::optional<WindowRect>& remembered, RenderSettings& settings) {
    const std::vector<WindowRect> areas = UsableAreas();
    // The window does not exist yet, so the size of its frame can only be assumed here;
    // KeepFrameOnDisplay checks it against the real one later.
    const Placement placement =
        PlaceWindow({options.width, options.height, options.windowSizeOrigin, remembered}, areas, kAssumedBorders);
    // `display` is an index into `areas`, so the list must be known to hold something before it is
    // used.
    if (placement.shrunk && !areas.empty()) {
        const WindowRect& area = areas[static_cast<size_t>(placement.display)];
        const std::string message = "a " + SizeText(options.width, options.height) +
                                    " window does not fit the display's usable " + SizeText(area.width, area.height) +
                                    "; using " + SizeText(placement.window.width, placement.window.height);
        // Someone who asked for a size is told it was not met; the built-in size was nobody's
        // wish, so its shrinking goes to the debug log alone.
        if (options.windowSizeOrigin == WindowSizeOrigin::Asked) {
            Report(message);
        } else {
            Log::Debug(message);
        }
    }
    settings.width = placement.window.width;
    settings.height = placement.window.height;
    settings.x = placement.window.x;
    settings.y = placement.window.y;
}

/// Once the window manager has framed the window, moves it back inside the display
/// when the real frame is larger than the assumed one.
void KeepFrameOnDisplay(SDL_Window* window) {
    const WindowBorders borders = Borders(window);
    const WindowRect area = InnerArea(window);
    const std::vector<WindowRect> areas = UsableAreas();
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL answers a negative index when it cannot tell the display; the window then stays where it
    // is.
    if (display < 0 || static_cast<size_t>(display) >= areas.size()) return;
    if (LiesWithin(area, areas[static_cast<size_t>(display)], borders)) return;
    // The present size goes in as a built-in one with no remembered place, and the list holds just
    // the window's own display, so the answer cannot move it to another.
    const Placement placement = PlaceWindow({area.width, area.height, WindowSizeOrigin::BuiltIn, std::nullopt},
                                            {areas[static_cast<size_t>(display)]}, borders);
    SDL_SetWindowSize(window, placement.window.width, placement.window.height);
    SDL_SetWindowPosition(window, placement.window.x, placement.window.y);
}

}  // namespace

Result<std::unique_ptr<HostVideo>> HostVideo::Create(const HostOptions& options,
                                                     const std::filesystem::path& dataFolder, Runtime& runtime,
                                                     InputSystem& input) {
    RenderSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    // A screenshot run draws offscreen with software GL, so it needs no display and
    // gives the same pixels on every machine.
    settings.offscreen = options.screenshot.has_value();
    // Nothing is shown offscreen, so there is no refresh to wait for.
    settings.vsync = options.vsync && !settings.offscreen;

    auto video = std::make_unique<VideoSubsystem>();
    // Stays empty for an offscreen run or without a data folder; then no place is read here and
    // none is written later.
    std::filesystem::path memoryFile;
    if (!settings.offscreen) {
        // Without a display SDL would fall back to a driver that shows nothing.
        if (!DisplayAvailable()) return Error{"no display: set DISPLAY or WAYLAND_DISPLAY, or run with --headless"};
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{std::string("SDL video: ") + SDL_GetError()};
        // Set only now, so that the error return above does not quit what failed to start. From
        // here on, every return before the hand-over below quits it through the destructor.
        video->started = true;
        if (!dataFolder.empty()) memoryFile = dataFolder / kWindowMemoryFile;
        PlaceOnDisplay(options, memoryFile.empty() ? std::nullopt : ReadRememberedWindow(memoryFile), settings);
    }

    Result<std::unique_ptr<Renderer>> renderer = Renderer::Create(settings);
    if (!renderer) return Error{renderer.error()};
    SetWindowIcon((*renderer)->windowId(), "WindowIcon");
    // The renderer may come up windowed although full screen was asked for, so its own answer
    // decides, here and in the next check.
    if (options.fullscreen && !(*renderer)->fullscreen()) {
        Report("full screen was refused; using a " + SizeText((*renderer)->windowWidth(), (*renderer)->windowHeight()) +
               " window");
    }
    if (!settings.offscreen && !(*renderer)->fullscreen()) KeepFrameOnDisplay((*renderer)->sdlWindow());
    Screen::SetSize((*renderer)->drawableWidth(), (*renderer)->drawableHeight());
    // The window takes over both the subsystem and the renderer. It gets settings.vsync, not
    // options.vsync, so that an offscreen run does not claim to be paced by a display.
    auto window = std::make_unique<WindowVideo>(std::move(video), std::move(*renderer), runtime, input, settings.vsync,
                                                memoryFile);
    Log::Debug(window->DescribeWindow());
    return std::unique_ptr<HostVideo>(std::move(window));
}

}  // namespace tw
