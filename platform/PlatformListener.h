#pragma once
#include <string>

#include "platform/AdvertTypes.h"

namespace tw::platform {

/// What the platform reports after the call that caused it returned: adverts
/// starting, closing and being clicked, and where a share put its files. A backend is
/// given one listener and calls it on the main thread.
class PlatformListener {
public:
    virtual ~PlatformListener() = default;

    virtual void OnInterstitialStarted() = 0;
    virtual void OnInterstitialStopped() = 0;
    /// The placement's key and whether it has earned its reward so far.
    virtual void OnRewardVideoStarted(const std::string& placement, bool earned) = 0;
    virtual void OnRewardVideoClosed(const std::string& placement, bool earned) = 0;
    virtual void OnAdvertClicked(AdsKind kind) = 0;
    /// An advert has appeared on screen.
    virtual void OnAdvertImpression(const AdvertImpression& impression) { static_cast<void>(impression); }
    /// A share has put its picture and text into `folder` (a platform without a share
    /// sheet of its own says where they are).
    virtual void OnPhotoShared(const std::string& folder) { static_cast<void>(folder); }
};

}  // namespace tw::platform
