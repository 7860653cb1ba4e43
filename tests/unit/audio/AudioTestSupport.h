#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace tw::test {

/// Fixture clips: a 441 Hz square wave at the mixer's own rate, so the mixer passes
/// the samples through unchanged and the output's peak is the amplitude times the
/// volume.
inline constexpr int kToneAmplitude = 8000;
void WriteWav(const std::filesystem::path& file, double seconds, int amplitude = kToneAmplitude);
/// A lopsided square wave: `amplitude` above zero, `lowAmplitude` below.
void WriteWav(const std::filesystem::path& file, double seconds, int amplitude, int lowAmplitude);

/// A fresh folder under the system temp folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Collects log lines instead of printing them.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();
    std::vector<std::string> Lines(std::string_view level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

/// Reads what the mixer sends to the driver, on the 16-bit scale of the fixture
/// clips: full scale is 32768, and a float sum past it reads larger.
class OutputMeter {
public:
    OutputMeter();
    OutputMeter(const OutputMeter&) = delete;
    OutputMeter& operator=(const OutputMeter&) = delete;
    ~OutputMeter();
    /// The largest sample magnitude over a few buffers mixed wholly after this call.
    int MeasurePeak();

    /// The most positive and most negative samples collected.
    struct Extremes {
        int highest = 0;
        int lowest = 0;
        int peak() const { return std::max(highest, -lowest); }
    };
    /// Collects afresh from now on (a buffer being mixed meanwhile counts too).
    void Restart();
    /// Waits for `buffers` more buffers, then gives what was collected since Restart;
    /// a negative peak when the mixer stalled.
    Extremes Collect(int buffers);

private:
    static void Tap(void* meter, uint8_t* stream, int length);
    bool WaitForBuffers(uint64_t count);
    std::atomic<int> m_highest{0};
    std::atomic<int> m_lowest{0};
    std::atomic<uint64_t> m_buffers{0};
};

/// Sets (or, with nullopt, removes) an environment variable for its lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, std::optional<std::string> value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

/// Catches what anything in the process writes to file descriptor 2.
class StderrCapture {
public:
    StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture();
    /// Stops catching and gives what was written.
    std::string Finish();

private:
    TempFolder m_folder;
    int m_saved = -1;
};

/// Polls `condition` until it holds or `timeout` has passed; true if it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(2));
void Sleep(std::chrono::milliseconds duration);

/// An open audio system (the dummy driver in tests) over a temp assets folder with:
///   Audio/Test/beep.wav      0.1 s
///   Audio/Test/tone.wav      0.25 s
///   Audio/Test/long.wav      1 s
///   Audio/Test/both.wav      0.1 s, next to both.ogg of 0.2 s
///   Audio/Test/only.ogg      0.1 s
///   Audio/Test/corrupt.wav   not audio
/// and outside.wav next to (not inside) the assets folder.
class AudioTest : public ::testing::Test {
protected:
    AudioTest();
    ~AudioTest() override;
    void SetUp() override;

    std::shared_ptr<AudioClip> Clip(std::string_view name) {
        return AudioClips::Load("Audio/Test/" + std::string(name));
    }
    std::vector<std::string> Warnings() const { return m_log.Lines("warning"); }

    LogCapture m_log;
    TempFolder m_folder;
    std::filesystem::path m_assets;
    std::unique_ptr<AudioSystem> m_audio;
};

}  // namespace tw::test
