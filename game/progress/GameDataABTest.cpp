#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStore.h"

namespace tw::game {

namespace {

/// Written by the tracking client at its first start on this installation.
constexpr std::string_view kTrackingInstalledKey = "_BM_INSTALL";

/// "1.1.0" → "110" → "1100": the dots go, the digits are padded on the right to four.
int VersionNumber(std::string_view version) {
    int value = 0;
    int digits = 0;
    for (const char character : version) {
        if (character < '0' || character > '9') continue;
        value = value * 10 + (character - '0');
        ++digits;
    }
    for (; digits < 4; ++digits) value *= 10;
    return value;
}

/// A new installation is grouped by the last six hexadecimal digits of its device id.
/// An id too short or not hexadecimal there falls in the default group, which is
/// where every id lands while there are only two groups.
GameData::GameModeType GroupOfDevice(std::string_view deviceId) {
    constexpr int kModulus = GameData::kGameModeTypeCount - 1;
    if (deviceId.size() < 6 || kModulus <= 0) return GameData::GameModeType::Mode_Default;
    const std::string_view tail = deviceId.substr(deviceId.size() - 6);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), value, 16);
    if (error != std::errc() || end != tail.data() + tail.size()) return GameData::GameModeType::Mode_Default;
    return value % kModulus == 0 ? GameData::GameModeType::Mode_Default : GameData::GameModeType::Mode_OldUser;
}

void UpdateVersionText() {
    GameData::Version_ABTest = std::to_string(GameData::DEFAULT_AB_VERSION + static_cast<int>(GameData::ABGameType));
}

}  // namespace

GameData::GameModeType GameData::ABGameType = GameData::GameModeType::Mode_Default;
std::string GameData::Version_ABTest;
int GameData::DEFAULT_AB_VERSION = VersionNumber(GameData::AB_VERSION);

void GameData::SetUserABTest(bool doTest) { saved::WriteFlag(KEY_AB_TEST, doTest); }
bool GameData::GetUserABTest() { return saved::ReadFlag(KEY_AB_TEST, false); }

void GameData::SetABInitVersion() { saved::WriteString(KEY_AB_INIT_VERSION, AB_VERSION); }
std::string GameData::GetABInitVersion() { return PlayerPrefs::GetString(KEY_AB_INIT_VERSION, AB_VERSION); }
bool GameData::HadSetABVersionBefore() { return !PlayerPrefs::GetString(KEY_AB_INIT_VERSION).empty(); }

void GameData::InitABType() {
    DEFAULT_AB_VERSION = VersionNumber(AB_VERSION);
    if (!GetUserABTest()) {
        ABGameType = GameModeType::Mode_Default;
    } else if (GetABInitVersion() != AB_VERSION) {
        ABGameType = GameModeType::Mode_OldUser;
    } else if (saved::ReadFlag(kTrackingInstalledKey, false) && !HadSetABVersionBefore()) {
        // The installation predates the A/B version key.
        ABGameType = GameModeType::Mode_OldUser;
    } else {
        ABGameType = GroupOfDevice(QXUtils::GetDeviceUID());
    }
    UpdateVersionText();
    Log::Debug("A/B group " + Version_ABTest);
}

void GameData::SetTestModeABType(GameModeType type) {
    ABGameType = type;
    UpdateVersionText();
}

void saved::ForgetABGroup() {
    GameData::ABGameType = GameData::GameModeType::Mode_Default;
    GameData::Version_ABTest.clear();
    GameData::DEFAULT_AB_VERSION = VersionNumber(GameData::AB_VERSION);
}

}  // namespace tw::game
