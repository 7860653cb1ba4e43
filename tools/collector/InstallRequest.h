#pragma once
#include <map>
#include <string>

#include "engine/core/Result.h"

namespace tw::collector {

/// One domestic install request: the application id from the path and the device's
/// description from the query, values already URL-decoded.
struct InstallRequest {
    std::string appId;
    std::string deviceId;
    std::string network;
    std::string country;
    std::string deviceName;
    std::string osName;
    std::string osVersion;
};

/// Reads the request; every one of "id", "network", "country", "deviceName",
/// "osName" and "osVersion" must be present once (an empty value is allowed but for "id").
Result<InstallRequest> ParseInstallRequest(const std::string& appId,
                                           const std::multimap<std::string, std::string>& query);

}  // namespace tw::collector
