/*
 * Supplies what the audio tests share: generated WAV clips, temporary folders, log and stderr
 * capture, environment changes, and a meter on the mixer's final output. The fixture writes its
 * clips into a temporary asset root and then opens the audio system. The meter's callback runs on
 * the audio thread and publishes peaks and a buffer count through atomics, while the test thread
 * waits on that count before it reads the peaks. The helpers that change global state put it back
 * when destroyed.
 */
#include "tests/unit/audio/AudioTestSupport.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tw::test {

namespace {

constexpr int kRate = 44100;
constexpr int kHalfPeriod = 50;  // samples: 441 Hz

// Lowest byte first, as WAV needs whatever the machine's own order is. 44100 is 0xAC44, so four
// bytes come out as 44 AC 00 00.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write " + file.string());
}

// The size after "RIFF" leaves out the first 8 bytes of the 44-byte header, hence 36 plus the
// data. For 0.1 s that is 4410 samples, 8820 data bytes and a size of 8856.
void WriteSamples(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);         // format chunk size
    PutLittleEndian(bytes, 1, 2);          // PCM
    PutLittleEndian(bytes, 1, 2);          // mono
    PutLittleEndian(bytes, kRate, 4);      // frames per second
    PutLittleEndian(bytes, kRate * 2, 4);  // bytes per second
    PutLittleEndian(bytes, 2, 2);          // bytes per frame
    PutLittleEndian(bytes, 16, 2);         // bits per sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    // Widening a negative sample fills the upper bits with ones; the mask keeps the 16 that belong
    // to it, so -1 is written as FF FF.
    for (int16_t sample : samples) PutLittleEndian(bytes, static_cast<uint32_t>(sample) & 0xFFFF, 2);
    WriteFile(file, bytes);
}

}  // namespace

// Writes a square wave: frames 0 to 49 at amplitude, 50 to 99 at -lowAmplitude, and so on.
// Different levels let a test tell the upper half from the lower. Adding 0.5 rounds the frame
// count, so a product just under 4410 does not lose a frame.
void WriteWav(const std::filesystem::path& file, double seconds, int amplitude, int lowAmplitude) {
    const auto frames = static_cast<size_t>(seconds * kRate + 0.5);
    std::vector<int16_t> samples(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        samples[frame] = static_cast<int16_t>((frame / kHalfPeriod) % 2 == 0 ? amplitude : -lowAmplitude);
    }
    WriteSamples(file, samples);
}

void WriteWav(const std::filesystem::path& file, double seconds, int amplitude) {
    WriteWav(file, seconds, amplitude, amplitude);
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-audio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

LogCapture::LogCapture() {
    Log::SetSink([this](std::string_view level, std::string_view message) {
        m_lines.emplace_back(std::string(level), std::string(message));
    });
}

LogCapture::~LogCapture() { Log::SetSink(nullptr); }

std::vector<std::string> LogCapture::Lines(std::string_view level) const {
    std::vector<std::string> lines;
    for (const auto& [lineLevel, message] : m_lines) {
        if (lineLevel == level) lines.push_back(message);
    }
    return lines;
}

// The mixer has a single post-mix hook, so only one meter can be in use at a time: a second would
// replace the first, and destroying either clears the hook.
OutputMeter::OutputMeter() { Mix_SetPostMix(&OutputMeter::Tap, this); }

OutputMeter::~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }

