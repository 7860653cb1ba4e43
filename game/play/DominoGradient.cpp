/*
 * Reads the optional colour settings of dominoes from a template, checking gradient keys as they
 * come.
 */
#include "game/play/DominoGradient.h"

#include <utility>

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void ReadField(const PropertyReader& properties, std::string_view key, FadeGradient& gradient) {
    if (!properties.Has(key)) return;
    // Built aside and moved over at the end, so a read that throws midway leaves the old gradient
    // whole. An empty list does replace it, with no keys.
    FadeGradient read;
    for (const PropertyReader& element : properties.Elements(key)) {
        float time = 0.0f;
        Color color;
        if (!element.Has("time")) element.Fail("", "a gradient key needs a \"time\"");
        if (!element.Has("color")) element.Fail("", "a gradient key needs a \"color\"");
        element.Read("time", time);
        element.Read("color", color);
        if (time < 0.0f || time > 1.0f) element.Fail("time", "gradient times run from 0 to 1");
        // Equal times pass, so 0, 0.5, 0.5, 1 is accepted.
        if (!read.keys.empty() && time < read.keys.back().first) {
            element.Fail("time", "gradient keys must be in increasing time");
        }
        read.keys.emplace_back(time, color);
    }
    gradient = std::move(read);
}

void ReadField(const PropertyReader& properties, std::string_view key, OptionalColor& value) {
    if (!properties.Has(key)) return;
    properties.Read(key, value.color);
    // Reached only when the colour was read.
    value.given = true;
}

}  // namespace tw::game
