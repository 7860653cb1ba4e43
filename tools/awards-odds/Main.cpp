// tumblewick-awards-odds: runs the game's weighted award draw on the shipped award
// lists and prints how often each award comes up, as the Markdown of docs/awards.md.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/progress/AwardSetting.h"
#include "tools/awards-odds/AwardOdds.h"
#include "tools/awards-odds/OddsMarkdown.h"

// The Markdown goes to standard output and a loading failure to standard error with exit code 1,
// so redirected output never holds the error text.
int main(int argc, char** argv) {
    CLI::App app{"Shares of every award in the game's weighted draws, as Markdown tables"};
    int draws = 1'000'000;
    uint64_t seed = 1;
    std::string assets = TW_AWARDS_ODDS_ASSETS_DIR;
    // The positive check rejects zero and negative counts at parsing, before any work starts.
    app.add_option("--draws", draws, "Draws per list")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the game's random generator")->capture_default_str();
    app.add_option("--assets", assets, "Assets folder holding \"Award Setting.json\"")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // The root must be set before the load, which finds the setting by its resource name.
    tw::Resources::SetRoot(assets);
    const tw::Result<const tw::game::AwardSetting*> setting =
        tw::Resources::TryLoadConfig<tw::game::AwardSetting>(tw::game::AwardSetting::kResourceName);
    if (!setting) {
        std::cerr << "tumblewick-awards-odds: " << setting.error() << "\n";
        return 1;
    }
    // The first star unwraps the result and the second follows the pointer inside it. The seed is
    // passed on again so that the text can state it.
    std::cout << tw::awards::OddsMarkdown(tw::awards::MeasureDrawnLists(**setting, draws, seed),
                                          tw::awards::LoginCycle(**setting), seed);
    return 0;
}
