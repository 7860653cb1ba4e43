#include "tests/render/OffscreenFixture.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

#include "engine/resources/Resources.h"

// Picked up by LeakSanitizer in sanitizer builds; unused otherwise.
extern "C" const char* __lsan_default_options() { return "suppressions=" TW_LSAN_SUPPRESSIONS; }

namespace tw::test {

void UseOffscreenDrawing() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Resources::SetRoot(TW_TEST_ASSETS_DIR);
}

namespace {
/// SDL unloads OpenGL (and with it Mesa's driver) when video stops; the driver's
/// lifelong allocations would then show as leaks from an unknown module, which
/// no suppression can name. Kept loaded, they are named and lsan.supp covers them.
void KeepLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

void OffscreenTest::SetUp() {
    UseOffscreenDrawing();
    m_runtime = std::make_unique<Runtime>();
}

void OffscreenTest::TearDown() {
    m_renderer.reset();
    m_runtime.reset();
}

void OffscreenTest::StartRenderer(int width, int height, int shadowMapSize) {
    RenderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.offscreen = true;
    settings.shadowMapSize = shadowMapSize;
    Result<std::unique_ptr<Renderer>> created = Renderer::Create(settings);
    ASSERT_TRUE(created) << created.error();
    m_renderer = std::move(*created);
    KeepLibrariesLoaded();
    m_runtime->AddSystem(*m_renderer);
}

void OffscreenTest::Frame(double seconds) {
    m_runtime->Frame(seconds);
    m_image = m_renderer->CaptureFrame();
}

Rgba OffscreenTest::Pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_image.width) + static_cast<size_t>(x)) * 4;
    return {m_image.rgba[at], m_image.rgba[at + 1], m_image.rgba[at + 2], m_image.rgba[at + 3]};
}

}  // namespace tw::test
