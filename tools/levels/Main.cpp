/*
 * Command-line entry point for building, checking, solving, tracing, previewing and charting
 * levels. main binds the options of every subcommand to local variables, parses, and hands them to
 * one function per task, whose return value is the exit code. Build and Preview start from the
 * level sources; the other tasks play shots, so main calls PrepareShots and sets the fallback root
 * before them. Solve, Audit and the chart turn names into levels through ChooseLevels, where an
 * empty list means the whole catalogue. Exceptions derived from std::exception end in main as a
 * message and exit code 1.
 */
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <exception>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/resources/Resources.h"
#include "game/progress/LevelSetting.h"
#include "tools/levels/Catalogue.h"
#include "tools/levels/DifficultyReport.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelPreview.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/ShotAudit.h"
#include "tools/levels/Solver.h"
#include "tools/levels/WorkerPool.h"

namespace {

// The defaults are set at compile time. --assets and --sources can replace the first and last;
// `generated` has no option and serves as the fallback root for resources.
struct Folders {
    std::string assets = TW_LEVELS_ASSETS_DIR;
    std::string generated = TW_LEVELS_GENERATED_ASSETS_DIR;
    std::string sources = TW_LEVELS_SOURCES_DIR;
};

// Prints all the errors before giving up, so a designer sees every broken source in one run.
// Writing comes only after that check, which leaves the assets folder as it was when any source
// fails.
int Build(const Folders& folders) {
    const tw::levels::BuiltCatalogue catalogue = tw::levels::BuildCatalogue(folders.sources);
    for (const std::string& error : catalogue.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!catalogue.errors.empty()) {
        std::fprintf(stderr, "tumblewick-levels: nothing written; fix the sources above\n");
        return 1;
    }
    const int changed = tw::levels::WriteCatalogue(catalogue, folders.assets);
    int dominoes = 0;
    for (const auto& level : catalogue.levels) dominoes += level.built.dominoes;
    std::printf("built %zu levels (%d dominoes) into %s: %d files changed\n", catalogue.levels.size(), dominoes,
                folders.assets.c_str(), changed);
    return 0;
}

// Builds the whole catalogue even for one level, because a level's number is its place in it. The
// chosen level goes into a scratch assets folder, and the game's exit code becomes the tool's.
int Preview(const Folders& folders, int number, const std::vector<std::string>& gameArguments) {
    const tw::levels::BuiltCatalogue catalogue = tw::levels::BuildCatalogue(folders.sources);
    for (const std::string& error : catalogue.errors) std::fprintf(stderr, "%s\n", error.c_str());
    // With a source missing the numbers after it would point at the wrong levels.
    if (!catalogue.errors.empty()) {
        std::fprintf(stderr, "tumblewick-levels: fix the sources above first\n");
        return 1;
    }
    // Numbers start at 1 and the vector at 0, so level 12 is element 11 below; this check keeps
    // that index in range.
    if (number < 1 || number > static_cast<int>(catalogue.levels.size())) {
        std::fprintf(stderr, "tumblewick-levels: no level %d among the %zu that build\n", number,
                     catalogue.levels.size());
        return 1;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "tumblewick-level-preview-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the folder, so `folder` holds the real
    // name from here on.
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "tumblewick-levels: no scratch folder for the preview\n");
        return 1;
    }
    tw::levels::PrepareLevelPreview(folders.assets, catalogue.levels[static_cast<size_t>(number - 1)],
                                    folder + "/assets");
    // The data folder is in the scratch folder too, which keeps the preview apart from the
    // player's usual data. The caller's arguments follow these.
    std::vector<std::string> arguments{"--assets", folder + "/assets", "--data-dir", folder + "/data"};
    arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
    std::printf("playing level %d from %s\n", number, folder.c_str());
    return tw::levels::RunProgram(TW_LEVELS_GAME_PROGRAM, arguments);
}

