#pragma once

namespace tw {

/// While alive, keeps the ALSA library (when the audio driver has loaded it) from
/// printing its own complaints to standard error. A machine without a sound card
/// makes ALSA print a dozen lines for a failure the audio module handles by itself.
class AlsaQuiet {
public:
    AlsaQuiet();
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;
    ~AlsaQuiet();

private:
    void* m_library = nullptr;
};

}  // namespace tw
