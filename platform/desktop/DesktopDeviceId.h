#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tw::platform {

/// A stable identifier of this installation: 32 lowercase hexadecimal characters,
/// made once and kept in the file "device-id" beside the saved preferences. When the
/// preferences live in memory only, the identifier lasts as long as this object.
class DesktopDeviceId {
public:
    /// Read (or made) at the first call, and again once the preferences live in
    /// another folder.
    std::string Get();

private:
    struct Held {
        std::filesystem::path folder;  // empty: not kept on disk
        std::string id;
    };
    std::optional<Held> m_held;
};

}  // namespace tw::platform
