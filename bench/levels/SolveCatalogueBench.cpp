// Solves every level of the catalogue as `tumblewick-levels solve` does (whole levels
// spread over the workers; 1 degree
// first pass, edges bisected to 0.05 degrees, a recordable angle searched for) and
// prints the wall time and the shots simulated per second, per run and the median.
//
//   tw_bench_levels          one worker per available core, one run
//   tw_bench_levels 2 3      two workers, three runs
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/progress/LevelSetting.h"
#include "tools/levels/Solver.h"
#include "tools/levels/WorkerPool.h"

int main(int argc, char** argv) {
    using namespace tw::levels;
    const int jobs = argc > 1 ? std::max(1, std::atoi(argv[1])) : AvailableCores();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    PrepareShots(TW_BENCH_ASSETS_DIR);
    const int levels = tw::game::LevelSetting::Instance().Count();
    std::printf("solving %d levels with %d workers (%d cores available)\n", levels, jobs, AvailableCores());

    SolveOptions options;
    options.jobs = jobs;
    std::vector<double> seconds;
    std::vector<double> rates;
    for (int run = 0; run < runs; ++run) {
        const auto started = std::chrono::steady_clock::now();
        std::vector<LevelChoice> catalogue;
        for (int number = 1; number <= levels; ++number) catalogue.push_back(ResolveLevel(std::to_string(number)));
        long shots = 0;
        for (const LevelSolution& solution : SolveLevels(catalogue, options)) shots += solution.sweep.shots;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        seconds.push_back(wall);
        rates.push_back(static_cast<double>(shots) / wall);
        std::printf("run %d: %ld shots in %.1f s, %.0f shots/s\n", run + 1, shots, wall, rates.back());
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(rates.begin(), rates.end());
    std::printf("median: %.1f s, %.0f shots/s\n", seconds[seconds.size() / 2], rates[rates.size() / 2]);
    return 0;
}
