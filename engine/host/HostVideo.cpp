#include "engine/host/HostVideo.h"

#include "engine/host/HostOptions.h"

namespace tw {

std::unique_ptr<HostVideo> HostVideo::Create(const HostOptions&, Runtime&, InputSystem&, std::string* error) {
    if (error) *error = "this build has no renderer yet; run with --headless";
    return nullptr;
}

}  // namespace tw
