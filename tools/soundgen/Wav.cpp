#include "tools/soundgen/Wav.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace tw::soundgen {

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    bytes.reserve(44 + dataBytes);
    Put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);                                     // format chunk size
    Put(bytes, 1, 2);                                      // PCM
    Put(bytes, 1, 2);                                      // mono
    Put(bytes, static_cast<uint32_t>(sampleRate), 4);      // frames per second
    Put(bytes, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    Put(bytes, 2, 2);                                      // bytes per frame
    Put(bytes, 16, 2);                                     // bits per sample
    bytes += "data";
    Put(bytes, dataBytes, 4);
    for (int16_t sample : samples) Put(bytes, static_cast<uint16_t>(sample), 2);

    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Written aside and renamed, so a build stopped halfway never leaves half a clip.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::filesystem::rename(partial, file);
}

}  // namespace tw::soundgen
