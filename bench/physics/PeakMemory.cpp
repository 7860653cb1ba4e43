/*
 * Gets peak resident memory from Linux's process status.
 */
#include <fstream>
#include <string>

#include "DominoChain.h"

namespace tw::bench {

long PeakMemoryKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // stol skips the leading blanks and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace tw::bench
