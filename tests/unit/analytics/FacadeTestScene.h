#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/analytics/AttributionEventHelper.h"
#include "game/analytics/SocialEventHelper.h"
#include "game/analytics/SocialService.h"
#include "game/progress/GameData.h"
#include "game/ui/UIManagerSeams.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game::test {

/// A headless runtime over saved data in a real data folder, so the services' local
/// logs are written, with a wall clock the test sets.
class FacadeTestScene : public ::testing::Test {
protected:
    tw::test::FreshGameState freshState;
    tw::test::TemporaryFolder folder{"tw-facade"};
    PrefStore prefs = PrefStore::Open(folder.folder()).store;
    Runtime runtime;
    std::vector<std::string> diagnostics;

    FacadeTestScene() {
        UIManagerSeams::ResetForTests();
        PlayerPrefs::Attach(&prefs);
        Log::SetSink([this](std::string_view, std::string_view message) { diagnostics.emplace_back(message); });
    }
    ~FacadeTestScene() override {
        Log::SetSink(nullptr);
        PlayerPrefs::Attach(nullptr);
        WallClock::UseSystemClock();
        UIManagerSeams::ResetForTests();
    }

    void SetLocalClock(const std::string& localTime) {
        const auto parsed = WallClock::ParseIso8601(localTime);
        ASSERT_TRUE(parsed) << localTime;
        WallClock::Set(parsed->instant, nullptr, parsed->offsetMinutes);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(1.0 / 60.0);
    }

    /// One start of the game as start-up and the window manager make it: the login
    /// date, the consent at start, both services started, and the day-retention check
    /// once the social service says it has initialised. Each call is a new run.
    void StartRun() {
        AttributionEventHelper::ResetForTests();
        SocialEventHelper::ResetForTests();
        GameData::SetLogin();
        GameData::InitGDPRState();
        AttributionEventHelper::Init("", "com.quillfen.tumblewick");
        if (m_application) Destroy(*m_application);
        m_application = &runtime.world().CreateObject("Application");
        m_application->AddComponent<SocialEventHelper>();
        for (int frame = 0; frame < 10 && !UIManagerSeams::SocialSdkInitialised(); ++frame) Frames(1);
        ASSERT_TRUE(UIManagerSeams::SocialSdkInitialised());
        GameData::Track_AF_Login();
    }

    /// Every line of a log in the data folder, each read as JSON.
    std::vector<nlohmann::json> LogLines(const std::string& fileName) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder.folder() / fileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
            EXPECT_FALSE(lines.back().is_discarded()) << fileName << ": " << line;
        }
        return lines;
    }

    /// The event names of a log, in order.
    std::vector<std::string> LoggedEvents(const std::string& fileName) const {
        std::vector<std::string> names;
        for (const nlohmann::json& line : LogLines(fileName)) names.push_back(line.value("event", ""));
        return names;
    }

private:
    GameObject* m_application = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace tw::game::test
