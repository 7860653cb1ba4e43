#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace tw {

class PropertyReader;

/// A value that runs along a strip, from its value at the start to its value at the
/// end (a width, a colour).
template <class T>
struct StartEnd {
    T start;
    T end;
};

/// Read from the key for both ends ("width"), then from a key for each end, which
/// wins ("startWidth", "endWidth").
void ReadField(const PropertyReader& properties, std::string_view key, StartEnd<float>& value);
void ReadField(const PropertyReader& properties, std::string_view key, StartEnd<Color>& value);

}  // namespace tw
