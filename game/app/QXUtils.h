#pragma once
#include <optional>
#include <string>

namespace tw::game {

/// The bridge to the platform's native services.
class QXUtils {
public:
    /// A stable identifier of this installation: 32 lowercase hexadecimal characters,
    /// made once and kept in the file "device-id" beside the saved preferences. When
    /// the preferences live in memory only, the identifier lasts for the run.
    static std::string GetDeviceUID();
    /// Passes the advertising consent on to the adverts service.
    static void setGDPRAdsConsent(bool consent);
    /// The last consent passed on, if any.
    static std::optional<bool> GDPRAdsConsent();

    /// Forgets the consent and the identifier held in memory (not the file).
    static void ResetForTests();
};

}  // namespace tw::game
