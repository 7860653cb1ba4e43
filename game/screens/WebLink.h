#pragma once
#include <string_view>

namespace tw::game {

/// Opens `address` in the system browser when it is a web address (http or https);
/// anything else is logged as a warning naming `owner` and opens nothing, since the
/// browser would open whatever it is given (a file, a script).
void OpenWebLink(std::string_view address, std::string_view owner);

}  // namespace tw::game
