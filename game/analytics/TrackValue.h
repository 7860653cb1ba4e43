#pragma once
#include <concepts>
#include <string>
#include <string_view>

namespace tw::game {

/// One parameter of a tracking event, kept as the text it is sent as: whole numbers
/// in decimal, single-precision values in the general format with up to 7
/// significant digits, double precision with up to 15, texts as they are.
class TrackValue {
public:
    template <std::integral Integer>
    TrackValue(Integer value) : m_text(std::to_string(value)) {}
    TrackValue(float value);
    TrackValue(double value);
    TrackValue(std::string text) : m_text(std::move(text)) {}
    TrackValue(std::string_view text) : m_text(text) {}
    TrackValue(const char* text) : m_text(text) {}

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace tw::game
