#pragma once
#include <string>

namespace tw::platform {

/// The consent the adverts service holds for this player, numbered as the service
/// numbers it.
enum class ConsentStatus {
    SDK_NOT_INITIALIZED = 0,  ///< not known yet: ask again
    HAS_USER_CONSENT = 1,
    NO_USER_CONSENT = 2,  ///< in the consent region, without consent
};

/// What an advert click was on, numbered as the adverts service numbers it.
enum class AdsKind : int { Banner = 1, Interstitial = 2, RewardVideo = 3 };

/// The edge of the screen a banner sits on; banners are always centred and sized by
/// the service.
enum class BannerEdge { Top, Bottom };

/// An advert that has just appeared on screen, as the advert network describes it.
struct AdvertImpression {
    AdsKind kind = AdsKind::Banner;
    double ecpm = 0.0;  ///< what a thousand such impressions earn, in dollars
    std::string network;
    std::string unitId;
    std::string label;  ///< the placement, where the advert has one
};

/// Whether asking for a ready video also asks for one to be loaded.
enum class RewardVideoRequest { CheckOnly, LoadIfMissing };

/// Whether a video starts by forgetting that its placement already earned a reward.
enum class EarnedFlag { Keep, Clear };

}  // namespace tw::platform
