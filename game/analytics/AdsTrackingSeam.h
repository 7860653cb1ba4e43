#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// Why an advert did not show, numbered as the tracking client numbers it.
enum class ADS_FAILED { None = 0, NetworkNotReachable = 1, NotReady = 2, UserCancel = 3, Timeout = 4, Cooldown = 5 };

/// The failure's name; "" for None.
std::string_view NameOf(ADS_FAILED failure);

/// One advert record as TrackADS was given it.
struct AdsRecord {
    std::string eventName;
    int action = 0;
    int origin = 0;
    std::string failure;
    std::string network;

    friend bool operator==(const AdsRecord&, const AdsRecord&) = default;
};

/// Where advert records enter: each goes on to BrightmoorHelper::TrackADS and is
/// also logged and kept for the rest of the run.
class AdsTrackingSeam {
public:
    /// `eventName` is the advert kind's name; the record also carries the network kind
    /// ("wifi", "other" or "none").
    static void TrackADS(std::string_view eventName, int action, int origin, ADS_FAILED failure);

    static const std::vector<AdsRecord>& LoggedRecords();
    static void ClearLoggedRecords();
};

}  // namespace tw::game
