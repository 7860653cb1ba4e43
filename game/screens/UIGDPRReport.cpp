#include "game/screens/UIGDPRReport.h"

#include <string>

#include "game/analytics/EventTrackingHelper.h"
#include "game/analytics/TrackingSeam.h"

namespace tw::game {

namespace {

constexpr const char* kConsentEvent = "gdpr";
constexpr int kLeftOpenCode = 4;

/// The facade's event for each code; the first keeps its trailing space, as the
/// dashboards know it.
constexpr const char* kFacadeEvents[] = {"GDPR Not Accept ", "GDPR Accept Analytics", "GDPR Accept Advertising",
                                         "GDPR Accept ALL", "GDPR Close Game"};

void Send(int code) {
    TrackingSeam::Track(kConsentEvent, {std::to_string(code)});
    EventTrackingHelper::TrackEvent(kFacadeEvents[code]);
}

}  // namespace

void SendConsentReport(bool analytics, bool ads) { Send((analytics ? 1 : 0) + (ads ? 2 : 0)); }

void SendConsentLeftOpen() { Send(kLeftOpenCode); }

}  // namespace tw::game
