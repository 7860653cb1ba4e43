/*
 * Plays generated WAV tones through an AudioSystem and a Runtime, then checks ids, clips, sources,
 * saved switches and warnings. A typical test sets preferences, language or the template table
 * first, calls StartManager, plays by key through Common and inspects the result through
 * QXSound2D. Preferences meant to be loaded must be written before StartManager, since the manager
 * reads them as it starts. Two clocks are at work: Frame advances game time, while clips sound in
 * real time, so a test that needs a clip to end has to wait for it. Log sink, asset roots,
 * preferences and listener volume are shared by the whole process, so SetUp points them at the
 * fixture and TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameTool.h"
#include "game/sound/Common.h"
#include "game/sound/QXSound2D.h"
#include "game/sound/SoundTemplate.h"
#include "game/sound/Voice.h"
#include "tests/support/ResetGame.h"

namespace tw::game {
namespace {

using namespace std::chrono_literals;

/// A mono 16-bit tone at 44.1 kHz.
void WriteTone(const std::filesystem::path& file, double seconds) {
    constexpr uint32_t kRate = 44100;
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::string bytes = "RIFF";
    // Appends the low `count` bytes of a value, lowest first, as RIFF requires: 44100 (0xAC44) in
    // four bytes becomes 44 AC 00 00.
    auto put = [&bytes](uint32_t value, int count) {
        for (int index = 0; index < count; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    };
    // The RIFF size leaves out its own eight leading bytes, so it is the other 36 header bytes
    // plus the samples. Two seconds give 88200 frames, 176400 sample bytes and a size of 176436.
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    // A 16-byte format block: PCM, one channel, the rate, bytes per second, bytes per frame and
    // bits per sample. The two derived values, kRate * 2 and 2, must change along with the channel
    // count or sample width.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    // A square wave that switches between -8000 and 8000 every 50 frames. A full period is 100
    // frames, which makes 441 Hz at this rate.
    for (uint32_t frame = 0; frame < frames; ++frame) put((frame / 50) % 2 ? 0x1F40 : 0xE0C0, 2);
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before a test loads it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Polls in real time, because clips do not finish by running frames. The condition is tested
// before the deadline, so it runs at least once, and three seconds outlast the longest generated
// clip.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Builds a table row. `mutex` lists the keys that block this sound while they play, `stop` the
// keys it silences before starting; a list separates its keys with commas, and an empty one has no
// effect.
SoundTemplate Row(std::string key, std::string name, std::string mutex = {}, std::string stop = {}) {
    SoundTemplate row;
    row.key = std::move(key);
    row.Name = std::move(name);
    row.MutexSoundID = std::move(mutex);
    row.MutexAndStopSoundID = std::move(stop);
    return row;
}

/// The sound manager on an application object, over a temporary assets folder:
///   Audio/button, domino, domino1, domino2   0.1 s
///   Audio/long                               2 s
///   Audio/bg, bg2                            2 s
///   Audio/win and Audio/English/win          0.1 s
///   Audio/fail                               0.1 s (no English copy)
/// and, in a second folder of generated assets, Audio/coins. "boom" exists nowhere.
class SoundTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's files. Tests
    // within one process share the folder name, so TearDown deletes the folder and the next test
    // writes it anew.
    SoundTest()
        : m_folder(std::filesystem::temp_directory_path() / ("tw-sound-" + std::to_string(::getpid()))),
          m_assets(m_folder / "assets"),
          m_generated(m_folder / "generated-assets") {
        for (const char* name : {"button", "domino", "domino1", "domino2", "win", "English/win", "fail"}) {
            WriteTone(m_assets / "Audio" / (std::string(name) + ".wav"), 0.1);
        }
        for (const char* name : {"long", "bg", "bg2"})
            WriteTone(m_assets / "Audio" / (std::string(name) + ".wav"), 2.0);
        WriteTone(m_generated / "Audio" / "coins.wav", 0.1);
    }

    void SetUp() override {
        // The sink captures this fixture, so TearDown has to detach it before the fixture goes
        // away. Only warnings are kept, which lets tests count them exactly.
        Log::SetSink([this](std::string_view level, std::string_view message) {
            if (level == "warning") m_warnings.emplace_back(message);
        });
        // Preferences live in memory for the test, so a switch saved by one test cannot reach the
        // next.
        PlayerPrefs::Attach(&m_store);
        AudioListener::SetVolume(1.0f);
        // Searched the way the host sets them up.
        AudioClips::SetRoot(m_assets);
        AudioClips::SetFallbackRoots({m_generated});
        Resources::SetRoot(m_assets.string());
        Resources::SetFallbackRoots({m_generated.string()});
        Random::Seed(2024);
        // Created before the runtime and released after it, so the audio system outlasts the
        // sources in the world.
        m_audio = std::make_unique<AudioSystem>();
        ASSERT_TRUE(m_audio->audible()) << "no dummy audio driver";
        m_runtime = std::make_unique<Runtime>();
    }

    void TearDown() override {
        // Null when a test never started the manager, or when SetUp stopped at its assertion
        // before making the runtime. GoogleTest still runs TearDown then, and this check keeps it
        // from using a null runtime.
        if (m_app) m_runtime->world().DestroyImmediate(*m_app);
        m_runtime.reset();
        m_audio.reset();
        AudioListener::SetVolume(1.0f);
        AudioClips::SetFallbackRoots({});
        AudioClips::SetRoot("assets");
        Resources::SetFallbackRoots({});
        Resources::SetRoot("assets");
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
        std::error_code ignored;
        // The overload taking an error code does not throw on a file system error, so a failed
        // cleanup cannot fail the test.
        std::filesystem::remove_all(m_folder, ignored);
    }

    /// Creates the manager (reading the saved switches) and runs its first frame.
    void StartManager() {
        m_app = &m_runtime->world().CreateObject("QXApplication");
        m_app->AddComponent<QXSound2D>();
        Frame(1.0 / 60.0);
    }

    /// Frames of `seconds` each; game time per frame is capped at a third of a second.
    void Frame(double seconds, int count = 1) {
        for (int index = 0; index < count; ++index) m_runtime->Frame(seconds);
    }

    // An id without a source, or a source without a clip, gives an empty string, so a wrong id
    // shows up as a failed comparison and not as a crash. Paths carry neither root nor extension,
    // as in "Audio/win".
    std::string ClipOf(int id) const {
        AudioSource* source = QXSound2D::EffectSource(id);
        return source && source->clip() ? source->clip()->path() : std::string();
    }

    // Counts the manager's own music and one-shot sources too, so pool tests compare against a
    // count taken beforehand. Needs StartManager first, as it dereferences m_app.
    size_t SourceCount() const { return m_app->GetComponents<AudioSource>().size(); }

    tw::test::FreshGameState m_freshState;
    // Must stay declared before the two folders below, which are initialised from it.
    std::filesystem::path m_folder;
    std::filesystem::path m_assets;
    std::filesystem::path m_generated;
    PrefStore m_store = PrefStore::InMemory();
    std::vector<std::string> m_warnings;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<Runtime> m_runtime;
    // Owned by the world, not by the fixture; set by StartManager.
    GameObject* m_app = nullptr;
};

TEST_F(SoundTest, DominoDrawsEachOfItsThreeVariantsRepeatably) {
    StartManager();
    auto playMany = [this] {
        std::vector<std::string> clips;
        for (int round = 0; round < 60; ++round) {
            const int id = Common::PlaySoundEffect("Common:domino");
            // Read before the stop, while the id still holds its source; afterwards the pool may
            // hand that source to another effect.
            clips.push_back(ClipOf(id));
            Common::StopSoundEffect(id);
            Frame(0.2);  // past the reuse time, so the pool serves every play
        }
        return clips;
    };
    Random::Seed(77);
    const std::vector<std::string> first = playMany();
    std::map<std::string, int> counts;
    for (const std::string& clip : first) ++counts[clip];
    ASSERT_EQ(counts.size(), 3u) << "clips drawn: " << ::testing::PrintToString(counts);
    // An even draw would give about 20 of 60 to each variant, so 10 leaves wide room for chance. A
    // clip under another name would be inserted here with a count of zero and fail.
    for (const char* clip : {"Audio/domino", "Audio/domino1", "Audio/domino2"}) EXPECT_GE(counts[clip], 10) << clip;
    EXPECT_LE(SourceCount(), 4u) << "stopped sources were not reused";

    // The second run starts with sources already pooled, unlike the first. Equal lists therefore
    // show that the choice depends on the seed and not on the state of the pool.
    Random::Seed(77);
    EXPECT_EQ(playMany(), first) << "the same seed must draw the same variants";
}

TEST_F(SoundTest, SavedMuteSwitchesAreReadOnceThenCached) {
    PlayerPrefs::SetInt(QXSound2D::KEY_MUTE, 1);
    PlayerPrefs::SetInt(QXSound2D::KEY_MUTE_BACKGROUND, 1);
    PlayerPrefs::SetInt(QXSound2D::KEY_MUTE_SOUND_EFFECT, 1);
    StartManager();
    // The three switches act in different places: the overall one on the listener's volume, the
    // music one on the background source, and the effects one by refusing to play, which returns
    // -1 and takes no source.
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    ASSERT_NE(QXSound2D::BackgroundSource(), nullptr);
    EXPECT_TRUE(QXSound2D::BackgroundSource()->mute());
    EXPECT_TRUE(QXSound2D::MuteSoundEffect());

    // Read once: a change behind the manager's back is not seen.
    PlayerPrefs::SetInt(QXSound2D::KEY_MUTE_SOUND_EFFECT, 0);
    EXPECT_TRUE(QXSound2D::MuteSoundEffect());
    EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
    EXPECT_EQ(QXSound2D::EffectCount(), 0);
}

TEST_F(SoundTest, SwitchesSaveAndApplyAtOnce) {
    StartManager();
    EXPECT_FALSE(QXSound2D::Mute());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    std::vector<bool> raised;
    // The handler holds a reference to `raised`, so the vector is declared first and outlives the
    // subscription.
    const Subscription listening =
        QXSound2D::OnMuteCallback.Subscribe([&raised](bool mute) { raised.push_back(mute); });

    Common::PlayBackground("Common:bg");
    AudioSource* background = QXSound2D::BackgroundSource();
    ASSERT_TRUE(background && background->isPlaying());

    // No frame runs between a switch and its checks, so a change put off until the next frame
    // would fail here.
    QXSound2D::SetMuteSoundEffect(true);
    EXPECT_EQ(PlayerPrefs::GetInt(QXSound2D::KEY_MUTE_SOUND_EFFECT), 1);
    EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
    EXPECT_TRUE(background->isPlaying()) << "muting effects must leave the music playing";
    EXPECT_FALSE(background->mute());

    QXSound2D::SetMuteBackground(true);
    EXPECT_EQ(PlayerPrefs::GetInt(QXSound2D::KEY_MUTE_BACKGROUND), 1);
    EXPECT_TRUE(background->mute());
    QXSound2D::SetMuteBackground(false);
    EXPECT_FALSE(background->mute());

    QXSound2D::SetMute(true);
    EXPECT_EQ(PlayerPrefs::GetInt(QXSound2D::KEY_MUTE), 1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    QXSound2D::SetMute(false);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // The subscription was also in place while the effects and music switches changed, so exactly
    // two entries show that only SetMute raises this callback.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(SoundTest, ClipsComeFromTheLanguageFolderFirstThenAudio) {
    StartManager();
    EXPECT_EQ(Common::LocalizationAudioPath(), "Audio/English/");
    // "win" exists in both folders and the English copy is taken; "fail" exists only in the plain
    // one and falls through to it.
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:win")), "Audio/English/win");
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:fail")), "Audio/fail");
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:coins")), "Audio/coins")
        << "a built clip, in the generated assets";
    EXPECT_TRUE(m_warnings.empty()) << "a clip missing only from the language folder is not a fault: "
                                    << ::testing::PrintToString(m_warnings);

    // With no copy in either folder the play fails with -1 and logs a single warning that names
    // both places searched.
    EXPECT_EQ(Common::PlaySoundEffect("Common:boom"), -1);
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_NE(m_warnings[0].find("Audio/English/boom"), std::string::npos) << m_warnings[0];
    EXPECT_NE(m_warnings[0].find("Audio/boom"), std::string::npos) << m_warnings[0];
}

TEST_F(SoundTest, LanguageFolderFollowsTheLanguageAndIsFixedAtFirstUse) {
    Common::SetLanguage("Chinese");
    StartManager();
    // There is no Chinese folder, so the clip comes from plain Audio. An English path here would
    // mean the language was ignored.
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:win")), "Audio/win");
    Common::SetLanguage("English");
    EXPECT_EQ(Common::LocalizationAudioPath(), "Audio/Chinese/");
}

TEST_F(SoundTest, BackgroundMusicIsNotRestartedWhileItPlays) {
    SoundTemplate::ReplaceTable({Row("Common:bg", "bg"), Row("Common:bg2", "bg2")});
    StartManager();
    Common::PlayBackground("Common:bg");
    AudioSource* background = QXSound2D::BackgroundSource();
    ASSERT_TRUE(background && background->isPlaying());
    EXPECT_TRUE(background->loop());
    // The remembered name is the row's clip name without a folder, while the clip itself reports
    // "Audio/bg".
    EXPECT_EQ(QXSound2D::LastPlayingBgMusicName(), "bg");

    // Held by hand: a restart would start it sounding again.
    background->Pause();
    Common::PlayBackground("Common:bg");
    EXPECT_FALSE(background->isPlaying()) << "the music was restarted";

    // Another clip replaces the held one and starts at once on the same source, so the pointer
    // taken earlier stays good.
    Common::PlayBackground("Common:bg2");
    EXPECT_TRUE(background->isPlaying());
    EXPECT_EQ(background->clip()->path(), "Audio/bg2");
    EXPECT_EQ(QXSound2D::LastPlayingBgMusicName(), "bg2");
}

TEST_F(SoundTest, ClosedGatesPlayNothing) {
    StartManager();
    Voice::SetVoice(false);
    Voice::SetMusic(false);
    EXPECT_EQ(PlayerPrefs::GetString(Voice::KEY_VOICE), "0");
    EXPECT_EQ(PlayerPrefs::GetString(Voice::KEY_MUSIC), "0");
    EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
    Common::PlaySoundEffectOneShot("Common:button");
    Common::PlayBackground("Common:bg");
    // Still empty, so a refused play is not remembered as the last music.
    EXPECT_EQ(QXSound2D::LastPlayingBgMusicName(), "");
    // One-shots give back no id, so all sources on the object are examined to show that none
    // started.
    for (AudioSource* source : m_app->GetComponents<AudioSource>()) EXPECT_FALSE(source->isPlaying());

    // Missing texts read as open.
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(Voice::GetVoice());
    EXPECT_TRUE(Voice::GetMusic());
    GameTool::SetConfig("Volume", 0.25f);
    GameTool::SetConfig("Runs", 3);
    // 0.25 has an exact binary form, so the stored value can be compared without a tolerance.
    EXPECT_EQ(GameTool::GetConfig_Float("Volume", 1.0f), 0.25f);
    EXPECT_EQ(GameTool::GetConfig_Int("Runs", 0), 3);
    EXPECT_EQ(GameTool::GetConfig("Name", "none"), "none");
}

TEST_F(SoundTest, WithoutAManagerNothingPlays) {
    // This also relies on TearDown having destroyed the manager of any test that ran earlier in
    // the same process.
    EXPECT_EQ(QXSound2D::Instance(), nullptr);
    EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button"));
}

TEST_F(SoundTest, PoolGrowsForTheThirdEffectAndTheCheckDropsItOnceFinished) {
    StartManager();
    const size_t ownSources = SourceCount();  // music and one-shots
    const int first = Common::PlaySoundEffect("Common:button");
    const int second = Common::PlaySoundEffect("Common:button");
    const int third = Common::PlaySoundEffect("Common:button");
    EXPECT_EQ(std::vector<int>({first, second, third}), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(QXSound2D::EffectCount(), 3);
    EXPECT_EQ(SourceCount(), ownSources + 3);

    ASSERT_TRUE(WaitUntil([&] { return !QXSound2D::IsPlaying(first) && !QXSound2D::IsPlaying(third); }));
    // Four steps of 0.3 s stay under the frame cap and add up to 1.2 s. A single frame of 1.2 s
    // would count as only a third of a second and not reach the check.
    Frame(0.3, 4);  // past the first check, one second after start
    // Two sources form the lasting pool; the third was extra and goes once it has finished.
    EXPECT_EQ(QXSound2D::EffectCount(), 2);
    EXPECT_EQ(QXSound2D::EffectSource(third), nullptr);
    EXPECT_NE(QXSound2D::EffectSource(first), nullptr) << "pooled sources stay";
    EXPECT_EQ(SourceCount(), ownSources + 2);

    // An idle pooled source serves the next effect, under a new id.
    const int fourth = Common::PlaySoundEffect("Common:button");
    EXPECT_EQ(fourth, 4);
    EXPECT_EQ(SourceCount(), ownSources + 2);
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:button"));
    EXPECT_NE(QXSound2D::EffectSource(first) == nullptr, QXSound2D::EffectSource(second) == nullptr)
        << "exactly one old id gave up its source";
}

TEST_F(SoundTest, CheckKeepsPlayingAndPausedEffects) {
    SoundTemplate::ReplaceTable({Row("T:long", "long")});
    StartManager();
    const int first = Common::PlaySoundEffect("T:long");
    Common::PlaySoundEffect("T:long");
    const int third = Common::PlaySoundEffect("T:long");
    Common::PauseEffect(third);
    EXPECT_FALSE(Common::IsPlaySoundEffect(third));
    Frame(0.3, 4);
    // The third effect is beyond the pool of two and silent, yet it survives the check because it
    // is paused rather than finished.
    EXPECT_EQ(QXSound2D::EffectCount(), 3);

    EXPECT_TRUE(Common::IsPlaySoundEffect(first));

    // The paused effect is the only one not playing, and it is still not handed on.
    const size_t sources = SourceCount();
    const int fourth = Common::PlaySoundEffect("T:long");
    // Two effects are playing and one is paused, so no source is free and a new one has to be
    // added.
    EXPECT_EQ(SourceCount(), sources + 1);
    ASSERT_NE(QXSound2D::EffectSource(third), nullptr);
    EXPECT_NE(QXSound2D::EffectSource(fourth), QXSound2D::EffectSource(third));
    Common::ResumeEffect(third);
    EXPECT_TRUE(Common::IsPlaySoundEffect(third));
    Common::StopSoundEffect("T:long");
    EXPECT_FALSE(Common::IsPlaySoundEffect(fourth)) << "the key names its last effect";
}

TEST_F(SoundTest, MutexKeysBlockAndStopKeysStop) {
    SoundTemplate::ReplaceTable({
        Row("T:loop", "long"),
        Row("T:polite", "button", "T:loop"),
        Row("T:pushy", "button", "", "T:loop, T:polite"),
        Row("T:silent", ""),
    });
    StartManager();
    ASSERT_GT(Common::PlaySoundEffect("T:loop"), 0);
    EXPECT_TRUE(Common::IsPlaySoundEffect("T:loop"));
    EXPECT_EQ(Common::PlaySoundEffect("T:polite"), -1) << "blocked while T:loop plays";

    EXPECT_GT(Common::PlaySoundEffect("T:pushy"), 0);
    EXPECT_FALSE(Common::IsPlaySoundEffect("T:loop")) << "stopped before T:pushy started";
    // T:loop is stopped by now, and T:pushy, though it may still sound, is not in T:polite's list
    // and does not block it.
    EXPECT_GT(Common::PlaySoundEffect("T:polite"), 0);

    EXPECT_FALSE(Common::IsPlaySoundEffect("T:never"));
    // Cleared so that the two warnings counted below come from the two failed plays: one with an
    // unknown key, one whose row has no clip name.
    m_warnings.clear();
    EXPECT_EQ(Common::PlaySoundEffect("T:never"), -1);
    EXPECT_EQ(Common::PlaySoundEffect("T:silent"), -1);
    ASSERT_EQ(m_warnings.size(), 2u);
    EXPECT_EQ(m_warnings[0], "not found SoundEffect key:T:never");
    EXPECT_NE(m_warnings[1].find("T:silent"), std::string::npos);
}

TEST_F(SoundTest, OneShotsPlayWithoutIdAndIgnoreTheMusicSwitch) {
    SoundTemplate::ReplaceTable({Row("T:long", "long")});
    StartManager();
    // A source counts only when it is playing and not muted, since a muted source can go on
    // playing.
    auto audible = [this] {
        bool heard = false;
        for (AudioSource* source : m_app->GetComponents<AudioSource>()) heard |= source->isPlaying() && !source->mute();
        return heard;
    };
    QXSound2D::SetMuteBackground(true);
    Common::PlaySoundEffectOneShot("T:long");
    EXPECT_EQ(QXSound2D::EffectCount(), 0);
    EXPECT_TRUE(audible()) << "a one-shot effect fell silent with the music switched off";

    // The two-second clip from the first half would otherwise still be running and could be taken
    // for the second one-shot.
    for (AudioSource* source : m_app->GetComponents<AudioSource>()) source->Stop();
    QXSound2D::SetMuteSoundEffect(true);
    Common::PlaySoundEffectOneShot("T:long");
    EXPECT_FALSE(audible());
}

}  // namespace
}  // namespace tw::game
