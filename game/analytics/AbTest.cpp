/*
 * Sorts a device into group "a" or "b" by its id and keeps the result in AbTest's static fields.
 * LoginInit reads the mark InstallInit stores, so InstallInit has to come first on a new
 * installation.
 */
#include "game/analytics/AbTest.h"

#include <charconv>

#include "engine/prefs/PlayerPrefs.h"
#include "game/bridge/QXUtils.h"

namespace tw::game {

namespace {

void SetGroup(std::string type, std::string version) {
    AbTest::ABTYPE = std::move(type);
    AbTest::confVersion = std::move(version);
}

}  // namespace

void AbTest::InstallInit() {
    if (IsOpenABTest) PlayerPrefs::SetInt(ABTESTSIGN, 1);
}

void AbTest::LoginInit() {
    if (!IsOpenABTest) return;
    if (PlayerPrefs::GetInt(ABTESTSIGN, 0) != 1) {
        SetGroup("c", "1402");
        return;
    }
    const std::string deviceId = QXUtils::GetDeviceUID();
    const std::string_view tail = std::string_view(deviceId).substr(deviceId.size() > 6 ? deviceId.size() - 6 : 0);
    unsigned long value = 0;
    std::from_chars(tail.data(), tail.data() + tail.size(), value, 16);
    // A tail of "00001f" gives 31, which is odd, so group "a" with "1401". A tail that does not
    // start with a hexadecimal digit leaves 0, so group "b".
    const bool odd = value % 2 == 1;
    SetGroup(odd ? "a" : "b", odd ? "1401" : "1400");
}

}  // namespace tw::game
