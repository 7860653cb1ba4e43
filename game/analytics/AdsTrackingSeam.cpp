/*
 * Builds one record per advert outcome, adding the failure's name and the current network kind,
 * then logs it, forwards the original arguments and appends the record to a list shared by the
 * whole process.
 */
#include "game/analytics/AdsTrackingSeam.h"

#include "engine/core/Log.h"
#include "game/analytics/BrightmoorHelper.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

namespace {

std::vector<AdsRecord>& Logged() {
    static std::vector<AdsRecord> records;
    return records;
}

std::string NetworkKind() {
    // Wifi is asked first, so "other" means a network that is there but is not wifi.
    if (QXUtils::IsWifiNetworkAvailable()) return "wifi";
    return QXUtils::IsNetworkAvailable() ? "other" : "none";
}

}  // namespace

std::string_view NameOf(ADS_FAILED failure) {
    switch (failure) {
        case ADS_FAILED::None: return "";
        case ADS_FAILED::NetworkNotReachable: return "NetworkNotReachable";
        case ADS_FAILED::NotReady: return "NotReady";
        case ADS_FAILED::UserCancel: return "UserCancel";
        case ADS_FAILED::Timeout: return "Timeout";
        case ADS_FAILED::Cooldown: return "Cooldown";
    }
    // Reached only by a number cast to ADS_FAILED that matches no enumerator.
    return {};
}

void AdsTrackingSeam::TrackADS(std::string_view eventName, int action, int origin, ADS_FAILED failure) {
    AdsRecord record{std::string(eventName), action, origin, std::string(NameOf(failure)), NetworkKind()};
    Log::Debug("TrackADS: " + record.eventName + " action=" + std::to_string(record.action) + " origin=" +
               std::to_string(record.origin) + " failure=" + record.failure + " network=" + record.network);
    BrightmoorHelper::TrackADS(eventName, action, origin, failure);
    // Moved last, because the log text above still reads the record's fields.
    Logged().push_back(std::move(record));
}

// This refers to the live list, so later TrackADS calls change what the caller sees.
const std::vector<AdsRecord>& AdsTrackingSeam::LoggedRecords() { return Logged(); }

void AdsTrackingSeam::ClearLoggedRecords() { Logged().clear(); }

}  // namespace tw::game
