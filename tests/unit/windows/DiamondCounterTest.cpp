/*
 * Checks how the on-screen counter follows a change of the total: how long it counts, when
 * diamonds fly and when the sound plays. The fixture writes a small clip, starts audio and a
 * screen canvas, and sets the total to 100, from which the expected numbers follow. Tests that
 * change the total make the counter first, then call GameData::SetCoin and step frames at 60 to
 * the second. Count does the change and the stepping together and keeps a record that can be
 * looked up by frame.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WindowsTestScene.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/sound/Common.h"
#include "game/sound/QXSound2D.h"
#include "game/ui/CoinAnimation.h"
#include "game/ui/PlayerInfoItem.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game::test {
namespace {

/// A short mono 16-bit square tone, enough for a clip to play.
std::string ToneWav() {
    constexpr uint32_t kRate = 22050;
    // A tenth of a second: 2205 frames of two bytes, so 4410 bytes of sound data.
    constexpr uint32_t kFrames = kRate / 10;
    std::string bytes = "RIFF";
    // WAV numbers are little-endian, so the lowest byte goes first.
    const auto put = [&bytes](uint32_t value, int count) {
        for (int index = 0; index < count; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    };
    // The RIFF size leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    put(36 + kFrames * 2, 4);
    bytes += "WAVEfmt ";
    // The order is fixed by the format: chunk size, PCM, one channel, frame rate, bytes a second,
    // bytes a frame, bits a sample.
    for (const auto& [value, count] :
         std::vector<std::pair<uint32_t, int>>{{16, 4}, {1, 2}, {1, 2}, {kRate, 4}, {kRate * 2, 4}, {2, 2}, {16, 2}}) {
        put(value, count);
    }
    bytes += "data";
    put(kFrames * 2, 4);
    // The level flips every 40 frames between -8000 (0xE0C0 as a signed 16-bit value) and 8000.
    for (uint32_t frame = 0; frame < kFrames; ++frame) put((frame / 40) % 2 ? 0x1F40 : 0xE0C0, 2);
    return bytes;
}

/// One frame of a count: the number shown and the diamonds that set off in it.
struct CountFrame {
    int shown = 0;
    std::vector<Vector2> launched;  ///< where each new diamond first stood, in the root's space
};

/// A counter on a screen canvas, with the sound manager playing a coins clip.
class DiamondCounter : public WindowsTestScene {
protected:
    // The clip is on disk and both roots point at it before the audio system and the sound
    // component are made.
    DiamondCounter() : m_sounds("tw-counter-sounds") {
        m_sounds.Write("Audio/coins.wav", ToneWav());
        Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR, m_sounds.path()});
        AudioClips::SetFallbackRoots({m_sounds.folder()});
        m_audio = std::make_unique<AudioSystem>();
        m_app = &runtime.world().CreateObject("QXApplication");
        m_app->AddComponent<QXSound2D>();
        m_screen = &runtime.world().CreateObject("Screen");
        m_screen->AddComponent<RectTransform>();
        m_screen->AddComponent<Canvas>();
        GameData::SetCoin(100, std::nullopt, false);
        Frames(1);
    }
    ~DiamondCounter() override {
        // The objects go here, in the body, while the audio system and the sound folder still
        // exist; members are destroyed only afterwards.
        runtime.world().DestroyImmediate(*m_screen);
        runtime.world().DestroyImmediate(*m_app);
        AudioClips::SetFallbackRoots({});
    }

    PlayerInfoItem& Counter() {
        // Made on first use and then reused. A counter made only after a change would miss the
        // count, so tests call this before they change the total.
        if (!m_counter) {
            m_counter = UIManager::CreatPlayerInfoItem(m_screen->transform());
            EXPECT_NE(m_counter, nullptr);
            m_counter->Init();
        }
        return *m_counter;
    }
    int Shown() { return Counter().ShownNumber(); }
    GameObject& DiamondRoot() { return *Counter().Root_CoinAnime.Get(); }
    /// A point of the screen canvas in the diamonds' parent's space.
    Vector2 InRoot(Vector2 canvasPoint) {
        // localToCanvas leads from the root's space to the canvas, so the inverse is needed here.
        return *DiamondRoot().GetComponent<RectTransform>()->localToCanvas().Unapply(canvasPoint);
    }
    bool CoinsSounding() const { return Common::IsPlaySoundEffect("Common:coins"); }

    /// Changes the total by `change` (from `startPos` when given) and records the count
    /// frame by frame: index 0 is the state right after the change, then one per frame.
    std::vector<CountFrame> Count(int change, std::optional<Vector3> startPos, int frames) {
        std::vector<CountFrame> record;
        std::map<const GameObject*, bool> seen;
        const auto note = [&] {
            CountFrame now{Shown(), {}};
            for (Transform* child : DiamondRoot().transform().children()) {
                // The emplace succeeds only for an object not met before, so a diamond is listed
                // in the frame it first appears and not again while it flies.
                if (seen.emplace(&child->gameObject(), true).second) {
                    now.launched.push_back(child->gameObject().GetComponent<RectTransform>()->anchoredPosition());
                }
            }
            record.push_back(now);
        };
        // The state is noted once before any frame runs, so the record holds frames + 1 entries
        // and index 60 is exactly one second after the change.
        GameData::SetCoin(change, startPos);
        note();
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            note();
        }
        return record;
    }

    // Declared before the audio system so that the folder outlives it: members are destroyed in
    // reverse order.
    tw::test::TemporaryFolder m_sounds;
    std::unique_ptr<AudioSystem> m_audio;
    GameObject* m_app = nullptr;
    GameObject* m_screen = nullptr;
    PlayerInfoItem* m_counter = nullptr;
};

TEST_F(DiamondCounter, InitShowsTheTotalWithAnUnusableButtonAndNoPlusSign) {
    PlayerInfoItem& counter = Counter();
    EXPECT_EQ(counter.Label_Coin->text(), "100");
    EXPECT_FALSE(counter.Btn_Coin->IsUsable());
    EXPECT_FALSE(counter.Im_Add->gameObject().activeSelf());
}

TEST_F(DiamondCounter, ARewardCountsUpOverASecondWhileDiamondsFlyToTheIcon) {
    PlayerInfoItem& counter = Counter();
    const Vector2 start{300.0f, 400.0f};
    // Four frames more than the second of counting, to see that nothing moves on past the total.
    const std::vector<CountFrame> count = Count(150, Vector3{start, 0.0f}, 64);
    EXPECT_TRUE(CoinsSounding());

    EXPECT_EQ(count[0].shown, 100);
    // 100 + 150 * 30 / 60 = 175.
    EXPECT_EQ(count[30].shown, 175) << "halfway through the second";
    EXPECT_LT(count[59].shown, 250);
    EXPECT_EQ(count[60].shown, 250);
    for (size_t frame = 1; frame < count.size(); ++frame) EXPECT_GE(count[frame].shown, count[frame - 1].shown);

    // A diamond every 0.1 s of fixed steps while more than its 0.5 s flight remains.
    std::vector<int> launchFrames;
    // Launch points are recorded in the root's space, so the start has to be converted before
    // distances mean anything.
    const Vector2 startInRoot = InRoot(start);
    for (size_t frame = 0; frame < count.size(); ++frame) {
        for (const Vector2& at : count[frame].launched) {
            launchFrames.push_back(static_cast<int>(frame));
            EXPECT_LE(glm::length(at - startInRoot), 100.0f + 1e-3f) << "scattered round the start";
        }
    }
    // 0.1 s is 6 frames. At frame 24 there are still 0.6 s left, but at frame 30 exactly 0.5 s,
    // which is not more than the flight, so no sixth diamond leaves.
    EXPECT_EQ(launchFrames, (std::vector<int>{0, 6, 12, 18, 24}));
    EXPECT_EQ(DiamondRoot().transform().childCount(), 0u) << "every diamond has landed and gone";
    (void)counter;
}

TEST_F(DiamondCounter, ADiamondGlidesFromItsScatteredStartOntoTheIcon) {
    PlayerInfoItem& counter = Counter();
    GameData::SetCoin(10, Vector3{200.0f, 300.0f, 0.0f});
    // The first diamond is there as soon as the total changes, before any frame has run.
    ASSERT_EQ(DiamondRoot().transform().childCount(), 1u);
    GameObject& diamond = DiamondRoot().transform().children()[0]->gameObject();
    // The handle turns false when the object is destroyed, whereas the plain references must not
    // be used after that.
    const Handle<GameObject> alive(&diamond);
    auto& rect = *diamond.GetComponent<RectTransform>();
    const Vector2 first = rect.anchoredPosition();
    const RectTransform& icon = *counter.Im_Coin->gameObject().GetComponent<RectTransform>();
    // The icon's origin goes up to the canvas and from there down into the root's space, where the
    // diamond's position is measured.
    const Vector2 iconInRoot = InRoot(icon.localToCanvas().Apply(Vector2{0.0f}));
    Frames(15);
    EXPECT_LT(glm::length(rect.anchoredPosition() - (first + iconInRoot) * 0.5f), 1.0f) << "halfway at 0.25 s";
    // 29 of the flight's 30 frames are done; at an even pace 1/30 of the way is left, inside the
    // 1/20 allowed.
    Frames(14);
    EXPECT_LT(glm::length(rect.anchoredPosition() - iconInRoot), glm::length(first - iconInRoot) / 20.0f);
    Frames(2);
    EXPECT_FALSE(alive) << "gone once it has landed";
}

TEST_F(DiamondCounter, APurchaseCountsDownWithTheSoundAndNoDiamonds) {
    Counter();
    // A start position is passed on purpose: a falling total must launch nothing even then.
    const std::vector<CountFrame> count = Count(-40, Vector3{300.0f, 400.0f, 0.0f}, 61);
    EXPECT_TRUE(CoinsSounding());
    EXPECT_NEAR(count[30].shown, 80, 1) << "halfway down";
    EXPECT_EQ(count.back().shown, 60);
    for (size_t frame = 1; frame < count.size(); ++frame) {
        EXPECT_LE(count[frame].shown, count[frame - 1].shown);
        EXPECT_TRUE(count[frame].launched.empty());
    }
}

TEST_F(DiamondCounter, ASecondChangeCountsOnFromTheNumberOnScreen) {
    Counter();
    Count(150, std::nullopt, 30);
    ASSERT_EQ(Shown(), 175);
    // The new goal is 100 + 150 + 100 = 350, counted from the 175 on screen. Halfway is 262.5,
    // expected as 262.
    const std::vector<CountFrame> count = Count(100, std::nullopt, 60);
    EXPECT_EQ(count[0].shown, 175) << "no jump back to the old total";
    EXPECT_EQ(count[30].shown, 262) << "halfway from 175 to 350";
    EXPECT_LT(count[59].shown, 350) << "a whole second again";
    EXPECT_EQ(count[60].shown, 350);
}

TEST_F(DiamondCounter, AHiddenCounterShowsTheTotalAtOnceWithoutSound) {
    Counter();
    // Hidden only after the counter exists; no frame runs between the change and the checks, so
    // the number must jump within the call.
    m_screen->SetActive(false);
    GameData::SetCoin(150, Vector3{300.0f, 400.0f, 0.0f});
    EXPECT_EQ(Shown(), 250);
    EXPECT_FALSE(CoinsSounding());
    EXPECT_EQ(DiamondRoot().transform().childCount(), 0u);
}

TEST_F(DiamondCounter, ADestroyedCounterNoLongerListens) {
    Handle<GameObject> counter(&Counter().gameObject());
    tw::Destroy(*counter);
    // Destruction is not relied on until a frame has passed; the handle then confirms it before
    // the total changes.
    Frames(1);
    ASSERT_FALSE(counter);
    GameData::SetCoin(150, Vector3{300.0f, 400.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(CoinsSounding()) << "nobody counts";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DiamondCounter, CountersOnTwoScreensCountTogether) {
    PlayerInfoItem& first = Counter();
    // Made directly, because Counter() would hand back the first one again.
    PlayerInfoItem* second = UIManager::CreatPlayerInfoItem(m_screen->transform());
    ASSERT_NE(second, nullptr);
    second->Init();
    GameData::SetCoin(150);
    Frames(30);
    EXPECT_EQ(first.ShownNumber(), 175);
    EXPECT_EQ(second->ShownNumber(), 175);
}

}  // namespace
}  // namespace tw::game::test
