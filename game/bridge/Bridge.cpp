#include "game/bridge/Bridge.h"

#include <memory>

#include "game/bridge/QXUtils.h"
#include "platform/OfflineGameServices.h"
#include "platform/OfflinePlatform.h"
#include "platform/PlatformListener.h"

namespace tw::game {

namespace {

/// Hands the platform's reports on to the facade's events.
class EventsListener final : public platform::PlatformListener {
public:
    void OnInterstitialStarted() override { QXUtils::onInterstitialStart.Invoke(); }
    void OnInterstitialStopped() override { QXUtils::onInterstitialStop.Invoke(); }
    void OnRewardVideoStarted(const std::string& placement, bool earned) override {
        QXUtils::OnGetFreeRewardVideoStart.Invoke(placement, earned);
    }
    void OnRewardVideoClosed(const std::string& placement, bool earned) override {
        QXUtils::OnGetFreeRewardVideoClose.Invoke(placement, earned);
    }
    void OnAdvertClicked(platform::AdsKind kind) override { QXUtils::onAdsClick.Invoke(kind); }
    void OnAdvertImpression(const platform::AdvertImpression& impression) override {
        QXUtils::onAdvertImpression.Invoke(impression);
    }
    void OnPhotoShared(const std::string& folder) override { QXUtils::onPhotoShared.Invoke(folder); }
};

/// The installed backends, or the offline stand-ins the bridge owns.
struct Installed {
    // The owners must stay declared above the raw pointers: members are initialised in declaration
    // order, and the pointers take their values from them.
    std::unique_ptr<platform::OfflinePlatform> offlinePlatform = std::make_unique<platform::OfflinePlatform>();
    std::unique_ptr<platform::OfflineGameServices> offlineServices = std::make_unique<platform::OfflineGameServices>();
    platform::NativePlatform* native = offlinePlatform.get();
    platform::GameServicesBackend* gameServices = offlineServices.get();
    EventsListener listener;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

// Only addresses are stored, so the caller keeps ownership. The platform must stay alive until the
// next Install or Uninstall has finished, since both may still call SetListener on it.
void Bridge::Install(platform::NativePlatform& native, platform::GameServicesBackend& gameServices) {
    Installed& installed = Current();
    // Detaches the previous platform so that it stops reporting; installing the same one again
    // skips this.
    if (installed.native != &native) installed.native->SetListener(nullptr);
    installed.native = &native;
    installed.gameServices = &gameServices;
    native.SetListener(&installed.listener);
}

void Bridge::Uninstall() {
    Installed& installed = Current();
    installed.native->SetListener(nullptr);
    installed.offlinePlatform = std::make_unique<platform::OfflinePlatform>();
    installed.offlineServices = std::make_unique<platform::OfflineGameServices>();
    installed.native = installed.offlinePlatform.get();
    installed.gameServices = installed.offlineServices.get();
}

platform::NativePlatform& Bridge::Platform() { return *Current().native; }

platform::GameServicesBackend& Bridge::Services() { return *Current().gameServices; }

}  // namespace tw::game
