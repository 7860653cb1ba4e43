/*
 * Gathers facts about the machine and its graphics device and shapes them into two positional
 * parameter lists and one install request path. The lists take their values from small probes of
 * the system, each with a fallback, so an unreadable fact still fills its position. The request
 * path is built separately, with the device name and system version percent-escaped.
 */
#include "game/analytics/DeviceDescription.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/render/TextureFormatSupport.h"
#include "game/analytics/TextureFormatRuns.h"
#include "game/analytics/TrackingFacts.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

namespace {

// tzset has to run first, because it fills tzname from the current zone setting.
std::string TimeZoneStandardName() {
    tzset();
    return tzname[0] ? tzname[0] : "";
}

// Widening before the multiplication keeps the byte count from overflowing a 32-bit long: 2097152
// pages of 4096 bytes give 8192. A failed query gives 0.
long long SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<long long>(pages) * pageSize / (1024 * 1024);
}

std::string ProcessorType() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // Searching backwards from position 0 makes this a prefix test; the first matching line
        // with a colon supplies the answer.
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown";
}

}  // namespace

std::vector<TrackValue> InstallParameters() {
    return {QXUtils::GetDerurerOZStyleDeviceType(), QXUtils::GetDeviceOSFullname(), 0, TimeZoneStandardName()};
}

std::vector<TrackValue> DeviceInfoParameters() {
    const GraphicsDeviceSummary graphics = CurrentGraphicsDevice();
    std::vector<int> formats;
    for (const TextureFormat format : SupportedTextureFormats()) formats.push_back(static_cast<int>(format));
    // OpenGL does not tell its memory; 0 says unknown.
    return {
        QXUtils::GetDerurerOZStyleDeviceType(),
        QXUtils::GetDeviceOSFullname(),
        SystemMemoryMegabytes(),
        graphics.name.empty() ? "none" : graphics.name,
        0,
        graphics.api.empty() ? "none" : graphics.api,
        TextureFormatRuns(formats),
        std::to_string(graphics.maxTextureSize) + "|" + std::to_string(graphics.shaderLevel) + "|" + ProcessorType()};
}

std::string UrlEscaped(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        // Bytes above 127 must be unsigned here, or a negative char would be sign-extended and
        // print more than two hex digits.
        const unsigned char byte = static_cast<unsigned char>(character);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            escaped += character;
        } else {
            // Room for the percent sign, two digits and the terminator; a space becomes "%20".
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            escaped += code;
        }
    }
    return escaped;
}

std::string InstallPathAndQuery(std::string_view appId) {
    std::string osVersion = QXUtils::GetDeviceOSFullname();
    // Drops the eight characters of "Android ", so "Android 10" is sent as "10"; other names pass
    // unchanged.
    if (const auto android = osVersion.find("Android "); android != std::string::npos) osVersion.erase(android, 8);
    std::string pathAndQuery = "/installs.do/lantern/";
    pathAndQuery += appId;
    return pathAndQuery + "?id=" + TrackedDeviceId() + "&network=" + QXUtils::GetChannelName() + "&country=CN" +
           "&deviceName=" + UrlEscaped(QXUtils::GetDerurerOZStyleDeviceType()) + "&osName=android" +
           "&osVersion=" + UrlEscaped(osVersion);
}

}  // namespace tw::game
