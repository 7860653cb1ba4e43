/*
 * Checks what a source does with real clips on a running mixer: playing, looping, pausing,
 * layering one-shots and scaling volume. Each test compares what the source reports with what the
 * system counts as voices, and several also measure the output, since a source could report one
 * thing and sound another. Clips run in real time, so their ends are awaited by polling with a
 * timeout and not assumed after a fixed sleep.
 */
#include <chrono>

#include "engine/audio/AudioSource.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using Playback = AudioTest;

TEST_F(Playback, ShortClipPlaysThenEnds) {
    AudioSource source;
    source.SetClip(Clip("beep"));
    const auto started = std::chrono::steady_clock::now();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(m_audio->playingVoiceCount(), 1);

    ASSERT_TRUE(WaitUntil([&] { return !source.isPlaying(); })) << "a 0.1 s clip never ended";
    // Only half of the 0.1 s is demanded, because the mixer works buffer by buffer and the end
    // does not fall exactly on the clip's length.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms) << "ended long before its length";
    EXPECT_EQ(m_audio->playingVoiceCount(), 0);

    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "a finished source plays again";
}

TEST_F(Playback, LoopingClipKeepsPlayingUntilStopped) {
    OutputMeter meter;
    AudioSource source;
    source.SetClip(Clip("beep"));
    source.SetLoop(true);
    source.Play();
    // Three and a half times the clip's length, so the clip must have wrapped around to be still
    // playing.
    Sleep(350ms);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(meter.MeasurePeak(), 0);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The meter counts only buffers mixed wholly after the call, so sound from before Stop cannot
    // spoil the zero.
    EXPECT_EQ(meter.MeasurePeak(), 0);
}

TEST_F(Playback, PausedSourceHoldsItsPlaceAndReportsNotPlaying) {
    OutputMeter meter;
    AudioSource source;
    source.SetClip(Clip("tone"));
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(meter.MeasurePeak(), 0);

    Sleep(350ms);  // longer than the clip: a paused clip must not run out
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(meter.MeasurePeak(), 0);
    EXPECT_TRUE(WaitUntil([&] { return !source.isPlaying(); }));

    source.Pause();  // pausing a stopped source changes nothing
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Playback, OneShotLeavesTheMainClipPlaying) {
    AudioSource source;
    source.SetClip(Clip("tone"));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip("beep"), 0.5f);
    source.PlayOneShot(Clip("beep"));
    // One voice for the looping main clip and one for each one-shot. The one-shots last 0.1 s, so
    // the wait below ends with the loop alone.
    EXPECT_EQ(m_audio->playingVoiceCount(), 3);

    ASSERT_TRUE(WaitUntil([&] { return m_audio->playingVoiceCount() == 1; }));
    EXPECT_TRUE(source.isPlaying()) << "the one-shots cut the main clip";

    // A fresh one-shot is needed here, since the earlier two have ended and Stop would have only
    // the main clip to silence.
    source.PlayOneShot(Clip("beep"));
    source.Stop();
    EXPECT_EQ(m_audio->playingVoiceCount(), 0) << "Stop leaves one-shots playing";
}

TEST_F(Playback, OneShotAloneCountsAsPlaying) {
    AudioSource source;
    source.PlayOneShot(Clip("beep"));
    EXPECT_TRUE(source.isPlaying());
    // There is no main clip, so the change in isPlaying shows that Pause and UnPause reach
    // one-shots too.
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !source.isPlaying(); }));
}

TEST_F(Playback, ChannelsGrowWhenEveryOneIsBusy) {
    const int initial = m_audio->channelCount();
    AudioSource source;
    const int wanted = initial * 3;
    // With 8 channels to begin with, this starts 24 sounds. The 0.25 s clip keeps the first ones
    // sounding until the last is started, so none can hand its channel on.
    for (int i = 0; i < wanted; ++i) source.PlayOneShot(Clip("tone"));
    EXPECT_GE(m_audio->channelCount(), wanted);
    EXPECT_EQ(m_audio->playingVoiceCount(), wanted);
}

TEST_F(Playback, FinishedChannelsAreReused) {
    AudioSource source;
    const int initial = m_audio->channelCount();
    // Each round fills exactly the initial channels and waits for them to empty. A channel that
    // was not given back would force growth in the next round.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < initial; ++i) source.PlayOneShot(Clip("beep"));
        ASSERT_TRUE(WaitUntil([&] { return !source.isPlaying(); }));
    }
    EXPECT_EQ(m_audio->channelCount(), initial);
}

TEST_F(Playback, VolumeAndMuteScaleTheOutput) {
    struct Case {
        float volume;
        bool mute;
        float listenerVolume;
        float expected;  ///< share of the clip's amplitude
    };
    // The expected share is the clamped source volume times the listener volume, or zero when
    // muted: 0.5 times 0.5 gives 0.25, a peak of 2000. The margin is a fixed 160, so it also works
    // for the silent rows.
    const Case cases[] = {
        {1.0f, false, 1.0f, 1.0f},  {0.5f, false, 1.0f, 0.5f}, {1.0f, true, 1.0f, 0.0f},  {1.0f, false, 0.5f, 0.5f},
        {0.5f, false, 0.5f, 0.25f}, {1.0f, false, 0.0f, 0.0f}, {2.0f, false, 1.0f, 1.0f},  // clamped
    };
    OutputMeter meter;
    AudioSource source;
    source.SetClip(Clip("beep"));
    source.SetLoop(true);
    source.Play();
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << each.volume << " mute " << each.mute << " listener "
                                        << each.listenerVolume);
        // Changed while playing: each setting must reach a sound already under way.
        source.SetVolume(each.volume);
        source.SetMute(each.mute);
        AudioListener::SetVolume(each.listenerVolume);
        EXPECT_NEAR(meter.MeasurePeak(), each.expected * kToneAmplitude, 0.02 * kToneAmplitude);
    }
    // The last row asked for 2.0, so the getter must give the clamped value and not the one passed
    // in.
    EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(Playback, OneShotVolumeFollowsTheSource) {
    OutputMeter meter;
    AudioSource source;
    source.SetVolume(0.5f);
    // The mixer starts new sounds at a buffer's start, so these stay in step and add up.
    for (int i = 0; i < 3; ++i) source.PlayOneShot(Clip("long"), 0.5f);
    // Each one-shot plays at 0.5 times 0.5, so three give 6000. Raising the source to 1.0 gives
    // 12000, as each keeps its own 0.5. Both sums lie well below the output ceiling, so limiting
    // does not bend them.
    EXPECT_NEAR(meter.MeasurePeak(), 3 * 0.25 * kToneAmplitude, 0.02 * kToneAmplitude);
    source.SetVolume(1.0f);
    EXPECT_NEAR(meter.MeasurePeak(), 3 * 0.5 * kToneAmplitude, 0.02 * kToneAmplitude);
}

TEST_F(Playback, SourceWithoutClipStaysQuiet) {
    AudioSource source;
    source.SetClipPath("Audio/Test/missing");
    // The warning is already there before any Play, so setting the path is what tries the load.
    EXPECT_EQ(Warnings().size(), 1u);
    source.Play();
    source.PlayDelayed(0.1f);
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(m_audio->playingVoiceCount(), 0);
    EXPECT_EQ(Warnings().size(), 1u) << "the missing clip is reported once";
}

}  // namespace
}  // namespace tw::test
