/*
 * Plays one shot in a full runtime whose frames are paced by the audio mixer. A post-mix callback
 * counts what has been mixed, and the game loop waits for that count before each step, so the
 * recording and the game share one clock. The run goes in a fixed order: open the sound, build the
 * scene, let the level settle, take handles to its units, pull and release through the input
 * system, then step until a result and through a short tail. The counts of units gone come from
 * comparing those handles with what is left at the result.
 */
#include "bench/audio/SoundedShot.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "game/sound/Common.h"
#include "game/sound/QXSound2D.h"
#include "game/play/BallUnit.h"
#include "game/play/BombUnit.h"
#include "game/play/DiamondUnit.h"
#include "game/play/GameManager.h"
#include "game/play/KeyUnit.h"
#include "game/play/PlayScene.h"
#include "tools/levels/ShotSimulator.h"

namespace tw::bench {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The level tool's shot: its window, seed, moment to settle and time limit.
constexpr levels::ShotSetup kShot;
// Long enough for a boom's tail and the result's jingle.
constexpr int kTailFrames = 90;

/// Counts the frames the mixer has handed to the driver.
class MixedFrames {
public:
    // Needs the audio device open already, since the rate, format and channel count are asked of
    // the mixer. Stereo 16-bit output gives 2 * 2 = 4 bytes a frame.
    MixedFrames() {
        Uint16 format = 0;
        Mix_QuerySpec(&m_rate, &format, &m_channels);
        m_bytesPerFrame = m_channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        m_format = SDL_AUDIO_ISFLOAT(format) ? SampleFormat::Float32 : SampleFormat::Signed16;
        // From here on the mixer holds this object's address, so it must neither move nor be
        // copied.
        Mix_SetPostMix(&MixedFrames::Count, this);
    }
    MixedFrames(const MixedFrames&) = delete;
    MixedFrames& operator=(const MixedFrames&) = delete;
    // Takes the callback away before the counter it writes to is destroyed.
    ~MixedFrames() { Mix_SetPostMix(nullptr, nullptr); }

    int64_t frames() const { return m_frames.load(); }
    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    SampleFormat format() const { return m_format; }

private:
    static void Count(void* self, Uint8*, int length) {
        auto& counter = *static_cast<MixedFrames*>(self);
        // The length is in bytes: 4096 of them at 4 bytes a frame add 1024 frames. The lower bound
        // of 1 avoids a division by zero if the query filled nothing in.
        counter.m_frames.fetch_add(length / std::max(counter.m_bytesPerFrame, 1));
    }
    int m_rate = 0;
    int m_channels = 0;
    int m_bytesPerFrame = 0;
    SampleFormat m_format = SampleFormat::Signed16;
    // Atomic because the callback adds to it on SDL's audio thread while the game loop reads it.
    std::atomic<int64_t> m_frames{0};
};

Vector2 OnScreen(const Vector3& world) {
    const Vector3 screen = Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

template <typename Unit>
std::vector<Handle<Unit>> UnitsInLevel(const game::GameManager& manager) {
    // Handles rather than pointers, because the units are looked at again after some have been
    // destroyed. Without a current level the list is empty.
    std::vector<Handle<Unit>> units;
    if (const GameObject* level = manager.m_NowLevel.Get()) {
        for (Unit* unit : level->GetComponentsInChildren<Unit>()) units.emplace_back(unit);
    }
    return units;
}

/// Bombs and pickups destroy themselves as they play their sound.
template <typename Unit>
int Gone(const std::vector<Handle<Unit>>& units) {
    // A handle tests false once its unit no longer exists, whatever removed it.
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const Handle<Unit>& unit) { return !unit; }));
}

bool AboutSound(std::string_view message) {
    std::string lower(message);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // beyond ASCII can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("audio") != std::string::npos || lower.find("sound") != std::string::npos;
}

}  // namespace

