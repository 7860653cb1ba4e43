#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tw {

/// Loads clips by resource path, relative to the assets folder: "Audio/Common/button"
/// finds Audio/Common/button.wav, or else .ogg; a path may also name its extension.
/// Clips are cached, and so are failures: a missing, unreadable or outside-the-assets
/// path gives nullptr and one warning naming it, and the game goes on without the
/// sound. Clips need an open AudioSystem; with none (or a silent one) Load quietly
/// gives nullptr.
class AudioClips {
public:
    /// The assets folder ("assets" under the working folder until set). Forgets the cache.
    static void SetRoot(std::filesystem::path assetsRoot);
    static const std::filesystem::path& root();
    /// Folders searched, in order, for a clip the root does not have.
    static void SetFallbackRoots(std::vector<std::filesystem::path> folders);

    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);

    /// Forgets every cached clip and failure; clips still held elsewhere stay valid.
    static void Clear();
};

}  // namespace tw
