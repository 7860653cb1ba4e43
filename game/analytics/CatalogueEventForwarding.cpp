/*
 * Turns the typed reports raised by the screens and the skin manager into named tracking records
 * whose values are told apart by position alone. Each handler keeps no state and passes its
 * arguments straight to TrackingSeam::Track, so the order inside the braces is the order in the
 * record. The caller receives one subscription per event and has to hold on to the vector.
 */
#include "game/analytics/CatalogueEventForwarding.h"

#include <string>

#include "game/analytics/TrackingSeam.h"
#include "game/progress/SkinManager.h"
#include "game/screens/UIAwardShow.h"
#include "game/screens/UILogin.h"
#include "game/screens/UISkin.h"
#include "game/screens/UITurntable.h"

namespace tw::game {

namespace {

// Shared by the award window and the skin screen, so both sources produce the same record layout.
void GetDiamond(int amount, int source, int total) { TrackingSeam::Track("getDiamond", {amount, source, total}); }

}  // namespace

std::vector<tw::Subscription> ForwardCatalogueEvents() {
    std::vector<tw::Subscription> subscriptions;
    subscriptions.push_back(UIAwardShow::OnGetDiamondTracked.Subscribe(&GetDiamond));
    subscriptions.push_back(UISkin::OnGetDiamondTracked.Subscribe(&GetDiamond));
    subscriptions.push_back(
        UISkin::OnUseDiamondTracked.Subscribe([](int price, int kind, const std::string& skin, int total) {
            TrackingSeam::Track("useDiamond", {price, kind, skin, total});
        }));
    // This report arrives as one struct; its unlock kind is cast so that the record carries a
    // plain number.
    subscriptions.push_back(SkinManager::OnGetSkinTracked.Subscribe([](const GetSkinReport& report) {
        TrackingSeam::Track(
            "getSkin", {static_cast<int>(report.unlock), report.key, report.ownSkinNum, report.coin, report.useCoin});
    }));
    subscriptions.push_back(
        UITurntable::OnSpinResultTracked.Subscribe([](int kind, int onceMore, int diamonds, const std::string& skin) {
            TrackingSeam::Track("spinResult", {kind, onceMore, diamonds, skin});
        }));
    subscriptions.push_back(
        UILogin::OnDailyRewardTracked.Subscribe([](int action, int day, int diamonds, const std::string& skin) {
            TrackingSeam::Track("dailyReward", {action, day, diamonds, skin});
        }));
    return subscriptions;
}

}  // namespace tw::game
