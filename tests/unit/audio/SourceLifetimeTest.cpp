/*
 * Checks sources that live on game objects: how delays, destruction, deactivation and copying
 * affect their sound. The fixture joins the audio system to a runtime, and running frames is what
 * moves delayed starts forward. Frames pass a fixed time without sleeping, so a delay can elapse
 * at once while a clip already sounding still plays in real time. Voice counts can therefore be
 * checked right after the frames.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

constexpr double kFrame = 0.05;

/// An audio system joined to a runtime, with one object to hang sources on.
class SourceLifetime : public AudioTest {
protected:
    // The runtime is handed *m_audio, so the base fixture has to finish its own set-up first.
    void SetUp() override {
        AudioTest::SetUp();
        m_runtime = std::make_unique<Runtime>();
        m_runtime->AddSystem(*m_audio);
    }
    // The runtime goes first, while the audio system it was joined to is still there.
    void TearDown() override { m_runtime.reset(); }

    // The clip is set only after the component is added, so nothing starts by itself and each test
    // chooses how to start the sound.
    AudioSource& AddSource(std::string_view clip, bool loop = false) {
        auto& source = m_runtime->world().CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(Clip(clip));
        source.SetLoop(loop);
        return source;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) m_runtime->Frame(kFrame);
    }

    std::unique_ptr<Runtime> m_runtime;
};

// The delay follows real time, so a stopped game clock does not hold it.
class DelayedStart : public SourceLifetime, public ::testing::WithParamInterface<float> {};

TEST_P(DelayedStart, ReportsPlayingAtOnceAndStartsAfterTheDelay) {
    m_runtime->clock().SetTimeScale(GetParam());
    AudioSource& source = AddSource("beep");
    source.PlayDelayed(0.2f);
    EXPECT_TRUE(source.isPlaying());

    // Three frames make 0.15 s, short of the 0.2 s delay. Two more make 0.25 s, which passes it
    // with a frame to spare for rounding.
    RunFrames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(m_audio->playingVoiceCount(), 0) << "started early";

    RunFrames(2);
    EXPECT_EQ(m_audio->playingVoiceCount(), 1);
    EXPECT_TRUE(WaitUntil([&] { return !source.isPlaying(); }));
}

// At time scale 0 the game clock stands still, and the same frame counts must still start the
// sound.
INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedStart, ::testing::Values(1.0f, 0.0f));

TEST_F(SourceLifetime, DelayedStartCanBeCancelledOrRestarted) {
    AudioSource& source = AddSource("beep");
    source.PlayDelayed(0.1f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    RunFrames(4);
    EXPECT_EQ(m_audio->playingVoiceCount(), 0);

    source.PlayDelayed(0.1f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // These 0.2 s would use up the 0.1 s delay twice over if the pause did not hold it.
    RunFrames(4);
    EXPECT_EQ(m_audio->playingVoiceCount(), 0) << "a paused delay ran on";
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    RunFrames(3);
    EXPECT_EQ(m_audio->playingVoiceCount(), 1);

    // No frame runs before the count, so the start is immediate. It stays at 1 because a source's
    // main clip has a single voice, which a new start replaces.
    source.PlayDelayed(0.0f);  // no delay is a plain Play
    EXPECT_EQ(m_audio->playingVoiceCount(), 1);
}

TEST_F(SourceLifetime, DestroyedSourceStopsItsSound) {
    AudioSource& looping = AddSource("beep", true);
    looping.Play();
    looping.PlayOneShot(Clip("tone"));
    AudioSource& delayed = AddSource("beep");
    delayed.PlayDelayed(0.1f);
    // The loop and its one-shot are voices, while the delayed source has none until its delay is
    // over.
    ASSERT_EQ(m_audio->playingVoiceCount(), 2);

    m_runtime->world().Destroy(looping.gameObject());
    m_runtime->world().Destroy(delayed.gameObject());
    // The 0.2 s run past the delay of 0.1 s, so a start left pending by the destroyed source would
    // show up here.
    RunFrames(4);
    EXPECT_EQ(m_audio->playingVoiceCount(), 0);
}

TEST_F(SourceLifetime, DisabledSourceStops) {
    AudioSource& source = AddSource("beep", true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(m_audio->playingVoiceCount(), 0);
}

TEST_F(SourceLifetime, PlayOnAwakeStartsCopiesOfATemplate) {
    Template speaker("Speaker");
    auto& original = speaker.root().AddComponent<AudioSource>();
    original.SetClip(Clip("beep"));
    original.SetLoop(true);
    EXPECT_FALSE(original.isPlaying()) << "a template's source played";

    GameObject& first = m_runtime->world().Instantiate(speaker.root());
    // Changed between the two copies: the first has already started, and the second takes the
    // setting as it is now.
    original.SetPlayOnAwake(false);
    GameObject& second = m_runtime->world().Instantiate(speaker.root());
    EXPECT_TRUE(first.GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(second.GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(m_audio->playingVoiceCount(), 1);
}

TEST_F(SourceLifetime, CopyOfAPlayingSourceHasItsOwnSound) {
    AudioSource& original = AddSource("beep", true);
    // With play-on-awake off, a copy that sounded could only have taken over the original's
    // playing state.
    original.SetPlayOnAwake(false);
    original.Play();
    GameObject& copy = m_runtime->world().Instantiate(original.gameObject());
    auto& copied = *copy.GetComponent<AudioSource>();
    EXPECT_FALSE(copied.isPlaying());
    EXPECT_TRUE(copied.loop());
    EXPECT_EQ(copied.clip(), original.clip());

    // Stopping and destroying the copy are both tried, since either would silence the original if
    // the two shared a voice.
    copied.Stop();
    m_runtime->world().Destroy(copy);
    RunFrames(1);
    EXPECT_TRUE(original.isPlaying()) << "the copy stopped the original's sound";
}

}  // namespace
}  // namespace tw::test
