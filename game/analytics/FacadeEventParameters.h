#pragma once
#include <map>
#include <string>

namespace tw::game {

/// An event's parameters by name, as the analytics services take them.
using EventParameters = std::map<std::string, std::string, std::less<>>;

}  // namespace tw::game
