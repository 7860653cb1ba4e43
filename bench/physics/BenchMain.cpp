// Domino chains of 100, 1000 and 3000 on our runtime and on plain Bullet. Each
// configuration runs in a fresh child process (this program again, with --child), so
// that each peak memory figure is its own.
//
// The two programs take turns, each run three times; the table gives the median of the
// means and the worst of the worst steps, as other work on the machine makes single
// runs differ by a tenth.
//
//   tw_bench_physics                  every size, both ways, with the targets
//   tw_bench_physics 1000 3000        chosen sizes
//   tw_bench_physics --repeat 5 3000
//   tw_bench_physics --child runtime 1000
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <limits.h>
#include <unistd.h>

#include "DominoChain.h"

namespace {

using tw::bench::ChainResult;
using tw::bench::ChainScene;

// The child's whole answer is this one line of eleven figures; their order and types must match
// the sscanf in RunInChild. Any kind other than "bullet" runs the runtime.
int RunChild(const std::string& kind, int dominoes) {
    ChainScene scene;
    scene.dominoes = dominoes;
    const ChainResult r = kind == "bullet" ? tw::bench::RunChainOnBullet(scene) : tw::bench::RunChainOnRuntime(scene);
    std::printf("%d %d %d %.4f %.5f %.4f %.5f %.4f %.4f %.5f %ld\n", r.fallen, r.frozen, r.steps, r.loadMilliseconds,
                r.stepMeanMilliseconds, r.stepWorstMilliseconds, r.frameMeanMilliseconds, r.frameWorstMilliseconds,
                r.frameWorstCpuMilliseconds, r.physicsMeanMilliseconds, r.peakKilobytes);
    return 0;
}

bool RunInChild(const std::string& kind, int dominoes, ChainResult& r) {
    char self[PATH_MAX] = {};
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) return false;
    // Built with snprintf: GCC 12 warns falsely on chained std::string additions.
    char command[PATH_MAX + 64] = {};
    // The quotes keep a path with spaces in one piece, and the 64 extra bytes hold the flag, the
    // kind and the number.
    std::snprintf(command, sizeof(command), "'%s' --child %s %d", self, kind.c_str(), dominoes);
    FILE* pipe = popen(command, "r");
    if (!pipe) return false;
    char line[512] = {};
    // Only the first line is read, so a child must print nothing to standard output ahead of its
    // figures.
    const bool read = std::fgets(line, sizeof(line), pipe) != nullptr;
    // Waits for the child and collects its exit status. It comes before the check, so the pipe is
    // closed even when nothing was read.
    const int status = pclose(pipe);
    if (!read || status != 0) return false;
    // Fewer than eleven converted figures count as a failed run, though some fields of the result
    // may be filled by then.
    return std::sscanf(line, "%d %d %d %lf %lf %lf %lf %lf %lf %lf %ld", &r.fallen, &r.frozen, &r.steps,
                       &r.loadMilliseconds, &r.stepMeanMilliseconds, &r.stepWorstMilliseconds, &r.frameMeanMilliseconds,
                       &r.frameWorstMilliseconds, &r.frameWorstCpuMilliseconds, &r.physicsMeanMilliseconds,
                       &r.peakKilobytes) == 11;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Needs at least one value. It sorts its own copy, so the caller's order stays; an even count
// gives the upper middle one, as 3 for {1, 2, 3, 4}.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// One figure per field over the repeated runs: medians of means, worst of worsts.
ChainResult Combine(const std::vector<ChainResult>& runs) {
    // Starts from the first run, which must exist. The frozen and steps fields are not combined
    // below and stay that run's.
    ChainResult combined = runs.front();
    // Takes a pointer to a member, so one helper gathers whichever field is asked for across the
    // runs.
    auto median = [&](double ChainResult::*field) {
        std::vector<double> values;
        for (const ChainResult& run : runs) values.push_back(run.*field);
        return Median(values);
    };
    combined.loadMilliseconds = median(&ChainResult::loadMilliseconds);
    combined.stepMeanMilliseconds = median(&ChainResult::stepMeanMilliseconds);
    combined.frameMeanMilliseconds = median(&ChainResult::frameMeanMilliseconds);
    combined.physicsMeanMilliseconds = median(&ChainResult::physicsMeanMilliseconds);
    for (const ChainResult& run : runs) {
        // The lowest count wins, so one run with a domino left standing fails the size: 1000, 999
        // and 1000 give 999.
        combined.fallen = std::min(combined.fallen, run.fallen);
        combined.stepWorstMilliseconds = std::max(combined.stepWorstMilliseconds, run.stepWorstMilliseconds);
        combined.frameWorstMilliseconds = std::max(combined.frameWorstMilliseconds, run.frameWorstMilliseconds);
        combined.frameWorstCpuMilliseconds =
            std::max(combined.frameWorstCpuMilliseconds, run.frameWorstCpuMilliseconds);
        combined.peakKilobytes = std::max(combined.peakKilobytes, run.peakKilobytes);
    }
    return combined;
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the ordinary arguments, as a child must print its figures without the table
    // and start no children of its own.
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2], std::atoi(argv[3]));

    std::vector<int> sizes;
    int repeats = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
            // At least one repeat, since Combine and Median cannot work on an empty list.
            repeats = std::max(1, std::atoi(argv[++i]));
        } else {
            sizes.push_back(std::atoi(argv[i]));
        }
    }
    if (sizes.empty()) sizes = {100, 1000, 3000};

    std::printf(
        "Domino chains at 60 Hz on one thread; times after the loading step, medians of %d runs.\n"
        "step:  Bullet: stepSimulation and the freezing loop; runtime: FixedUpdate hooks (the freezing\n"
        "       component) and PhysicsWorld::FixedStep.  frame: all of Runtime::Frame.  physics: FixedStep.\n"
        "worst: the worst frame of all runs, by the wall clock and by this thread's CPU time (the\n"
        "       wall clock also counts time the machine gave to other work).\n\n",
        repeats);
    std::printf("%-5s %-8s %-4s %6s %8s %8s %8s %8s %9s %9s %7s\n", "size", "program", "fell", "steps", "load ms",
                "step ms", "frame ms", "physics", "worst ms", "worst cpu", "peak MB");
    bool allMet = true;
    for (int size : sizes) {
        std::vector<ChainResult> bulletRuns(static_cast<size_t>(repeats));
        std::vector<ChainResult> runtimeRuns(static_cast<size_t>(repeats));
        for (size_t run = 0; run < bulletRuns.size(); ++run) {
            // The first failed child ends the program with 1, before a result that was never fully
            // read can enter the medians.
            if (!RunInChild("bullet", size, bulletRuns[run]) || !RunInChild("runtime", size, runtimeRuns[run])) {
                std::printf("%d: a child run failed\n", size);
                return 1;
            }
        }
        const ChainResult bullet = Combine(bulletRuns);
        const ChainResult runtime = Combine(runtimeRuns);
        // The pairs hold references, so neither result is copied; both outlive the loop.
        for (const auto& [name, r] : {std::pair<const char*, const ChainResult&>{"bullet", bullet},
                                      std::pair<const char*, const ChainResult&>{"runtime", runtime}}) {
            // Kept as text so that the column can show a dash when there is no physics time above
            // zero.
            char physics[32] = "-";
            if (r.physicsMeanMilliseconds > 0)
                std::snprintf(physics, sizeof(physics), "%.4f", r.physicsMeanMilliseconds);
            std::printf("%-5d %-8s %-4s %6d %8.2f %8.4f %8.4f %8s %9.3f %9.3f %7.1f\n", size, name,
                        YesNo(r.fallen == size), r.steps, r.loadMilliseconds, r.stepMeanMilliseconds,
                        r.frameMeanMilliseconds, physics, r.frameWorstMilliseconds, r.frameWorstCpuMilliseconds,
                        static_cast<double>(r.peakKilobytes) / 1024.0);
        }
        // A runtime step of 0.24 ms against Bullet's 0.20 ms gives 1.2, within the limit of 1.3.
        const double stepRatio = runtime.stepMeanMilliseconds / bullet.stepMeanMilliseconds;
        // A whole runtime frame is also set against Bullet's step. This ratio is only printed and
        // decides no target.
        const double frameRatio = runtime.frameMeanMilliseconds / bullet.stepMeanMilliseconds;
        const bool fell = runtime.fallen == size && bullet.fallen == size;
        const bool ratioMet = stepRatio <= 1.3;
        // The peak is in kilobytes, so the limit is 65536.
        const bool memoryMet = runtime.peakKilobytes <= 64 * 1024;
        // Only sizes 1000 and 3000 have absolute time targets; for other sizes both stay true and
        // print "yes".
        bool meanMet = true;
        bool worstMet = true;
        if (size == 1000) {
            meanMet = runtime.stepMeanMilliseconds <= 0.25;
            // Judged by processor time, so a frame held up by other work on the machine does not
            // miss the target.
            worstMet = runtime.frameWorstCpuMilliseconds <= 2.0;
        } else if (size == 3000) {
            meanMet = runtime.stepMeanMilliseconds <= 0.75;
            worstMet = runtime.frameWorstCpuMilliseconds <= 3.0;
        }
        std::printf(
            "      runtime step %.2fx Bullet's (<= 1.3x: %s), frame %.2fx; all fell: %s; mean step and worst "
            "frame (cpu) within target: %s, %s; peak <= 64 MB: %s\n\n",
            stepRatio, YesNo(ratioMet), frameRatio, YesNo(fell), YesNo(meanMet), YesNo(worstMet), YesNo(memoryMet));
        // One miss at one size keeps the final verdict at "no", whatever the later sizes do.
        allMet = allMet && fell && ratioMet && meanMet && worstMet && memoryMet;
    }
    std::printf("all targets met: %s\n", YesNo(allMet));
    // Missed targets are reported in the text only; the exit status is 0 once every child has run.
    return 0;
}
