#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tw::soundgen {

/// Writes mono 16-bit PCM; throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace tw::soundgen
