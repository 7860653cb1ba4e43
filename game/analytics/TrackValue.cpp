/*
 * Turns floating-point values into event text once, at construction.
 */
#include "game/analytics/TrackValue.h"

#include <cstdio>

namespace tw::game {

namespace {

std::string General(double value, int significantDigits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
    return text;
}

}  // namespace

// The float widens to double, and 7 digits hide the widening noise: 0.1f gives "0.1".
TrackValue::TrackValue(float value) : m_text(General(value, 7)) {}

TrackValue::TrackValue(double value) : m_text(General(value, 15)) {}

}  // namespace tw::game
