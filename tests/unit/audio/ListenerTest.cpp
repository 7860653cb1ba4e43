/*
 * Checks the listener's pause and volume, which are static settings over the whole mix and not
 * over one source. Sound is judged by the meter's peak and by the count of voices, where a paused
 * voice still counts. Delayed starts move only when the test calls Advance, while clips run out in
 * real time, so the tests use both Advance and Sleep.
 */
#include <chrono>

#include "engine/audio/AudioSource.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using Listener = AudioTest;

TEST_F(Listener, PauseSilencesEverythingAndResumesIt) {
    OutputMeter meter;
    AudioSource looping;
    looping.SetClip(Clip("beep"));
    looping.SetLoop(true);
    looping.Play();
    AudioSource pausedByItself;
    pausedByItself.SetClip(Clip("long"));
    pausedByItself.Play();
    pausedByItself.Pause();

    AudioListener::SetPaused(true);
    EXPECT_EQ(meter.MeasurePeak(), 0);
    EXPECT_TRUE(looping.isPlaying()) << "a listener pause is not the source's own";

    AudioSource startedDuringPause;
    startedDuringPause.SetClip(Clip("beep"));
    startedDuringPause.Play();
    AudioSource delayed;
    delayed.SetClip(Clip("beep"));
    delayed.PlayDelayed(0.1f);
    m_audio->Advance(1.0);
    EXPECT_EQ(meter.MeasurePeak(), 0) << "a sound started under the pause was heard";
    // Longer than the 0.1 s clip, so a voice that ran on silently would have ended by now.
    Sleep(150ms);
    EXPECT_TRUE(startedDuringPause.isPlaying()) << "it ran out while paused";
    // The three are the looping, the self-paused and the newly started source. The delayed one is
    // missing even though Advance covered ten times its delay.
    EXPECT_EQ(m_audio->playingVoiceCount(), 3) << "the delayed start did not wait";

    AudioListener::SetPaused(false);
    m_audio->Advance(0.1);
    EXPECT_EQ(m_audio->playingVoiceCount(), 4);
    EXPECT_GT(meter.MeasurePeak(), 0);
    EXPECT_FALSE(pausedByItself.isPlaying()) << "the listener resumed a source paused by itself";
    looping.Stop();
    // The two short clips run out, which leaves the self-paused source as the one voice.
    EXPECT_TRUE(WaitUntil([&] { return m_audio->playingVoiceCount() == 1; }));
}

TEST_F(Listener, SettingsHoldWithoutAnAudioSystem) {
    m_audio.reset();
    AudioListener::SetVolume(0.25f);
    // Going from 0.25 to a negative value shows that it is clamped to 0, not ignored.
    AudioListener::SetVolume(-1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(0.5f);

    m_audio = std::make_unique<AudioSystem>();
    ASSERT_TRUE(m_audio->audible());
    OutputMeter meter;
    AudioSource source;
    source.SetClip(Clip("beep"));
    source.SetLoop(true);
    source.Play();
    EXPECT_NEAR(meter.MeasurePeak(), 0.5 * kToneAmplitude, 0.02 * kToneAmplitude)
        << "a new audio system ignored the listener volume";
}

}  // namespace
}  // namespace tw::test
