#pragma once
#include <string>

namespace tw::platform {

/// A fresh identifier of 32 lowercase hexadecimal characters from the system's
/// entropy, never from the game's seedable generator: a seeded run must not give
/// every installation the same identifier.
std::string RandomDeviceId();

}  // namespace tw::platform
