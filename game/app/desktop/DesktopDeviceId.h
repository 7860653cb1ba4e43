#pragma once
#include <string>

namespace tw::game::desktop {

/// A stable identifier of this installation: 32 lowercase hexadecimal characters,
/// made once and kept in the file "device-id" beside the saved preferences. When the
/// preferences live in memory only, the identifier lasts for the run.
std::string DeviceId();

/// Forgets the identifier held in memory (not the file), so the next call reads the
/// file again.
void ForgetDeviceId();

}  // namespace tw::game::desktop
