/*
 * Turns a resource path into a decoded clip that its users share. Load searches the root and then
 * the fallback folders, looks in the cache under the normalized key, and decodes only when that
 * key has no entry yet. The result, null included, goes into the cache, so the next request for
 * the same key stops there. The cache is a single static behind Cache(), and changing the root or
 * the fallbacks empties it, since clips and failures alike depend on which folders were searched.
 */
#include "engine/audio/AudioClips.h"

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipPath.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace tw {

namespace {

struct ClipCache {
    std::filesystem::path root = "assets";
    /// Searched after the root, in order (the assets the build generates).
    std::vector<std::filesystem::path> fallbackRoots;
    /// A null entry remembers a failure, so it is reported once.
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

std::string Quoted(std::string_view path) {
    // Appended piece by piece: GCC 12 misreads "'" + std::string(...) as an overlapping copy.
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted += '\'';
    quoted += path;
    quoted += '\'';
    return quoted;
}

std::string Listed(const std::vector<std::filesystem::path>& files) {
    std::string listed;
    for (const std::filesystem::path& file : files) {
        if (!listed.empty()) listed += ", ";
        listed += file.string();
    }
    return listed;
}

std::shared_ptr<AudioClip> Decode(const ClipLocation& location) {
    Mix_Chunk* samples = Mix_LoadWAV(location.file.c_str());
    if (!samples) {
        Log::Warning("Audio clip " + Quoted(location.key) + " could not be read from " + location.file.string() + ": " +
                     Mix_GetError());
        return nullptr;
    }
    const MixerFormat format = QueryMixerFormat();
    // Mix_LoadWAV converts samples to the open mixer's format, so the length follows from that
    // format and not from the file's. At 44100 Hz, 2 channels and 4 bytes a sample this is 352800,
    // and 176400 bytes last 0.5 seconds. A rate of 0 gives length 0 instead of a division by zero.
    const double bytesPerSecond = static_cast<double>(format.frequency) * format.channels * format.bytesPerSample;
    const float length = bytesPerSecond > 0.0 ? static_cast<float>(samples->alen / bytesPerSecond) : 0.0f;
    return std::make_shared<AudioClip>(location.key, samples, length);
}

}  // namespace

void AudioClips::SetRoot(std::filesystem::path assetsRoot) {
    Cache().root = std::move(assetsRoot);
    Clear();
}

void AudioClips::SetFallbackRoots(std::vector<std::filesystem::path> folders) {
    Cache().fallbackRoots = std::move(folders);
    Clear();
}

const std::filesystem::path& AudioClips::root() { return Cache().root; }

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view resourcePath) {
    // A silent game has said so once already; it does not report every clip too.
    AudioSystem* system = AudioSystem::Current();
    // Leaving before the cache is touched stores no null, so the same path can still load once a
    // system is open.
    if (!system || !system->audible()) return nullptr;

    ClipCache& cache = Cache();
    ClipLocation location = LocateClip(cache.root, resourcePath);
    for (const std::filesystem::path& fallback : cache.fallbackRoots) {
        if (location.outcome != ClipLocation::Outcome::Missing) break;
        ClipLocation next = LocateClip(fallback, resourcePath);
        // Earlier candidates go in front, so the warning lists files in the order they were tried.
        next.candidates.insert(next.candidates.begin(), location.candidates.begin(), location.candidates.end());
        location = std::move(next);
    }
    // The key comes from the path alone, so it is the same for each folder. A remembered null also
    // returns here, without a second warning.
    if (auto cached = cache.clips.find(location.key); cached != cache.clips.end()) return cached->second;

    std::shared_ptr<AudioClip> clip;
    switch (location.outcome) {
        case ClipLocation::Outcome::OutsideAssets:
            Log::Warning("Audio clip " + Quoted(resourcePath) + " lies outside the assets folder; not loaded");
            break;
        case ClipLocation::Outcome::Missing:
            Log::Warning("Audio clip " + Quoted(resourcePath) + " not found (looked for " +
                         Listed(location.candidates) + ")");
            break;
        case ClipLocation::Outcome::Found: clip = Decode(location); break;
    }
    cache.clips.emplace(location.key, clip);
    return clip;
}

void AudioClips::Clear() { Cache().clips.clear(); }

}  // namespace tw
