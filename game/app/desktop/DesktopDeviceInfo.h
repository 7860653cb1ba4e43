#pragma once
#include <string>
#include <string_view>

namespace tw::game::desktop {

/// The computer's make and model from the firmware tables when they are readable
/// and say something ("LENOVO 20XW0055GE"), else "PC" and the processor architecture.
/// Read once per process.
std::string DeviceModel();

/// The system's own name for itself ("Debian GNU/Linux 12 (bookworm)"), else the
/// kernel's name and release. Read once per process.
std::string OperatingSystemName();

/// The name an os-release text gives: PRETTY_NAME, else NAME and VERSION; empty
/// when it gives neither.
std::string OsReleaseName(std::string_view osRelease);

/// Forgets what was read, for tests.
void ForgetDeviceInfo();

}  // namespace tw::game::desktop