/// How many levels break each rule of the look, and the first level's worst figures.
void PrintFeelSummary(const tw::levels::CheckReport& report) {
    using tw::levels::FeelRule;
    const std::pair<FeelRule, const char*> rules[] = {
        {FeelRule::Rise, "a domino rises more than a quarter of its height"},
        {FeelRule::LeavesFloor, "a domino leaves the board"},
        {FeelRule::Pace, "a chain falls out of pace"},
        {FeelRule::BallKeepsSpeed, "the ball keeps its speed on its first hit"},
        {FeelRule::BallBouncesBack, "the ball bounces back"},
    };
    for (const auto& [rule, what] : rules) {
        // Counts levels, not breaches: a level adds one to a rule however often it breaks it, and
        // one that breaks two rules is counted in both lines.
        int levels = 0;
        for (const tw::levels::LevelFeel& feel : report.feel) {
            if (std::find(feel.broken.begin(), feel.broken.end(), rule) != feel.broken.end()) ++levels;
        }
        std::printf("feel: %d levels: %s\n", levels, what);
    }
    int slow = 0;
    // A late miss is a flag of its own on each level, not one of the rules in the table, so it is
    // added up separately.
    for (const tw::levels::LevelFeel& feel : report.feel) slow += feel.slowMiss ? 1 : 0;
    std::printf("feel: %d levels: the recorded miss is told lost late\n", slow);
    // front() on an empty vector is undefined, and the report may hold no levels.
    if (!report.feel.empty()) {
        const tw::levels::LevelFeel& first = report.feel.front();
        std::printf(
            "feel: level %d: worst rise %.2f (domino %d), worst travel %.2f (domino %d), miss told after %.1f s\n",
            first.level, first.figures.worstRise, first.figures.worstRiseDomino, first.figures.worstTravel,
            first.figures.worstTravelDomino, first.missSeconds);
    }
}

// Takes the options by value so that it can fill in the folders without changing the caller's
// copy. The exit code follows report.passed() alone; the feel summary is only printed.
int Check(const Folders& folders, tw::levels::CheckOptions options) {
    options.sourcesFolder = folders.sources;
    options.assetsFolder = folders.assets;
    const tw::levels::CheckReport report = tw::levels::CheckCatalogue(options);
    for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
    if (options.judgeFeel) PrintFeelSummary(report);
    std::printf("checked %d levels, %d shots replayed in %.1f s: %s\n", report.levels, report.shots, report.wallSeconds,
                report.passed() ? "all good" : "FAILED");
    return report.passed() ? 0 : 1;
}

/// The levels named, or the whole catalogue when none is.
std::vector<tw::levels::LevelChoice> ChooseLevels(std::vector<std::string> names) {
    // An empty list is filled with the numbers as text, \"1\", \"2\", \"3\" for three levels, so
    // default and named levels go through the same ResolveLevel call.
    if (names.empty()) {
        for (int number = 1; number <= tw::game::LevelSetting::Instance().Count(); ++number) {
            names.push_back(std::to_string(number));
        }
    }
    std::vector<tw::levels::LevelChoice> levels;
    for (const std::string& name : names) levels.push_back(tw::levels::ResolveLevel(name));
    return levels;
}

// Shared by Solve and the chart; the chart passes no names to get the whole catalogue.
std::vector<tw::levels::LevelSolution> SolveAll(const std::vector<std::string>& names,
                                                const tw::levels::SolveOptions& options) {
    return tw::levels::SolveLevels(ChooseLevels(names), options);
}

/// Exits 1 when a shot has no result or is announced lost while its level is won at rest.
int Solve(const std::vector<std::string>& names, const tw::levels::SolveOptions& options, bool json) {
    // A steady clock can't jump when the system time is set, so the shots per second stay right.
    // The time includes resolving the names.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<tw::levels::LevelSolution> solutions = SolveAll(names, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string report = json ? tw::levels::FormatJson(solutions) : tw::levels::FormatText(solutions, seconds);
    // The report is printed before the faults are looked at, so a run that exits 1 still shows its
    // results.
    std::fputs(report.c_str(), stdout);
    for (const tw::levels::LevelSolution& solution : solutions) {
        if (!solution.faults.empty()) return 1;
    }
    return 0;
}

// Carries over only the step, the shot settings and the job count. An audit doesn't bisect, so the
// tolerance has no part in it, and the report has a single text form. One failed level is enough
// for exit code 1, after the full report is out.
int Audit(const std::vector<std::string>& names, const tw::levels::SolveOptions& options) {
    tw::levels::AuditOptions audit;
    audit.step = options.sweep.step;
    audit.shot = options.shot;
    audit.jobs = options.jobs;
    const auto started = std::chrono::steady_clock::now();
    const std::vector<tw::levels::LevelAudit> audits = tw::levels::AuditLevels(ChooseLevels(names), audit);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fputs(tw::levels::FormatAudit(audits, seconds).c_str(), stdout);
    for (const tw::levels::LevelAudit& each : audits) {
        if (!each.passed()) return 1;
    }
    return 0;
}

