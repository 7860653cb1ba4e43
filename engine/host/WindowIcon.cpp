/*
 * Finds a PNG among the resources, decodes it and hands it to SDL as a window's icon. Each step
 * that fails returns early and leaves the window as it was.
 */
#include "engine/host/WindowIcon.h"

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

// Kept static so another module's copy of stb_image cannot clash with ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tw {

void SetWindowIcon(uint32_t windowId, std::string_view name) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    const std::optional<std::string> file = Resources::Locate(name, "png");
    if (!window || !file) {
        Log::Warning("window icon: no picture " + std::string(name) + ".png");
        return;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so a row is always width * 4 bytes; `channels`
    // only receives the file's own count.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file->c_str(), &width, &height, &channels, 4),
                                                           stbi_image_free);
    if (!pixels) {
        Log::Warning("window icon: " + *file + ": " + stbi_failure_reason());
        return;
    }
    // The surface borrows the pixels without copying them, so `pixels` has to outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go now.
    SDL_FreeSurface(surface);
}

}  // namespace tw
