/*
 * Groups stateless helpers that other game code calls one by one: a weighted draw, a vibration
 * gated by the player's setting, a time formatter, a particle spawner and a notched-screen test.
 * They share no data of their own; what they need comes from GameData, QXUtils, Screen and the
 * running world.
 */
#include "game/progress/TUtility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/device/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/bridge/QXUtils.h"
#include "game/progress/GameData.h"

namespace tw::game {

namespace {

constexpr std::array<std::string_view, 7> kNotchedModels = {"iPhoneX",  "iPhoneXS",    "iPhoneXSMax",   "iPhoneXR",
                                                            "iPhone11", "iPhone11Pro", "iPhone11ProMax"};

// 7 becomes "07" and 123 stays whole; the minus sign counts as a character, so -5 gets no zero.
std::string PadTwo(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

}  // namespace

int TUtility::GetRandomAwardByWeight(const std::vector<AwardConfig>& awards) {
    if (awards.empty()) return -1;
    // Summed wide: authored weights must not wrap the range around.
    int64_t sum = 1;
    // A negative weight counts as 0, here and in the score below.
    for (const AwardConfig& award : awards) sum += std::max(award.Weight, 0);
    const int total = static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));

    std::vector<std::pair<int, int64_t>> scores;
    scores.reserve(awards.size());
    // Each score is a draw times weight + 1, and the highest wins. Weights 0 and 3 give a total of
    // 4: draws 3 and 1 score 3 and 4, so the second award wins, while draws 3 and 0 score 3 and 0,
    // so the first does.
    for (size_t index = 0; index < awards.size(); ++index) {
        const int64_t drawn = Random::Range(0, total);
        // The product needs 64 bits: both factors can be near the int maximum.
        scores.emplace_back(static_cast<int>(index),
                            drawn * (static_cast<int64_t>(std::max(awards[index].Weight, 0)) + 1));
    }
    // Stable, so equal scores go to the earlier award.
    std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return scores.front().first;
}

void TUtility::Vibrate(int intensity) {
    if (!GameData::GetVibrate()) return;
    QXUtils::PlayUIImpactFeedback(intensity);
}

// 3725 gives "01:02:05", and 360000 gives "100:00:00".
std::string TUtility::GetTimeLED_Hour(int total) {
    const int hours = total / 3600;
    const int minutes = (total % 3600) / 60;
    const int seconds = total % 60;
    return PadTwo(hours) + ":" + PadTwo(minutes) + ":" + PadTwo(seconds);
}

GameObject* TUtility::CreatParticle(std::string_view pName, Transform* parent) {
    // "Particles/<name>" is an effect file; the object that plays it removes itself
    // once the effect's duration has passed and its last particle has gone.
    GameObject& created = Runtime::Current().world().CreateObject(std::string(pName), parent);
    auto& particles = created.AddComponent<ParticleSystem>(pName);
    // The object exists before the effect is known to load, so a failed call has to take it out of
    // the world again.
    if (!particles.effect()) {
        Runtime::Current().world().DestroyImmediate(created);
        return nullptr;
    }
    particles.SetDestroyAfterDuration(true);
    return &created;
}

bool TUtility::IsIphoneXSeries() {
    std::string type = QXUtils::GetDeviceType();
    if (type == "Desktop") type = DesktopDeviceType(Screen::width(), Screen::height());
    return std::find(kNotchedModels.begin(), kNotchedModels.end(), type) != kNotchedModels.end();
}

std::string TUtility::DesktopDeviceType(int width, int height) {
    // Without the width check a 0 by 0 screen would pass as a phone. 1170 by 2532 passes, as 2532
    // is at least 2340; 1080 by 1920 does not.
    if (width > 0 && height >= 2 * width) return "iPhoneX";
    return "Desktop";
}

}  // namespace tw::game
