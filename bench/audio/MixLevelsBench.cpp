// Plays the recorded winning shot ("winAngle" in its source) of every level with
// bombs, with the game's sound system open on SDL's disk driver, and measures the
// mixer's raw output from the release on: the peak, the samples at or within 0.1 dB
// of full scale (clipped by a saturating sum), and the RMS level. Each level plays
// in real time, so the whole run takes a few minutes.
//
//   tw_bench_audio            every level with bombs
//   tw_bench_audio 11 27      levels 11 and 27 (their numbers in play order)
//   tw_bench_audio --keep 11  keeps the recordings (raw, 44.1 kHz stereo) and names their folder
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bench/audio/OutputLevels.h"
#include "bench/audio/SoundedShot.h"
#include "engine/audio/AudioClips.h"
#include "engine/resources/Resources.h"
#include "game/progress/LevelSetting.h"
#include "tools/levels/LevelBuilder.h"
#include "tools/levels/LevelSource.h"
#include "tools/levels/ShotSimulator.h"

namespace {

using namespace tw;

struct BombLevel {
    int number = 0;
    std::string name;
    double winAngle = 0.0;
};

bool HasBombs(const levels::LevelSource& source) {
    return std::any_of(source.pieces.begin(), source.pieces.end(), [](const levels::PieceSource& piece) {
        const auto* pickup = std::get_if<levels::Pickup>(&piece);
        return pickup && pickup->kind == levels::PickupKind::Bomb;
    });
}

std::vector<BombLevel> BombLevels(const std::set<int>& wanted) {
    std::vector<BombLevel> found;
    const std::vector<std::string> files = levels::ListLevelSources(TW_BENCH_LEVEL_SOURCES_DIR);
    for (size_t index = 0; index < files.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        if (!wanted.empty() && !wanted.contains(number)) continue;
        const auto source = levels::ReadLevelSource(files[index]);
        if (!HasBombs(*source) || !source->winAngle) continue;
        found.push_back({number, std::filesystem::path(files[index]).stem().string(), *source->winAngle});
    }
    return found;
}

int Sounds(const bench::SoundedShot& shot, const std::string& key) {
    const auto found = shot.sounds.find(key);
    return found == shot.sounds.end() ? 0 : found->second;
}

}  // namespace

int main(int argc, char** argv) {
    std::set<int> wanted;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--keep") {
            keep = true;
        } else {
            wanted.insert(std::atoi(argv[i]));
        }
    }

    // The disk driver announces itself on every open; the table is what counts.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    levels::PrepareShots(TW_BENCH_ASSETS_DIR);
    Resources::SetFallbackRoots({TW_BENCH_GENERATED_ASSETS_DIR});
    AudioClips::SetRoot(TW_BENCH_ASSETS_DIR);
    AudioClips::SetFallbackRoots({TW_BENCH_GENERATED_ASSETS_DIR});
    const game::LevelSetting& setting = game::LevelSetting::Instance();

    std::string folderPattern = (std::filesystem::temp_directory_path() / "tw-mix-XXXXXX").string();
    if (!mkdtemp(folderPattern.data())) {
        std::fprintf(stderr, "cannot make a folder for the recordings\n");
        return 1;
    }
    const std::filesystem::path folder = folderPattern;

    std::printf("%-24s %6s %6s %7s %7s %5s %7s %7s %5s %10s %10s %9s\n", "level", "result", "game s", "domino",
                "bounce", "boom", "pickup", "voices", "late", "peak dBFS", "near 0 dB", "RMS dBFS");
    int failures = 0;
    double loudest = -200.0;
    long clipped = 0;
    for (const BombLevel& level : BombLevels(wanted)) {
        const size_t index = static_cast<size_t>(level.number - 1);
        if (index >= setting.levels.size()) {
            std::fprintf(stderr, "%s: not in the catalogue\n", level.name.c_str());
            ++failures;
            continue;
        }
        const std::filesystem::path recording = folder / (level.name + ".raw");
        try {
            const bench::SoundedShot shot = bench::PlayShotWithSound(setting.levels[index], level.winAngle, recording);
            const bench::OutputLevels out = bench::MeasureRecording(recording, shot.format, shot.releaseSample);
            std::printf("%-24s %6s %6.2f %7d %7d %5d %7d %7d %5d %10.2f %10lld %9.2f\n", level.name.c_str(),
                        !shot.decided ? "none" : (shot.won ? "won" : "lost"), shot.seconds,
                        Sounds(shot, "Common:domino"), Sounds(shot, "Common:bounce"), shot.booms, shot.pickups,
                        shot.mostVoices, shot.lateFrames, out.peakDb, static_cast<long long>(out.nearFullScale),
                        out.rmsDb);
            std::fflush(stdout);
            loudest = std::max(loudest, out.peakDb);
            clipped += static_cast<long>(out.nearFullScale);
            if (!shot.won || shot.soundWarnings > 0) ++failures;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", level.name.c_str(), error.what());
            ++failures;
        }
        if (!keep) std::filesystem::remove(recording);
    }
    if (keep) {
        std::printf("recordings in %s\n", folder.c_str());
    } else {
        std::filesystem::remove_all(folder);
    }
    std::printf("loudest peak %.2f dBFS; %ld samples at or within 0.1 dB of full scale\n", loudest, clipped);
    if (failures > 0) std::printf("%d levels did not win cleanly (see above)\n", failures);
    return failures == 0 ? 0 : 1;
}
