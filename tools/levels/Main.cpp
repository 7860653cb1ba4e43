#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelReport.h"
#include "tools/levels/Solver.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Level tool for Tumblewick.\n"
        "Aim angles are degrees in the horizontal plane: 0 = world +z (up the screen), positive\n"
        "clockwise seen from above (towards +x); a shot at angle a flies along (sin a, 0, cos a)."};
    app.require_subcommand(1);
    std::string assets = TW_LEVELS_ASSETS_DIR;
    app.add_option("--assets", assets, "The assets folder")->capture_default_str();

    CLI::App* solve =
        app.add_subcommand("solve",
                           "Shoot every aim angle of the full circle at each level (headless, the real game flow, one\n"
                           "fresh world per shot, in parallel worker processes), bisect the edges of every winning\n"
                           "interval, and print the winning intervals, their share of the circle (the level's\n"
                           "difficulty) and the most robust angle (the centre of the widest interval).");
    std::vector<std::string> names;
    tw::levels::SolveOptions options;
    bool json = false;
    solve->add_option("LEVEL", names, "Catalogue number (1 = the first level) or template resource (Levels/Level_001)")
        ->required();
    solve->add_option("--step", options.sweep.step, "Spacing of the first pass in degrees")
        ->capture_default_str()
        ->check(CLI::Range(0.01, 180.0));
    solve->add_option("--tolerance", options.sweep.tolerance, "Width in degrees each interval edge is bisected to")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    solve->add_option("--jobs,-j", options.jobs, "Worker processes (0 = one per available core)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    solve->add_option("--time-limit", options.shot.timeLimit, "Game seconds after the launch before a shot is lost")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    solve->add_flag("--json", json, "Print the results as JSON for other tools");
    CLI11_PARSE(app, argc, argv);

    try {
        tw::levels::PrepareShots(assets);
        std::vector<tw::levels::LevelSolution> solutions;
        for (const std::string& name : names) {
            solutions.push_back(tw::levels::SolveLevel(tw::levels::ResolveLevel(name), options));
        }
        const std::string report = json ? tw::levels::FormatJson(solutions) : tw::levels::FormatText(solutions);
        std::fputs(report.c_str(), stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tumblewick-levels: %s\n", error.what());
        return 1;
    }
    return 0;
}
