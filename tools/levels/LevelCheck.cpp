/*
 * Checks a whole catalogue and gathers faults as lines of text instead of stopping at the first.
 * CheckCatalogue builds the levels from their sources, compares the result with the asset files,
 * checks each level's names and layout, then replays the recorded shots in worker processes. Each
 * worker hands its outcome back as a string, so the lambda that prints it and the loop that parses
 * it must agree on the order of the fields. Levels, settings and feel entries are matched by index
 * throughout.
 */
#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>

#include "engine/resources/PropertyReader.h"
#include "engine/resources/Resources.h"
#include "game/progress/LevelSetting.h"
#include "tools/levels/WorkerPool.h"

namespace tw::levels {

namespace {

/// A text asset: the same words in both languages the game speaks.
struct TextAsset {
    std::string English;
    std::string Chinese;

    void Read(const PropertyReader& properties) {
        properties.Read("English", English);
        properties.Read("Chinese", Chinese);
    }
};

constexpr int kBonusDominoes = 40;

// One shot to replay. `level` is a zero-based index into the catalogue's levels and the setting's
// levels, not the catalogue number; `what` is the phrase that names the shot in a problem line.
struct ReplayShot {
    size_t level = 0;
    double degrees = 0.0;
    bool shouldWin = true;
    const char* what = "";
    /// The shot whose look is judged: the recorded one.
    bool judged = false;
};

std::string Angle(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f deg", degrees);
    return text;
}

std::string Describe(const SourcedLevel& level) {
    return "level " + std::to_string(level.built.number) + " (" + level.source->path + ")";
}

// Each test appends its own line and the rest still run, so one level can report several faults at
// once.
void CheckNames(const SourcedLevel& level, const game::LevelConfig& config, std::vector<std::string>& problems) {
    const std::string who = Describe(level);
    if (const Result<const Template*> loaded = Resources::TryLoadTemplate(config.m_LevelObj); !loaded) {
        problems.push_back(who + ": " + loaded.error());
    }
    if (config.m_ThemeBG.empty()) {
        problems.push_back(who + ": names no background picture");
    } else if (!Resources::Exists(config.m_ThemeBG, "png")) {
        problems.push_back(who + ": no background picture '" + config.m_ThemeBG + "'");
    }
    if (!config.WinTitle.empty()) {
        const std::string text = "Localization/" + config.WinTitle;
        const Result<const TextAsset*> title = Resources::TryLoadConfig<TextAsset>(text);
        if (!title) {
            problems.push_back(who + ": win title: " + title.error());
        } else if ((*title)->English.empty() || (*title)->Chinese.empty()) {
            problems.push_back(who + ": win title '" + config.WinTitle + "' lacks its English or Chinese text");
        }
    }
    const LevelSource& source = *level.source;
    if (level.built.dominoes == 0) problems.push_back(who + ": has no domino");
    if (source.bonus && level.built.dominoes < kBonusDominoes) {
        problems.push_back(who + ": a bonus level needs at least " + std::to_string(kBonusDominoes) +
                           " dominoes, has " + std::to_string(level.built.dominoes));
    }
    // The dominoes are laid again from the source, since the overlap pairs are indices into this
    // very list. Only the first pair is located, by its first domino's x and z; the others are
    // just counted.
    const std::vector<Placement> dominoes = LayDominoes(source);
    const auto overlaps = FindOverlaps(dominoes);
    if (!overlaps.empty()) {
        const Vector3& where = dominoes[overlaps.front().first].position;
        char at[64];
        std::snprintf(at, sizeof at, "[%.2f, %.2f]", where.x, where.z);
        problems.push_back(who + ": " + std::to_string(overlaps.size()) +
                           " pairs of dominoes are laid inside one another, the first at " + at);
    }
    // A missing angle is reported here, and CheckCatalogue then queues no shot for it.
    if (!source.winAngle) problems.push_back(who + ": records no winning shot (\"winAngle\")");
    if (!source.missAngle) problems.push_back(who + ": records no missing shot (\"missAngle\")");
}

}  // namespace

CheckReport CheckCatalogue(const CheckOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    CheckReport report;
    const BuiltCatalogue catalogue = BuildCatalogue(options.sourcesFolder);
    report.problems = catalogue.errors;
    // Stale files are reported without ending the check; what follows still runs against the
    // assets as they are.
    for (std::string& stale : StaleFiles(catalogue, options.assetsFolder)) {
        report.problems.push_back(stale + " (run tumblewick-levels build)");
    }
    report.levels = static_cast<int>(catalogue.levels.size());

    // Cached resources are dropped before the setting and the templates are asked for; doing it
    // later would also discard what this check has loaded.
    Resources::UnloadAll();
    const game::LevelSetting& setting = game::LevelSetting::Instance();
    if (setting.Count() != report.levels) {
        report.problems.push_back("the catalogue lists " + std::to_string(setting.Count()) + " levels, the sources " +
                                  std::to_string(report.levels));
    }
    std::vector<ReplayShot> shots;
    // The two lists can differ in length, which has been reported just above, so only the indices
    // present in both are visited.
    for (size_t i = 0; i < catalogue.levels.size() && i < setting.levels.size(); ++i) {
        const SourcedLevel& level = catalogue.levels[i];
        CheckNames(level, setting.levels[i], report.problems);
        // A recorded win becomes three shots: with 30 degrees and a nudge of 0.25 they are 30,
        // 29.75 and 30.25. Only the first can be judged for its look, as the other two leave
        // `judged` at false.
        if (const auto& win = level.source->winAngle) {
            shots.push_back({i, *win, true, "the recorded shot", options.judgeFeel});
            shots.push_back({i, *win - options.nudge, true, "the shot just left of the recorded one"});
            shots.push_back({i, *win + options.nudge, true, "the shot just right of the recorded one"});
        }
        if (const auto& miss = level.source->missAngle) shots.push_back({i, *miss, false, "the recorded miss"});
    }

    // Each worker answers a shot's whole outcome: "<verdict> <pickups taken> <dominoes moved>
    // <seconds>", and for a judged shot its figures and then one line per broken rule.
    const int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    const std::vector<std::string> outcomes = RunTasksInWorkers(shots.size(), jobs, [&](size_t index) {
        const ReplayShot& shot = shots[index];
        ShotTrace trace;
        // The trace is recorded only for a judged shot; the others pass null.
        const ShotOutcome outcome =
            SimulateShot(setting.levels[shot.level], shot.degrees, options.shot, shot.judged ? &trace : nullptr);
        std::ostringstream answer;
        answer << static_cast<int>(outcome.verdict()) << ' ' << outcome.pickupsTakenBeforeShot << ' '
               << outcome.piecesMovedBeforeShot << ' ' << outcome.seconds;
        if (shot.judged) {
            const FeelFigures figures = MeasureFeel(trace, options.feel);
            answer << ' ' << figures.worstRise << ' ' << figures.worstRiseDomino << ' ' << figures.worstTravel << ' '
                   << figures.worstTravelDomino;
            const auto chains = FindStraightChains(*catalogue.levels[shot.level].source, trace);
            for (const FeelBreak& broken : JudgeFeel(trace, chains, options.feel)) {
                // Each broken rule takes one line that starts with the rule's number. The
                // description must hold no line break, because the reader takes every further line
                // as a new rule and would fail to find its number.
                answer << '\n' << static_cast<int>(broken.rule) << ' ' << DescribeBreak(broken);
            }
        }
        return answer.str();
    });
    // Every level gets an entry, even one without recorded shots, so that a shot's level index
    // also finds its entry. Without judgeFeel the list stays empty, and the size tests below skip
    // it.
    if (options.judgeFeel) {
        for (const SourcedLevel& level : catalogue.levels) {
            LevelFeel feel;
            feel.level = level.built.number;
            report.feel.push_back(feel);
        }
    }
    // A layout fault shows on every shot of its level; it is told once.
    std::set<size_t> faultyLayouts;
    for (size_t i = 0; i < shots.size(); ++i) {
        const ReplayShot& shot = shots[i];
        const std::string who = Describe(catalogue.levels[shot.level]) + ": ";
        int code = 0, pickups = 0, moved = 0;
        double seconds = 0.0;
        std::istringstream answer(outcomes[i]);
        // Outcomes come in the order of the shots, so index i serves both lists.
        answer >> code >> pickups >> moved >> seconds;
        if (shot.judged && shot.level < report.feel.size()) {
            LevelFeel& feel = report.feel[shot.level];
            FeelFigures& figures = feel.figures;
            answer >> figures.worstRise >> figures.worstRiseDomino >> figures.worstTravel >> figures.worstTravelDomino;
            std::string line;
            // The extractions above stop before the end of the first line. This call consumes the
            // remainder, which would otherwise reach stoi as a line without a number and make it
            // throw.
            std::getline(answer, line);
            while (std::getline(answer, line)) {
                // The conversion stops at the space: "3 some text" gives rule 3, and the substring
                // after the first space is the description.
                const auto rule = static_cast<FeelRule>(std::stoi(line));
                // The rule is kept once per level, yet each separate break still gets its own
                // problem line.
                if (std::find(feel.broken.begin(), feel.broken.end(), rule) == feel.broken.end())
                    feel.broken.push_back(rule);
                report.problems.push_back(who + shot.what + ": " + line.substr(line.find(' ') + 1));
            }
        }
        // The recorded miss is the only shot not expected to win, so it alone sets these fields. A
        // time equal to the limit passes: with 8.0 allowed, 8.0 is accepted and 8.1 is slow.
        if (options.judgeFeel && !shot.shouldWin && shot.level < report.feel.size()) {
            LevelFeel& feel = report.feel[shot.level];
            feel.missSeconds = seconds;
            feel.slowMiss = seconds > options.missResultSeconds;
            if (feel.slowMiss) {
                char text[96];
                std::snprintf(text, sizeof text, " is told lost %.1f s after the launch (at most %.1f s)", seconds,
                              options.missResultSeconds);
                report.problems.push_back(who + shot.what + text);
            }
        }
        const auto verdict = static_cast<ShotVerdict>(code);
        // The insertion is tried only when a fault is present, and its result is false for a level
        // already in the set, so later shots of that level add nothing.
        if ((pickups > 0 || moved > 0) && faultyLayouts.insert(shot.level).second) {
            if (pickups > 0) {
                report.problems.push_back(who + std::to_string(pickups) +
                                          " pickups touch a piece as laid out and are taken before the shot");
            }
            if (moved > 0) {
                report.problems.push_back(who + std::to_string(moved) +
                                          " dominoes move before the shot: they overlap or lean on something");
            }
        }
        // These verdicts must be tested before the comparison below. An undecided replay of the
        // recorded miss is not a win either, and would otherwise pass as the expected loss.
        if (verdict == ShotVerdict::Undecided || verdict == ShotVerdict::WrongLoss) {
            report.problems.push_back(who + shot.what + " at " + Angle(shot.degrees) + " " + DescribeVerdict(verdict));
        } else if ((verdict == ShotVerdict::Won) != shot.shouldWin) {
            report.problems.push_back(who + shot.what + " at " + Angle(shot.degrees) +
                                      (shot.shouldWin ? " loses" : " wins"));
        }
    }
    report.shots = static_cast<int>(shots.size());
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace tw::levels
