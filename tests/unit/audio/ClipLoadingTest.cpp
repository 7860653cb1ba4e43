/*
 * Checks how a resource path turns into a clip: which file it resolves to, when the same object is
 * handed back, and what a failed load leaves in the log. Loading goes through static calls, so the
 * root folder and the cache outlive a single call and are themselves under test. The warnings
 * gathered by the fixture are judged beside the returned pointer.
 */
#include <SDL_mixer.h>

#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

using ClipLoading = AudioTest;

TEST_F(ClipLoading, FindsClipByResourcePathAndCachesIt) {
    const auto clip = AudioClips::Load("Audio/Test/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "Audio/Test/beep");
    EXPECT_NEAR(clip->length(), 0.1f, 0.001f);
    EXPECT_EQ(AudioClips::Load("Audio/Test/beep"), clip);
    // Getting the same pointer for "./beep" means the lookup sees through the spelling of a path
    // instead of comparing raw text.
    EXPECT_EQ(AudioClips::Load("Audio/Test/./beep"), clip);

    const auto named = AudioClips::Load("Audio/Test/beep.wav");
    ASSERT_NE(named, nullptr);
    EXPECT_NEAR(named->length(), 0.1f, 0.001f);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ClipLoading, PrefersWavAndFallsBackToOgg) {
    // The two files differ only in length, so the length tells which was taken: 0.2 s from the
    // .ogg would miss 0.1 by far more than the 0.001 tolerance.
    const auto both = AudioClips::Load("Audio/Test/both");
    ASSERT_NE(both, nullptr);
    EXPECT_NEAR(both->length(), 0.1f, 0.001f) << "the .ogg of 0.2 s was taken";
    EXPECT_NE(AudioClips::Load("Audio/Test/only"), nullptr);
    EXPECT_NE(AudioClips::Load("Audio/Test/both.ogg"), nullptr);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ClipLoading, MixerDecodesOgg) {
    // Without asking for it at start-up the mixer quietly refuses every OGG clip.
    EXPECT_TRUE(Mix_HasChunkDecoder("OGG"));
}

TEST_F(ClipLoading, BadPathGivesNullAndOneWarningNamingIt) {
    struct Case {
        const char* path;
        const char* says;
    };
    // A path is judged by where it ends up. "Audio/../../elsewhere/outside" enters Audio, returns
    // to the assets folder, then climbs one level above it, so it counts as outside although it
    // starts inside.
    const Case cases[] = {
        {"Audio/Test/missing", "not found"},
        {"Audio/Test/missing.ogg", "not found"},
        {"Audio/Test/corrupt", "could not be read"},
        {"../outside", "outside the assets"},
        {"Audio/../../elsewhere/outside", "outside the assets"},
        {"/etc/hostname", "outside the assets"},
        {"", "not found"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        // Clearing for each path makes the count of one belong to this path alone. The second load
        // below must then leave it at one.
        m_log.Clear();
        EXPECT_EQ(AudioClips::Load(each.path), nullptr);
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("'").append(each.path).append("'")), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(each.says), std::string::npos) << warnings[0];

        EXPECT_EQ(AudioClips::Load(each.path), nullptr);
        EXPECT_EQ(Warnings().size(), 1u) << "a failure is reported once";
    }
}

TEST_F(ClipLoading, NewRootForgetsTheCache) {
    const auto first = AudioClips::Load("Audio/Test/beep");
    ASSERT_NE(first, nullptr);
    // This plants a failure for a path that exists only under the second root, so the later load
    // shows that failures are forgotten along with clips.
    EXPECT_EQ(AudioClips::Load("Audio/Test/later"), nullptr);

    TempFolder other;
    WriteWav(other.path() / "Audio" / "Test" / "beep.wav", 0.2);
    WriteWav(other.path() / "Audio" / "Test" / "later.wav", 0.1);
    AudioClips::SetRoot(other.path());
    const auto second = AudioClips::Load("Audio/Test/beep");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->length(), 0.2f, 0.001f);
    EXPECT_NE(AudioClips::Load("Audio/Test/later"), nullptr) << "an earlier failure was kept";
    EXPECT_NEAR(first->length(), 0.1f, 0.001f) << "a clip in use stays valid";
    // The root is static and the other folder is deleted when the test ends, so the root must not
    // stay pointed at it.
    AudioClips::SetRoot(m_assets);
}

}  // namespace
}  // namespace tw::test
