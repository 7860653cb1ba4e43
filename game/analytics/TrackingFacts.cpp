/*
 * Works out the level number, device id and configuration version that tracking events carry. Each
 * is read afresh from the game's current state, apart from the anonymous id, which is made once
 * and then reused.
 */
#include "game/analytics/TrackingFacts.h"

#include <random>

#include "game/analytics/BrightmoorDocument.h"
#include "game/bridge/QXUtils.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"

namespace tw::game {

namespace {

constexpr int kLevelNumberBase = 1001;

std::string AnonymousId() {
    static const std::string id = [] {
        // Not the game's seeded stream: drawing from it would change every run.
        static constexpr char kDigits[] = "0123456789abcdef";
        std::random_device source;
        std::string made = "anon-";
        // Sixteen divides the source's range evenly, so each digit is equally likely.
        for (int digit = 0; digit < 16; ++digit) made += kDigits[source() % 16];
        return made;
    }();
    return id;
}

}  // namespace

int TrackedLevelNumber(std::string_view action) {
    // Without a manager or a loaded level even these two actions fall through to the saved index;
    // index 0 gives 1001.
    if (action == "levelStart" || action == "levelEnd") {
        if (const GameManager* manager = GameManager::Instance; manager && manager->HasLevel())
            return manager->m_CurrentLevel.Index + kLevelNumberBase;
    }
    return GameData::GetLevelIndex() + kLevelNumberBase;
}

std::string TrackedDeviceId() {
    // Both conditions must hold: outside the consent region the analytics choice is not consulted
    // here.
    if (GameData::GetGDPR_EUUser() && !GameData::GetGDPR_Analytics()) return AnonymousId();
    return QXUtils::GetDeviceUID();
}

std::string TrackedConfigurationVersion(std::string_view appVersion) {
    if (!GameData::Version_ABTest.empty()) return GameData::Version_ABTest;
    return VersionWithoutDots(appVersion);
}

}  // namespace tw::game
