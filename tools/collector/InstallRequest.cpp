/*
 * Turns an application id and decoded query parameters into an InstallRequest, or into an Error
 * for the first rule broken.
 */
#include "tools/collector/InstallRequest.h"

#include <utility>

namespace tw::collector {

Result<InstallRequest> ParseInstallRequest(const std::string& appId,
                                           const std::multimap<std::string, std::string>& query) {
    InstallRequest request;
    request.appId = appId;
    if (appId.empty()) return Error{"the path names no application"};
    // The list order decides which error is reported: with both network and country absent, the
    // answer names network. Parameters outside the list are ignored.
    for (auto [name, target] : {std::pair{"id", &request.deviceId}, std::pair{"network", &request.network},
                                std::pair{"country", &request.country}, std::pair{"deviceName", &request.deviceName},
                                std::pair{"osName", &request.osName}, std::pair{"osVersion", &request.osVersion}}) {
        // A multimap keeps repeated parameters, so a count of 2 reveals a duplicate that a plain
        // lookup would hide.
        const std::size_t count = query.count(name);
        if (count == 0) return Error{std::string("query parameter \"") + name + "\" is missing"};
        if (count > 1) return Error{std::string("query parameter \"") + name + "\" is given twice"};
        *target = query.find(name)->second;
    }
    if (request.deviceId.empty()) return Error{"query parameter \"id\" is empty"};
    return request;
}

}  // namespace tw::collector
