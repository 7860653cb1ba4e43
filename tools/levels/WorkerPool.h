#pragma once
#include <functional>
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

}  // namespace tw::levels
