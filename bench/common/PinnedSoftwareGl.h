#pragma once
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tw::bench {

/// Pins the process to `cores` ("0,1"), points Mesa at its software renderer with one
/// thread per core and SDL at its offscreen driver, and runs this program again with
/// that environment, so every drawing benchmark measures under the same conditions.
/// Returns only in the restarted program.
inline void PinAndRestart(const std::string& cores, char** argv) {
    if (std::getenv("TW_BENCH_PINNED")) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    int count = 0;
    for (const char* at = cores.c_str(); *at;) {
        char* end = nullptr;
        const long core = std::strtol(at, &end, 10);
        if (end == at) break;
        CPU_SET(static_cast<int>(core), &set);
        ++count;
        at = *end == ',' ? end + 1 : end;
    }
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
    setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TW_BENCH_PINNED", "1", 1);
    execv("/proc/self/exe", argv);
    std::perror("execv");
    std::exit(1);
}

}  // namespace tw::bench
