/*
 * Gates links by their prefix before QXUtils gets them.
 */
#include "game/screens/WebLink.h"

#include <string>

#include "engine/core/Log.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

void OpenWebLink(std::string_view address, std::string_view owner) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        Log::Warning(std::string(owner) + ": '" + std::string(address) + "' is not a web address");
        return;
    }
    QXUtils::OpenURL(address);
}

}  // namespace tw::game
