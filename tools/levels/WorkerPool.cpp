#include "tools/levels/WorkerPool.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace tw::levels {

namespace {

constexpr unsigned char kLoss = 0;
constexpr unsigned char kWin = 1;

struct Worker {
    pid_t pid = -1;
    int fd = -1;
};

/// A worker's life: shoot its share and write one byte per result.
[[noreturn]] void WorkerMain(const std::vector<double>& degrees, size_t first, size_t stride, int fd,
                             const std::function<bool(double)>& shot) {
    int status = 0;
    try {
        std::string results;
        for (size_t i = first; i < degrees.size(); i += stride) results.push_back(shot(degrees[i]) ? kWin : kLoss);
        size_t written = 0;
        while (written < results.size()) {
            const ssize_t n = ::write(fd, results.data() + written, results.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                status = 3;
                break;
            }
            written += static_cast<size_t>(n);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "shot worker: %s\n", error.what());
        status = 2;
    } catch (...) {
        status = 2;
    }
    ::close(fd);
    // No exit handlers: they belong to the parent, whose buffers were copied by the fork.
    ::_exit(status);
}

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace

int AvailableCores() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

std::vector<bool> RunInWorkers(const std::vector<double>& degrees, int jobs,
                               const std::function<bool(double degrees)>& shot) {
    if (degrees.empty()) return {};
    const size_t stride = std::min(degrees.size(), static_cast<size_t>(std::max(1, jobs)));
    std::fflush(nullptr);

    std::vector<Worker> workers;
    for (size_t first = 0; first < stride; ++first) {
        int ends[2];
        if (::pipe(ends) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            // Close the read ends of earlier workers so their pipes see end of file.
            for (const Worker& earlier : workers) ::close(earlier.fd);
            WorkerMain(degrees, first, stride, ends[1], shot);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            break;
        }
        workers.push_back({pid, ends[0]});
    }

    // Workers never wait on each other, so reading them one after another cannot stall.
    std::vector<std::string> outputs;
    std::string failure = workers.size() != stride ? "a shot worker could not be started" : "";
    for (const Worker& worker : workers) {
        outputs.push_back(ReadAll(worker.fd));
        ::close(worker.fd);
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status)) failure = "a shot worker died of signal " + std::to_string(WTERMSIG(status));
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            failure = "a shot worker failed (status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    if (!failure.empty()) throw std::runtime_error(failure);

    std::vector<bool> wins(degrees.size(), false);
    for (size_t first = 0; first < stride; ++first) {
        const std::string& bytes = outputs[first];
        size_t k = 0;
        for (size_t i = first; i < degrees.size(); i += stride, ++k) {
            if (k >= bytes.size()) throw std::runtime_error("a shot worker answered too few results");
            wins[i] = bytes[k] == static_cast<char>(kWin);
        }
    }
    return wins;
}

}  // namespace tw::levels
