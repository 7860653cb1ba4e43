#pragma once
#include <memory>

namespace tw {

class PeakLimiter;

/// Gives the mix headroom: the mixer sums its voices in floating point, so a pile
/// of loud sounds goes past full scale instead of saturating, and this limiter,
/// the last step of the mix, brings the sum back under the ceiling before the
/// driver takes it. Sounds that stay below the limiter's knee pass unchanged.
/// Lives while the mixer is open; it does nothing for a mixer that is not in float.
class MasterLimiter {
public:
    MasterLimiter();
    MasterLimiter(const MasterLimiter&) = delete;
    MasterLimiter& operator=(const MasterLimiter&) = delete;
    ~MasterLimiter();

private:
    static void Apply(int channel, void* stream, int length, void* self);
    std::unique_ptr<PeakLimiter> m_limiter;
};

}  // namespace tw
