#include <chrono>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/PeakLimiter.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The output ceiling on the meter's 16-bit scale: 1 dB under full scale.
const int kCeiling = static_cast<int>(std::lround(32768.0 * std::pow(10.0, -1.0 / 20.0)));
// Buffers of about 23 ms: enough for a 0.5 s clip to build up and be heard at length.
constexpr int kBuffersHeard = 10;

class Headroom : public AudioTest {
protected:
    Headroom() {
        const std::filesystem::path audio = m_assets / "Audio" / "Test";
        WriteWav(audio / "loud.wav", 0.5, 24000);
        WriteWav(audio / "full.wav", 0.5, 32767);
        WriteWav(audio / "mid.wav", 0.5, 20000);
        WriteWav(audio / "quiet.wav", 0.5, kToneAmplitude);
        WriteWav(audio / "lopsided.wav", 0.5, 16000, 4000);
    }
};

struct Pile {
    const char* clip;
    int voices;
    std::chrono::milliseconds apart;  ///< between starts; 0 is all in one buffer
};

std::ostream& operator<<(std::ostream& out, const Pile& pile) {
    return out << pile.voices << " x " << pile.clip << ", " << pile.apart.count() << " ms apart";
}

// Each pile gets a fresh audio system: a limiter still letting go of the last pile
// would keep the next one down.
class PileOfVoices : public Headroom, public testing::WithParamInterface<Pile> {};

TEST_P(PileOfVoices, StaysUnderFullScale) {
    const Pile& pile = GetParam();
    OutputMeter meter;
    AudioSource source;
    meter.Restart();
    for (int i = 0; i < pile.voices; ++i) {
        source.PlayOneShot(Clip(pile.clip));
        if (pile.apart > 0ms) Sleep(pile.apart);
    }
    const int peak = meter.Collect(kBuffersHeard).peak();
    EXPECT_LE(peak, kCeiling) << "the sum went past the ceiling";
    // Limited to the ceiling, not pushed far below it.
    EXPECT_GE(peak, 0.95 * kCeiling);
}

INSTANTIATE_TEST_SUITE_P(Piles, PileOfVoices,
                         testing::Values(Pile{"loud", 2, 0ms}, Pile{"loud", 6, 0ms}, Pile{"full", 24, 0ms},
                                         Pile{"loud", 12, 7ms}, Pile{"quiet", 16, 3ms}));

TEST_F(Headroom, SingleVoiceKeepsItsLevel) {
    struct Case {
        const char* clip;
        int amplitude;
        double leastShare;  ///< of its amplitude
    };
    const Case cases[] = {
        {"quiet", kToneAmplitude, 0.99},
        {"mid", 20000, 0.99},
        {"loud", 24000, 0.99},
        // A clip at full scale is brought under the ceiling by a little more than a decibel.
        {"full", 32767, 0.85},
    };
    OutputMeter meter;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.clip);
        AudioSource source;
        source.SetClip(Clip(each.clip));
        source.SetLoop(true);
        source.Play();
        const int peak = meter.MeasurePeak();
        EXPECT_LE(peak, std::min(each.amplitude, kCeiling));
        EXPECT_GE(peak, each.leastShare * each.amplitude);
        source.Stop();
    }
}

TEST_F(Headroom, LimitedMixKeepsItsWaveform) {
    // Eight copies sum to four times full scale above zero and just under it below.
    // A gain keeps the 4:1 shape; a saturating sum or a clipper would flatten it.
    OutputMeter meter;
    AudioSource source;
    meter.Restart();
    for (int i = 0; i < 8; ++i) source.PlayOneShot(Clip("lopsided"));
    const OutputMeter::Extremes heard = meter.Collect(kBuffersHeard);
    ASSERT_GT(heard.peak(), 0);
    EXPECT_LE(heard.highest, kCeiling);
    EXPECT_NEAR(static_cast<double>(heard.highest) / -heard.lowest, 4.0, 0.2);
}

TEST_F(Headroom, GainComesBackAfterALoudBurst) {
    OutputMeter meter;
    AudioSource burst;
    for (int i = 0; i < 12; ++i) burst.PlayOneShot(Clip("full"));
    ASSERT_TRUE(WaitUntil([&] { return !burst.isPlaying(); }));
    Sleep(1s);

    AudioSource single;
    single.SetClip(Clip("quiet"));
    single.SetLoop(true);
    single.Play();
    EXPECT_NEAR(meter.MeasurePeak(), kToneAmplitude, 0.02 * kToneAmplitude) << "the burst left the mix turned down";
}

TEST(PeakLimiter, GainMovesInRampsNotSteps) {
    // A steady level that jumps far past the ceiling and back: the gain is the output
    // over the input it delays, and it must glide both ways, never jump.
    constexpr int kRate = 44100;
    PeakLimiter limiter(kRate, 1, PeakLimiter::Settings{});
    std::vector<float> input;
    input.insert(input.end(), 2000, 0.25f);
    input.insert(input.end(), 2000, 4.0f);
    input.insert(input.end(), 2 * kRate, 0.25f);
    std::vector<float> output = input;
    limiter.Process(output.data(), static_cast<int>(output.size()));

    const int latency = limiter.latencyFrames();
    const double window = latency + 1;
    double previousGain = 1.0;
    for (size_t index = static_cast<size_t>(latency); index < output.size(); ++index) {
        ASSERT_LE(std::abs(output[index]), limiter.ceiling() + 1e-6f) << "at frame " << index;
        const double gain = output[index] / input[index - static_cast<size_t>(latency)];
        ASSERT_LE(std::abs(gain - previousGain), 1.0 / window + 1e-4) << "a step at frame " << index;
        previousGain = gain;
    }
    EXPECT_NEAR(output.back(), 0.25f, 1e-4f) << "the quiet level is not back in full";
}

}  // namespace
}  // namespace tw::test
