#include "game/play/DominoGradient.h"

#include "engine/resources/PropertyReader.h"

namespace tw::game {

void DominoGradient::Read(const PropertyReader& properties) {
    ReadColorGradient(properties, "Gradient", m_Gradient);
    m_HasStandingColor = properties.Has("StandingColor");
    properties.Read("StandingColor", m_StandingColor);
}

void ReadColorGradient(const PropertyReader& properties, std::string_view key, ColorGradient& gradient) {
    if (!properties.Has(key)) return;
    ColorGradient read;
    for (const PropertyReader& element : properties.Elements(key)) {
        float time = 0.0f;
        Color color;
        if (!element.Has("time")) element.Fail("", "a gradient key needs a \"time\"");
        if (!element.Has("color")) element.Fail("", "a gradient key needs a \"color\"");
        element.Read("time", time);
        element.Read("color", color);
        if (time < 0.0f || time > 1.0f) element.Fail("time", "gradient times run from 0 to 1");
        if (!read.keys.empty() && time < read.keys.back().first) {
            element.Fail("time", "gradient keys must be in increasing time");
        }
        read.keys.emplace_back(time, color);
    }
    gradient = std::move(read);
}

}  // namespace tw::game
