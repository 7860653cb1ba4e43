#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tw::platform {

/// The computer's facts, each read from the system at its first use and then kept.
class DesktopDeviceInfo {
public:
    /// The make and model from the firmware tables when they are readable and say
    /// something ("LENOVO 20XW0055GE"), else "PC" and the processor architecture.
    const std::string& DeviceModel();
    /// The system's own name for itself ("Debian GNU/Linux 12 (bookworm)"), else the
    /// kernel's name and release.
    const std::string& OperatingSystemName();

private:
    std::optional<std::string> m_model;
    std::optional<std::string> m_operatingSystem;
};

/// The name an os-release text gives: PRETTY_NAME, else NAME and VERSION; empty
/// when it gives neither.
std::string OsReleaseName(std::string_view osRelease);

}  // namespace tw::platform
