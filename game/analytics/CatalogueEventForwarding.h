#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace tw::game {

/// Listens to the screens' and catalogues' tracking reports ("getDiamond",
/// "useDiamond", "getSkin", "spinResult", "dailyReward") and hands each to
/// TrackingSeam::Track with the catalogue's parameters, for as long as the
/// returned subscriptions live.
std::vector<tw::Subscription> ForwardCatalogueEvents();

}  // namespace tw::game
