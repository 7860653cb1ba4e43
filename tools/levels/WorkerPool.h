#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tw::levels {

/// The number of cores this process may run on (at least 1).
int AvailableCores();

/// Runs `shot` for every angle in `jobs` forked worker processes (the runtime keeps
/// process-wide state, so shots cannot share a process between threads) and answers
/// the results in order. Each worker takes every jobs-th angle, which spreads long
/// and short shots evenly. Throws std::runtime_error when a worker fails.
std::vector<bool> RunInWorkers(const std::vector<double>& degrees, int jobs,
                               const std::function<bool(double degrees)>& shot);
/// The same for shots that answer one byte each (a verdict rather than a win).
std::vector<unsigned char> RunCodesInWorkers(const std::vector<double>& degrees, int jobs,
                                             const std::function<unsigned char(double degrees)>& shot);

/// Runs `task` for 0 .. count-1 in `jobs` forked worker processes, each taking the
/// next task not yet taken (so put the biggest first), and answers their texts in
/// order; for work bigger than one shot, such as solving a whole level. Throws
/// std::runtime_error when a worker fails.
std::vector<std::string> RunTasksInWorkers(size_t count, int jobs, const std::function<std::string(size_t task)>& task);

}  // namespace tw::levels
