/*
 * Builds a random hexadecimal identifier from the system's random device.
 */
#include "platform/RandomDeviceId.h"

#include <cstdint>
#include <random>

namespace tw::platform {

std::string RandomDeviceId() {
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int part = 0; part < 2; ++part) {
        // Two draws fill 64 bits, read lowest digit first: a value ending in 3a starts "a3".
        std::uint64_t bits = (std::uint64_t{device()} << 32) | device();
        for (int digit = 0; digit < 16; ++digit, bits >>= 4) id += kDigits[bits & 0xF];
    }
    return id;
}

}  // namespace tw::platform
