/*
 * Reads a recorded shot trace in two ways: it finds when a domino first reaches a given tilt, and
 * it writes the samples out as CSV. Both count time from the release and treat sample 0 as taken
 * one fixed step after it.
 */
#include "tools/levels/ShotTrace.h"

#include <cstdio>

namespace tw::levels {

double ShotTrace::TimeToTilt(size_t domino, float degrees) const {
    float before = 0.0f;
    for (size_t step = 0; step < dominoes.size(); ++step) {
        if (domino >= dominoes[step].size()) return -1.0;
        const float tilt = dominoes[step][domino].tiltDegrees;
        // With tilts 0, 10 and 30 and a target of 20, step 2 matches, part is (20 - 10) / (30 -
        // 10) = 0.5, and the answer is 2.5 steps. A target of 0 or less can match without any rise
        // in tilt; it then counts as a full step, which avoids dividing by zero.
        if (tilt >= degrees) {
            // Sample `step` is taken `step + 1` steps after the release, when nothing tilted.
            const double part = tilt <= before ? 1.0 : (degrees - before) / (tilt - before);
            return (static_cast<double>(step) + part) * stepSeconds;
        }
        before = tilt;
    }
    return -1.0;
}

std::string FormatTraceCsv(const ShotTrace& trace) {
    std::string csv = "step,seconds,piece,x,y,z,tilt,speed\n";
    char row[160];
    for (size_t step = 0; step < trace.dominoes.size(); ++step) {
        const double seconds = static_cast<double>(step + 1) * trace.stepSeconds;
        // The ball's samples sit in a separate vector, so its length is checked before indexing.
        if (step < trace.ball.size()) {
            const BallSample& ball = trace.ball[step];
            std::snprintf(row, sizeof row, "%zu,%.3f,ball,%.3f,%.3f,%.3f,,%.3f\n", step, seconds, ball.centre.x,
                          ball.centre.y, ball.centre.z, ball.speed);
            csv += row;
        }
        // Domino rows end in a comma to leave the speed column empty, as ball rows leave tilt
        // empty.
        for (size_t i = 0; i < trace.dominoes[step].size(); ++i) {
            const DominoSample& domino = trace.dominoes[step][i];
            std::snprintf(row, sizeof row, "%zu,%.3f,%zu,%.3f,%.3f,%.3f,%.1f,\n", step, seconds, i, domino.centre.x,
                          domino.centre.y, domino.centre.z, domino.tiltDegrees);
            csv += row;
        }
    }
    return csv;
}

}  // namespace tw::levels
