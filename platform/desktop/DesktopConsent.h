#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AdvertTypes.h"

namespace tw::platform {

/// Whether the player is where adverts need their consent.
enum class ConsentRegion { Inside, Outside, Unknown };

/// "yes", "no" or "unknown", as the command line and the settings file spell them.
std::optional<ConsentRegion> ConsentRegionNamed(std::string_view name);

/// The desktop's consent answer. The file "consent.ini" in the data folder holds
/// `region=yes|no|unknown` and, once the game has passed one on, `consent=yes|no`;
/// the command line's region goes before the file's. Outside the region (and with no
/// file) the player counts as consenting; inside, only after passing consent on; an
/// unknown region leaves the answer unknown, and so does a file that cannot be read.
class DesktopConsent {
public:
    static constexpr std::string_view kFileName = "consent.ini";

    void SetRegionOverride(ConsentRegion region) { m_regionOverride = region; }

    /// `dataFolder` empty: no file, the region alone decides.
    ConsentStatus Status(const std::filesystem::path& dataFolder);
    /// Keeps the consent the game passed on beside the region.
    void RecordConsent(const std::filesystem::path& dataFolder, bool consent);

private:
    struct Settings {
        std::optional<ConsentRegion> region;
        std::optional<bool> consent;
    };
    /// Nothing when the file exists but cannot be read as settings.
    std::optional<Settings> Read(const std::filesystem::path& dataFolder);

    std::optional<ConsentRegion> m_regionOverride;
    std::string m_reportedCorruptFile;  // logged once for as long as it stays corrupt
};

}  // namespace tw::platform
