#pragma once

namespace tw::game {

/// The consent report: the tracking service's "gdpr" event with the code of the
/// choice (0 nothing, 1 analytics, 2 advertising, 3 both) and the matching facade event.
void SendConsentReport(bool analytics, bool ads);
/// The report that the game lost focus with the consent window up (code 4).
void SendConsentLeftOpen();

}  // namespace tw::game
