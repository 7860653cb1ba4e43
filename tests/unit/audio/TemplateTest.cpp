/*
 * Checks that an AudioSource described in a JSON template loads with the right settings, and that
 * instantiating a template carries them to the copy. The fixture writes small template files into
 * the test's asset folder and points Resources at it. Each test then loads or builds a template
 * and reads the component on its root, or on a copy made in a Runtime's world. Resources is
 * reached through static calls, so the fixture unloads it and resets its root after each test.
 */
#include <fstream>

#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

class AudioTemplates : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Registration comes before any test loads a template, since the JSON names components by
        // type string, such as "AudioSource".
        RegisterAudioComponents();
        Resources::SetRoot(m_assets.string());
        WriteTemplate("Speaker", R"({"components": [
            {"type": "AudioSource", "clip": "Audio/Test/beep", "loop": true, "volume": 0.5, "mute": true,
             "playOnAwake": false},
            {"type": "AudioListener"}]})");
        WriteTemplate("Jingle", R"({"components": [{"type": "AudioSource", "clip": "Audio/Test/long"}]})");
        WriteTemplate("Broken", R"({"components": [{"type": "AudioSource", "clip": "Audio/Test/missing"}]})");
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoot("assets");
    }
    void WriteTemplate(std::string_view name, std::string_view json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a LoadTemplate right after it reads the whole file.
        std::ofstream(m_assets / (std::string(name) + ".json")) << json;
    }
};

TEST_F(AudioTemplates, ReadsEverySetting) {
    const Template* speaker = Resources::LoadTemplate("Speaker");
    ASSERT_NE(speaker, nullptr);
    const auto* source = speaker->root().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->path(), "Audio/Test/beep");
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_NE(speaker->root().GetComponent<AudioListener>(), nullptr);

    // Jingle names only a clip, so the values read here are the defaults of the fields its JSON
    // leaves out.
    const Template* jingle = Resources::LoadTemplate("Jingle");
    ASSERT_NE(jingle, nullptr);
    const auto* defaults = jingle->root().GetComponent<AudioSource>();
    EXPECT_FALSE(defaults->loop());
    EXPECT_EQ(defaults->volume(), 1.0f);
    EXPECT_FALSE(defaults->mute());
    EXPECT_TRUE(defaults->playOnAwake());
}

TEST_F(AudioTemplates, MissingClipIsLoggedAndTheTemplateStillLoads) {
    const Template* broken = Resources::LoadTemplate("Broken");
    ASSERT_NE(broken, nullptr);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Audio/Test/missing"), std::string::npos);

    Runtime runtime;
    // Broken leaves playOnAwake at its default of true, so the copy would start at once if it had
    // a clip. It stays silent, and the count of one warning shows that instantiating does not
    // report the clip a second time.
    GameObject& copy = runtime.world().Instantiate(broken->root());
    EXPECT_FALSE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(AudioTemplates, TemplateLoadedBeforeAudioOpensPlaysLater) {
    // The template is loaded while no AudioSystem exists, and a new one is made before the copy.
    // Playing therefore depends on audio being there at instantiation, not at load.
    m_audio.reset();
    const Template* jingle = Resources::LoadTemplate("Jingle");
    ASSERT_NE(jingle, nullptr);
    m_audio = std::make_unique<AudioSystem>();

    Runtime runtime;
    GameObject& copy = runtime.world().Instantiate(jingle->root());
    EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioTemplates, ACopyKeepsEverySettingAndTheClipCodeGave) {
    Template speaker("Speaker");
    auto& original = speaker.root().AddComponent<AudioSource>();
    original.SetClip(Clip("tone"));
    original.SetLoop(true);
    original.SetVolume(0.4f);
    original.SetMute(true);
    original.SetPlayOnAwake(false);

    Runtime runtime;
    const auto* copy = runtime.world().Instantiate(speaker.root()).GetComponent<AudioSource>();
    // This compares pointers, so a second clip loaded from the same path would fail even with
    // equal contents.
    EXPECT_EQ(copy->clip(), original.clip()) << "the clip code gave is kept, not loaded again";
    EXPECT_EQ(copy->clipPath(), "Audio/Test/tone");
    EXPECT_TRUE(copy->loop());
    // 0.4 has no exact binary form, hence the tolerant comparison; the 0.5 in Speaker is exact and
    // can use EXPECT_EQ.
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_TRUE(copy->mute());
    EXPECT_FALSE(copy->playOnAwake());
}

TEST_F(AudioTemplates, ATemplatesVolumeIsClampedLikeSetVolume) {
    WriteTemplate("Loud", R"({"components": [{"type": "AudioSource", "volume": 3, "playOnAwake": false}]})");
    const Template* loud = Resources::LoadTemplate("Loud");
    ASSERT_NE(loud, nullptr);
    // The 3 in the JSON is cut to the upper limit, 1.
    EXPECT_FLOAT_EQ(loud->root().GetComponent<AudioSource>()->volume(), 1.0f);
}

}  // namespace
}  // namespace tw::test