SoundedShot PlayShotWithSound(const game::LevelConfig& level, double degrees, const std::filesystem::path& recording) {
    // Both variables must be set before the audio system is made below, as SDL reads them when it
    // opens the device. The final 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    game::QXSound2D::ResetForTests();
    game::Common::ResetForTests();
    PrefStore prefs = PrefStore::InMemory();
    PlayerPrefs::Attach(&prefs);
    Screen::SetSize(levels::kShotScreenWidth, levels::kShotScreenHeight);
    Random::Seed(kShot.seed);

    SoundedShot shot;
    // Only the sound's own complaints matter here: a key or a clip that did not play.
    Log::SetSink([&shot](std::string_view severity, std::string_view message) {
        if (severity != "warning" || !AboutSound(message)) return;
        ++shot.soundWarnings;
        std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    game::GameManager::SetSoundPlayer([&shot](std::string_view key) {
        // Counted before it is played, so a key that fails to sound is still in the tally and its
        // complaint shows up in soundWarnings.
        ++shot.sounds[std::string(key)];
        game::Common::PlaySoundEffect(key);
    });
    {
        AudioSystem audio;
        if (audio.driverName() != "disk") {
            throw std::runtime_error("SDL's disk audio driver did not open (got '" + audio.driverName() + "')");
        }
        // Declared after the audio system and so destroyed before it, which removes the callback
        // while the device is still open.
        MixedFrames mixed;
        shot.format = mixed.format();

        Runtime runtime;
        Time::SetTimeScale(1.0f);
        InputSystem input;
        runtime.AddSystem(input);
        PhysicsWorld physics{runtime};
        runtime.AddSystem(audio);

        GameObject& application = runtime.world().CreateObject("Application");
        runtime.world().DontDestroyOnLoad(application);
        application.AddComponent<game::QXSound2D>();
        game::BuildPlayScene(runtime.world());
        game::GameManager& manager = *game::GameManager::Instance;
        std::optional<bool> result;
        const Subscription listening = manager.OnLevelOver.Subscribe([&result](bool success) {
            // Keeps the first outcome; a later one cannot overturn it.
            if (!result) result = success;
        });

        // Frame n runs once the mixer has passed its time, and the game's sounds of
        // that frame go into the next buffer, as on a sound card.
        int64_t frame = 0;
        // The mixed count grows by a whole buffer at a time, so it may run this far past a frame's
        // time without the frame being late.
        const int64_t slack = 1024;
        const auto step = [&] {
            // Worked out from the frame number, not by adding up, so rounding does not build up:
            // at 44100 Hz frames are 735 samples apart and frame 60 is due at 44100.
            const auto due = static_cast<int64_t>(static_cast<double>(frame) * kFrame * mixed.rate());
            if (mixed.frames() > due + slack) ++shot.lateFrames;
            while (mixed.frames() < due) std::this_thread::sleep_for(std::chrono::microseconds(500));
            runtime.Frame(kFrame);
            ++frame;
            shot.mostVoices = std::max(shot.mostVoices, audio.playingVoiceCount());
        };

        // One frame before the level is asked for, so the scene's Start hooks have run.
        step();
        manager.StartLevel(level, game::ELevelMove::Jump);
        for (int i = 0; i < 1 + kShot.settleFrames; ++i) step();
        // Forgets anything decided while the level settled; from here only the shot can set the
        // result.
        result.reset();
        // Listed after settling and before the pull, so units lost earlier are not counted as the
        // shot's.
        const auto bombs = UnitsInLevel<game::BombUnit>(manager);
        const auto diamonds = UnitsInLevel<game::DiamondUnit>(manager);
        const auto keys = UnitsInLevel<game::KeyUnit>(manager);

        // The pull as the level tool makes it, but through the input system: pressed
        // near the ball, dragged out opposite to the aim and let go.
        const game::BallUnit* ball = manager.m_NowLevel->GetComponentInChildren<game::BallUnit>();
        const Vector2 ballOnScreen = OnScreen(ball->transform().position());
        const Vector3 aim = levels::ShotDirection(degrees);
        // The aim lies in the ground plane, so its z serves as the screen's y.
        const Vector2 towards{aim.x, aim.z};
        const Vector2 finger = ballOnScreen - towards * levels::FullPullPixels();
        // Starts 20 pixels from the ball on the line of the pull: with an aim of (1, 0) and the
        // ball at x = 400, the press lands at x = 380. Press, move and release each get a frame of
        // their own, so the game sees them one after another.
        input.QueuePointer(PointerAction::Press, ballOnScreen - towards * 20.0f);
        step();
        input.QueuePointer(PointerAction::Move, finger);
        step();
        input.QueuePointer(PointerAction::Release, finger);
        // Read before the step that handles the release, so the shot's own sounds come after it.
        // Frames times channels gives a sample index: 44100 stereo frames make 88200.
        shot.releaseSample = mixed.frames() * mixed.channels();
        step();
        const double launched = Time::time();

        const int limit = static_cast<int>(std::ceil(kShot.timeLimit / kFrame));
        // A result that came in the release frame leaves this loop unrun and the time at 0.
        // Reaching the limit leaves the shot undecided and not won.
        for (int i = 0; i < limit && !result; ++i) step();
        shot.seconds = Time::time() - launched;
        shot.decided = result.has_value();
        shot.won = result.value_or(false);
        // Counted at the result: a won level may go on to the next one during the tail.
        shot.booms = Gone(bombs);
        shot.pickups = Gone(diamonds) + Gone(keys);
        for (int i = 0; i < kTailFrames; ++i) step();

        runtime.RemoveSystem(audio);
        // The input system is declared after the runtime and is destroyed first, so it is taken
        // off while both still exist.
        runtime.RemoveSystem(input);
    }
    // The sound player and the log sink hold references to the local result, and the preferences
    // point at a local store, so all three are detached before returning.
    game::GameManager::SetSoundPlayer(nullptr);
    Log::SetSink(nullptr);
    PlayerPrefs::Attach(nullptr);
    return shot;
}

}  // namespace tw::bench
