/*
 * Splits work over forked child processes and gathers the answers through pipes. RunWorkers does
 * the forking: the parent reads a child's pipe to its end, reaps that child, and throws after the
 * last one if something went wrong. Two ways of sharing out work sit on top of it: a fixed stride,
 * where a result's position tells which shot it belongs to, and a counter in shared memory, where
 * an answer carries its task number. Input reaches the children through the memory the fork
 * copies, so just the answers have to travel.
 */
#include "tools/levels/WorkerPool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace tw::levels {

namespace {

constexpr unsigned char kLoss = 0;
constexpr unsigned char kWin = 1;

// The parent's view of a child: the process to reap and the read end of its pipe, to be closed
// once the answer is in.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
};

/// A worker's life: do its share, write the answer whole, and leave.
[[noreturn]] void WorkerMain(size_t first, int fd, const std::function<std::string(size_t first)>& work) {
    // Exit status: 0 for a complete answer, 2 when the work threw, 3 when the pipe could not be
    // written. RunWorkers turns anything but 0 into an exception.
    int status = 0;
    // An exception must not get out of here: it would unwind into the child's copy of the caller's
    // code and carry on there as a second parent.
    try {
        const std::string answer = work(first);
        size_t written = 0;
        // A pipe may accept fewer bytes than offered, so writing resumes where it stopped; an
        // interrupting signal is no failure.
        while (written < answer.size()) {
            const ssize_t n = ::write(fd, answer.data() + written, answer.size() - written);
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

// Reads until end of file, which comes once no process holds the write end any more.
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
    // The affinity mask can hold fewer cores than are online, so it is asked first; sysconf is the
    // fallback.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

namespace {

/// Forks `stride` workers, worker i answering `work(i)`, and collects their answers
/// in order. Throws std::runtime_error when a worker cannot start or fails.
std::vector<std::string> RunWorkers(size_t stride, const std::function<std::string(size_t first)>& work) {
    // Text still waiting in stdio buffers would be copied into each child and could be printed
    // again from there.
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
            WorkerMain(first, ends[1], work);
        }
        ::close(ends[1]);
        // A failed fork ends the loop early; the workers already running are still read and reaped
        // below before the shortfall is reported.
        if (pid < 0) {
            ::close(ends[0]);
            break;
        }
        workers.push_back({pid, ends[0]});
    }

    // Workers never wait on each other, so reading them one after another cannot stall.
    std::vector<std::string> outputs;
    std::string failure = workers.size() != stride ? "a shot worker could not be started" : "";
    // Reading comes before waiting: a child with more output than the pipe holds blocks in write
    // and would never exit. A failure is noted rather than thrown here, so the remaining children
    // are still reaped; of several failures the last is named.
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
    return outputs;
}

}  // namespace

std::vector<unsigned char> RunCodesInWorkers(const std::vector<double>& degrees, int jobs,
                                             const std::function<unsigned char(double degrees)>& shot) {
    if (degrees.empty()) return {};
    // No more workers than angles, and at least one even for jobs of 0 or less. With 7 angles and
    // 3 jobs, worker 0 takes angles 0, 3 and 6, worker 1 takes 1 and 4, worker 2 takes 2 and 5.
    const size_t stride = std::min(degrees.size(), static_cast<size_t>(std::max(1, jobs)));
    // Each worker takes every stride-th angle and answers one byte per shot.
    const std::vector<std::string> outputs = RunWorkers(stride, [&](size_t first) {
        std::string results;
        for (size_t i = first; i < degrees.size(); i += stride) results.push_back(static_cast<char>(shot(degrees[i])));
        return results;
    });
    std::vector<unsigned char> codes(degrees.size(), 0);
    for (size_t first = 0; first < stride; ++first) {
        const std::string& bytes = outputs[first];
        size_t k = 0;
        // Walks the same stride as the worker did, so byte k belongs to angle first + k * stride:
        // with a stride of 3, worker 1's second byte is angle 4.
        for (size_t i = first; i < degrees.size(); i += stride, ++k) {
            if (k >= bytes.size()) throw std::runtime_error("a shot worker answered too few results");
            codes[i] = static_cast<unsigned char>(bytes[k]);
        }
    }
    return codes;
}

std::vector<bool> RunInWorkers(const std::vector<double>& degrees, int jobs,
                               const std::function<bool(double degrees)>& shot) {
    const std::vector<unsigned char> codes =
        RunCodesInWorkers(degrees, jobs, [&](double angle) { return shot(angle) ? kWin : kLoss; });
    std::vector<bool> wins(codes.size(), false);
    for (size_t i = 0; i < codes.size(); ++i) wins[i] = codes[i] == kWin;
    return wins;
}

std::vector<std::string> RunTasksInWorkers(size_t count, int jobs,
                                           const std::function<std::string(size_t task)>& task) {
    if (count == 0) return {};
    const size_t stride = std::min(count, static_cast<size_t>(std::max(1, jobs)));
    // Tasks differ a lot in size, so each worker takes the next one not yet taken
    // from a counter the workers share, and tags each answer with its task:
    // "<task> <length>\n<bytes>".
    void* shared =
        ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("no memory to share with the task workers");
    // Built before the fork, so all workers count on the same object. An ordinary variable would
    // be copied, and each worker would then run every task.
    auto* next = new (shared) std::atomic<size_t>(0);
    std::vector<std::string> outputs;
    try {
        outputs = RunWorkers(stride, [&](size_t) {
            std::string answers;
            // fetch_add hands out each number once; a worker stops when it draws one at or past
            // count.
            for (size_t i = next->fetch_add(1); i < count; i = next->fetch_add(1)) {
                const std::string answer = task(i);
                // The length in front lets an answer contain spaces and newlines: task 2 answering
                // "a b" is sent as "2 3", a newline, then "a b".
                answers += std::to_string(i) + " " + std::to_string(answer.size()) + "\n" + answer;
            }
            return answers;
        });
    } catch (...) {
        ::munmap(shared, sizeof(std::atomic<size_t>));
        throw;
    }
    ::munmap(shared, sizeof(std::atomic<size_t>));

    std::vector<std::string> answers(count);
    std::vector<bool> answered(count, false);
    for (const std::string& bytes : outputs) {
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t space = bytes.find(' ', at);
            const size_t newline = bytes.find('\n', at);
            if (space == std::string::npos || newline == std::string::npos || space > newline) {
                throw std::runtime_error("a task worker's answer is garbled");
            }
            const size_t index = std::stoul(bytes.substr(at, space - at));
            const size_t length = std::stoul(bytes.substr(space + 1, newline - space - 1));
            // Both numbers are checked before use, as they decide where to store and how far to
            // copy.
            if (index >= count || newline + 1 + length > bytes.size()) {
                throw std::runtime_error("a task worker's answer is garbled");
            }
            answers[index] = bytes.substr(newline + 1, length);
            answered[index] = true;
            at = newline + 1 + length;
        }
    }
    if (std::find(answered.begin(), answered.end(), false) != answered.end()) {
        throw std::runtime_error("a task worker answered too few results");
    }
    return answers;
}

}  // namespace tw::levels
