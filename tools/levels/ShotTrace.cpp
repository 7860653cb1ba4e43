#include "tools/levels/ShotTrace.h"

namespace tw::levels {

double ShotTrace::TimeToTilt(size_t domino, float degrees) const {
    float before = 0.0f;
    for (size_t step = 0; step < dominoes.size(); ++step) {
        if (domino >= dominoes[step].size()) return -1.0;
        const float tilt = dominoes[step][domino].tiltDegrees;
        if (tilt >= degrees) {
            // Sample `step` is taken `step + 1` steps after the release, when nothing tilted.
            const double part = tilt <= before ? 1.0 : (degrees - before) / (tilt - before);
            return (static_cast<double>(step) + part) * stepSeconds;
        }
        before = tilt;
    }
    return -1.0;
}

}  // namespace tw::levels