/// Plays one shot of a level with the trace on and prints it as CSV; the recorded
/// winning shot unless an angle is given.
int Trace(const Folders& folders, const std::string& name, std::optional<double> degrees) {
    const tw::levels::LevelChoice level = tw::levels::ResolveLevel(name);
    // The recorded shot is looked up in the sources, so the catalogue is built only when no angle
    // was given. A level numbered outside the catalogue, or one without a winAngle, leaves
    // `degrees` empty and ends in the message below.
    if (!degrees) {
        const tw::levels::BuiltCatalogue catalogue = tw::levels::BuildCatalogue(folders.sources);
        if (level.number >= 1 && level.number <= static_cast<int>(catalogue.levels.size()))
            degrees = catalogue.levels[static_cast<size_t>(level.number - 1)].source->winAngle;
    }
    if (!degrees) {
        std::fprintf(stderr, "tumblewick-levels: level %s records no winning shot; give --angle\n", name.c_str());
        return 1;
    }
    tw::levels::ShotTrace trace;
    const tw::levels::ShotOutcome outcome = tw::levels::SimulateShot(level.config, *degrees, {}, &trace);
    // The CSV goes to stdout and the verdict to stderr, so redirecting stdout to a file gives a
    // clean table.
    std::fputs(tw::levels::FormatTraceCsv(trace).c_str(), stdout);
    std::fprintf(stderr, "the shot at %.2f deg %s after %.2f s\n", *degrees,
                 tw::levels::DescribeVerdict(outcome.verdict()), outcome.seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Level tool for Tumblewick: builds the level catalogue from its sources, solves levels and checks them.\n"
        "Aim angles are degrees in the horizontal plane: 0 = world +z (up the screen), positive\n"
        "clockwise seen from above (towards +x); a shot at angle a flies along (sin a, 0, cos a).\n"
        "The level source format is described in docs/level-format.md."};
    // Exactly one subcommand must be given; the last return in main relies on it.
    app.require_subcommand(1);
    Folders folders;
    // These two belong to the app rather than to a subcommand, so they go before its name, as in
    // `--sources drafts build`.
    app.add_option("--assets", folders.assets, "The assets folder the game reads")->capture_default_str();
    app.add_option("--sources", folders.sources, "The folder of level sources")->capture_default_str();

    CLI::App* build = app.add_subcommand(
        "build",
        "Lay out every level source (NNN_words.json in play order) and write the plain templates\n"
        "Levels/Level_NNN.json and the catalogue \"Level Setting\" into the assets folder. Nothing is\n"
        "written when a source has an error; each error names the file, line and column.");

    CLI::App* check = app.add_subcommand(
        "check",
        "Check the whole catalogue: the built files match the sources; every template, background\n"
        "picture and win title a level names exists; every level's recorded shot (winAngle) wins, and\n"
        "so do shots 0.25 deg either side of it, and its recorded miss (missAngle) loses; and the\n"
        "recorded shot looks right (see --skip-feel). Exits 1 and lists every fault otherwise.");
    tw::levels::CheckOptions checkOptions;
    check->add_option("--jobs,-j", checkOptions.jobs, "Worker processes (0 = one per available core)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    // With --nudge 0.5 and a recorded shot at 30 degrees, 29.5 and 30.5 must win as well.
    check->add_option("--nudge", checkOptions.nudge, "Degrees either side of the recorded shot that must win too")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    check
        ->add_option("--time-limit", checkOptions.shot.timeLimit,
                     "Game seconds after the launch within which a shot must have a result")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // The flag is phrased the other way round from CheckOptions::judgeFeel, so it has its own
    // variable and is negated before Check runs.
    bool skipFeel = false;
    check->add_flag("--skip-feel", skipFeel,
                    "Do not judge how each recorded shot looks (by default: no domino rises more than a quarter\n"
                    "of its height or leaves the board, straight chains fall at a steady pace, the ball slows on\n"
                    "its first hit and does not bounce back, and the recorded miss is told lost soon)");

    CLI::App* solve =
        app.add_subcommand("solve",
                           "Shoot every aim angle of the full circle at each level (headless, the real game flow, one\n"
                           "fresh world per shot, in parallel worker processes), bisect the edges of every winning\n"
                           "interval, and print the winning intervals, their share of the circle (the level's\n"
                           "difficulty), the most robust angle (the centre of the widest interval, a good winAngle)\n"
                           "and a miss angle (the centre of the widest losing arc). No LEVEL solves them all.\n"
                           "A shot without a result within the time limit, or announced lost while every domino is\n"
                           "down once the level is at rest, is an error of the level: it is listed with its angle\n"
                           "and the tool exits 1. With --audit only the first pass is shot (--step 5 shoots 72\n"
                           "angles from 0 deg on) and the report lists such errors per level, with totals.");
    std::vector<std::string> names;
    tw::levels::SolveOptions options;
    bool json = false;
    solve->add_option("LEVEL", names, "Catalogue number (1 = the first level) or template resource (Levels/Level_001)");
    // The step sets the cost of the first pass: 5 degrees takes 72 shots per level, 0.01 takes
    // 36000. The lower bound also keeps out 0, which would never get round the circle.
    solve->add_option("--step", options.sweep.step, "Spacing of the first pass in degrees")
        ->capture_default_str()
        ->check(CLI::Range(0.01, 180.0));
    // Each bisection halves the bracket, so one 1 degree wide needs four to get below 0.1
    // (0.0625). A width of 0 could not be reached, hence the strict check.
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
    solve
        ->add_option("--pointer-pull", options.shot.pointerPull,
                     "Pull this many pixels through pointer events instead of a full pull (0)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    // Kept out of SolveOptions because it selects Audit instead of Solve; --json and --tolerance
    // then have no effect.
    bool audit = false;
    solve->add_flag("--audit", audit,
                    "Shoot the first pass only and report the shots without a result and the wrong losses");

    CLI::App* preview = app.add_subcommand(
        "preview",
        "Build one level from its source and open it in the game (a scratch copy of the assets whose\n"
        "catalogue holds only that level). Arguments after -- go to the game, e.g.\n"
        "  tumblewick-levels preview 12 -- --frames 60 --screenshot /tmp/level12.png");
    int previewNumber = 0;
    std::vector<std::string> gameArguments;
    preview->add_option("LEVEL", previewNumber, "Catalogue number of the source (its file name's number)")->required();
    // The `--` on the command line keeps the parser from taking the game's own options, such as
    // --frames, for options of this tool.
    preview->add_option("GAME_ARGUMENTS", gameArguments, "Passed to the game");

    CLI::App* chart = app.add_subcommand(
        "chart",
        "Solve the whole catalogue and write the difficulty ramp: a bar chart of every level's winning\n"
        "share (PNG) and a Markdown table of the figures, with the solver's wall time and shots per second.");
    // Joined to the folder as adjacent literals, so TW_LEVELS_DOCS_DIR has to be a string literal.
    std::string chartPath = TW_LEVELS_DOCS_DIR "/level-difficulty.png";
    std::string tablePath = TW_LEVELS_DOCS_DIR "/level-difficulty.md";
    // Separate from the options of `solve`; only the step and the jobs can be set here, the rest
    // keep their defaults.
    tw::levels::SolveOptions chartOptions;
    chart->add_option("--output", chartPath, "Where the chart goes")->capture_default_str();
    chart->add_option("--table", tablePath, "Where the table goes")->capture_default_str();
    chart->add_option("--step", chartOptions.sweep.step, "Spacing of the first pass in degrees")
        ->capture_default_str()
        ->check(CLI::Range(0.01, 180.0));
    chart->add_option("--jobs,-j", chartOptions.jobs, "Worker processes (0 = one per available core)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);

    CLI::App* trace = app.add_subcommand(
        "trace",
        "Play one shot of a level and print every fixed step as CSV: each domino's centre and tilt,\n"
        "the ball's centre and speed. The level's recorded winning shot unless --angle is given.");
    std::string traceLevel;
    // Empty means the option wasn't given. A plain number couldn't say so, since 0 is a valid
    // angle, straight up the screen.
    std::optional<double> traceAngle;
    trace->add_option("LEVEL", traceLevel, "Catalogue number or template resource")->required();
    trace->add_option("--angle", traceAngle, "Aim angle in degrees");
    // On a bad command line or --help this macro prints the message and returns from main, so the
    // code below sees only arguments that passed their checks.
    CLI11_PARSE(app, argc, argv);

    try {
        // Both return before the shot setup, as neither plays shots in this process: the preview
        // runs the game as a separate program.
        if (*build) return Build(folders);
        if (*preview) return Preview(folders, previewNumber, gameArguments);
        tw::levels::PrepareShots(folders.assets);
        tw::Resources::SetFallbackRoots({folders.generated});
        if (*check) {
            checkOptions.judgeFeel = !skipFeel;
            return Check(folders, checkOptions);
        }
        if (*trace) return Trace(folders, traceLevel, traceAngle);
        if (*chart) {
            // 0 stands for one worker per core, so it is turned into a real number for the report.
            // The solver still gets chartOptions as given.
            const int jobs = chartOptions.jobs > 0 ? chartOptions.jobs : tw::levels::AvailableCores();
            const auto started = std::chrono::steady_clock::now();
            const auto solutions = SolveAll({}, chartOptions);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            tw::levels::WriteDifficultyReport(solutions, jobs, seconds, chartPath, tablePath);
            std::printf("wrote %s and %s\n", chartPath.c_str(), tablePath.c_str());
            return 0;
        }
        // The other five subcommands have returned by now, so this one is `solve`.
        if (audit) return Audit(names, options);
        return Solve(names, options, json);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tumblewick-levels: %s\n", error.what());
        return 1;
    }
}