// Runs on the audio thread for each mixed buffer. It finds the extremes in local variables first
// and touches the shared atomics only at the end.
void OutputMeter::Tap(void* meter, uint8_t* stream, int length) {
    auto& self = *static_cast<OutputMeter*>(meter);
    // The audio system mixes in float; read on the 16-bit scale of the fixture clips.
    int highest = 0;
    int lowest = 0;
    // Steps one 4-byte float at a time over all channels together; an incomplete sample at the end
    // is skipped.
    for (int offset = 0; offset + 3 < length; offset += 4) {
        float sample = 0.0f;
        std::copy_n(stream + offset, 4, reinterpret_cast<uint8_t*>(&sample));
        // A sample of 0.5 becomes 16384, directly comparable with the amplitudes given to
        // WriteWav.
        const auto value = static_cast<int>(std::lround(sample * 32768.0f));
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    int previous = self.m_highest.load();
    // A failed exchange loads the current value into previous, so the loop ends either when this
    // peak is stored or when the stored one is already as high.
    while (highest > previous && !self.m_highest.compare_exchange_weak(previous, highest)) {
    }
    previous = self.m_lowest.load();
    while (lowest < previous && !self.m_lowest.compare_exchange_weak(previous, lowest)) {
    }
    // Counted last, so a thread that sees the new count also sees the peaks of that buffer.
    self.m_buffers.fetch_add(1);
}

bool OutputMeter::WaitForBuffers(uint64_t count) {
    return WaitUntil([&] { return m_buffers.load() >= count; });
}

// The buffer count is left running, since waiters compare against it.
void OutputMeter::Restart() {
    m_highest = 0;
    m_lowest = 0;
}

OutputMeter::Extremes OutputMeter::Collect(int buffers) {
    // On timeout the signs are the wrong way round, a pair real output cannot give: Tap starts
    // both extremes at 0, so highest is never below it and lowest never above.
    if (!WaitForBuffers(m_buffers.load() + static_cast<uint64_t>(buffers))) return {-1, 1};
    return {m_highest.load(), m_lowest.load()};
}

int OutputMeter::MeasurePeak() {
    // A buffer being mixed now may have started before the caller's last change;
    // once one more has completed, every later buffer started after it.
    if (!WaitForBuffers(m_buffers.load() + 1)) return -1;
    Restart();
    return Collect(3).peak();
}

// No value means the variable is removed for the life of the object, which is different from
// setting it to an empty string.
ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value) : m_name(std::move(name)) {
    if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
    if (value) {
        setenv(m_name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    if (m_previous) {
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

StderrCapture::StderrCapture() {
    // Text still buffered from before must go to the old stderr, not into the capture.
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    const int file = open((m_folder.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // From here descriptor 2 refers to the file itself, so the first descriptor can be closed.
    dup2(file, STDERR_FILENO);
    close(file);
}

StderrCapture::~StderrCapture() { Finish(); }

// Restores stderr and returns what was written meanwhile. It may be called by a test and again by
// the destructor: m_saved at -1 marks the work as done, and later calls return an empty string.
std::string StderrCapture::Finish() {
    if (m_saved < 0) return {};
    // Flushed before the switch back, or the last buffered text would reach the real stderr and be
    // absent from the result.
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
    std::ifstream in(m_folder.path() / "stderr", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The condition is tested before the deadline, so one that already holds returns true without
// sleeping. The steady clock keeps the timeout right when the system time is changed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Sleep(std::chrono::milliseconds(2));
    }
    return true;
}

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// The two "both" clips differ in length, 0.1 s against 0.2 s, so a test can tell which extension
// was chosen. "outside.wav" lies beside the asset root, not under it.
AudioTest::AudioTest() : m_assets(m_folder.path() / "assets") {
    const std::filesystem::path audio = m_assets / "Audio" / "Test";
    WriteWav(audio / "beep.wav", 0.1);
    WriteWav(audio / "tone.wav", 0.25);
    WriteWav(audio / "long.wav", 1.0);
    WriteWav(audio / "both.wav", 0.1);
    // The mixer picks its decoder by content, so WAV data under an .ogg name tests
    // the lookup by extension, not OGG decoding.
    WriteWav(audio / "both.ogg", 0.2);
    WriteWav(audio / "only.ogg", 0.1);
    // A RIFF header whose format chunk breaks off.
    std::string corrupt = "RIFF";
    PutLittleEndian(corrupt, 24, 4);
    corrupt += "WAVEfmt ";
    // Announces 16 bytes of format data, of which only 2 follow.
    PutLittleEndian(corrupt, 16, 4);
    PutLittleEndian(corrupt, 1, 2);
    WriteFile(audio / "corrupt.wav", corrupt);
    WriteWav(m_folder.path() / "outside.wav", 0.1);
    AudioClips::SetRoot(m_assets);
}

// The audio system goes first, while its clips still exist; the listener and the clip root, shared
// by all tests, then return to their defaults.
AudioTest::~AudioTest() {
    m_audio.reset();
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPaused(false);
    AudioClips::SetRoot("assets");
}

void AudioTest::SetUp() {
    m_audio = std::make_unique<AudioSystem>();
    ASSERT_TRUE(m_audio->audible()) << "no dummy audio driver";
    // Messages logged while the system opened are dropped, so a test sees only those it causes.
    m_log.Clear();
}

}  // namespace tw::test
