#include <optional>

#include "engine/audio/AudioSource.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

// With no sound card (as on CI) and no SDL_AUDIODRIVER, or with a driver that does
// not exist, audio falls back to the dummy driver by itself and says so at most once.
class DriverFallback : public ::testing::TestWithParam<std::optional<std::string>> {};

TEST_P(DriverFallback, OpensSomeDriverQuietly) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam());
    LogCapture log;
    StderrCapture stderrCapture;
    {
        AudioSystem audio;
        EXPECT_TRUE(audio.audible());
        EXPECT_FALSE(audio.driverName().empty());
        if (GetParam()) {
            EXPECT_EQ(audio.output(), AudioOutput::Dummy);
            EXPECT_EQ(audio.driverName(), "dummy");
        }
        EXPECT_GE(audio.channelCount(), 8);
    }
    const std::string printed = stderrCapture.Finish();
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    EXPECT_TRUE(log.Lines("warning").empty());
    EXPECT_LE(log.Lines("debug").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverFallback,
                         ::testing::Values(std::nullopt, std::optional<std::string>("no-such-driver")));

// A game whose audio could not open at all goes on without sound; so does code that
// runs before the audio system exists.
TEST(WithoutAudioSystem, EveryCallDoesNothing) {
    LogCapture log;
    TempFolder folder;
    WriteWav(folder.path() / "Audio" / "beep.wav", 0.1);
    AudioClips::SetRoot(folder.path());
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_EQ(AudioClips::Load("Audio/beep"), nullptr);
    EXPECT_EQ(AudioClips::Load("Audio/missing"), nullptr);

    AudioSource source;
    source.SetClipPath("Audio/beep");
    source.Play();
    source.PlayDelayed(0.5f);
    source.PlayOneShot(nullptr);
    source.Pause();
    source.UnPause();
    source.SetVolume(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
    AudioListener::SetPaused(true);
    AudioListener::SetPaused(false);
    EXPECT_TRUE(log.Lines("warning").empty());
    AudioClips::SetRoot("assets");
}

// A source outliving the audio system (a teardown order) must not touch the closed mixer.
TEST(WithoutAudioSystem, SourceOutlivesTheSystem) {
    LogCapture log;
    TempFolder folder;
    WriteWav(folder.path() / "Audio" / "beep.wav", 0.1);
    AudioClips::SetRoot(folder.path());
    AudioSource looping;
    AudioSource delayed;
    {
        AudioSystem audio;
        ASSERT_TRUE(audio.audible());
        looping.SetClipPath("Audio/beep");
        looping.SetLoop(true);
        looping.Play();
        delayed.SetClip(looping.clip());
        delayed.PlayDelayed(1.0f);
        ASSERT_TRUE(looping.isPlaying());
    }
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_FALSE(delayed.isPlaying());
    {
        AudioSystem reopened;
        EXPECT_FALSE(looping.isPlaying()) << "an old voice matched a channel of the new mixer";
        looping.Stop();
        looping.Play();  // the clip decoded for the old mixer still plays
        EXPECT_TRUE(looping.isPlaying());
    }
    AudioClips::SetRoot("assets");
}

}  // namespace
}  // namespace tw::test
