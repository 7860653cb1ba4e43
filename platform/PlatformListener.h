#pragma once
#include <string>

#include "platform/AdvertTypes.h"

namespace tw::platform {

/// What the platform reports after the call that caused it returned: adverts
/// starting, closing and being clicked. A backend is given one listener and calls it
/// on the main thread.
class PlatformListener {
public:
    virtual ~PlatformListener() = default;

    virtual void OnInterstitialStarted() = 0;
    virtual void OnInterstitialStopped() = 0;
    /// The placement's key and whether it has earned its reward so far.
    virtual void OnRewardVideoStarted(const std::string& placement, bool earned) = 0;
    virtual void OnRewardVideoClosed(const std::string& placement, bool earned) = 0;
    virtual void OnAdvertClicked(AdsKind kind) = 0;
};

}  // namespace tw::platform
