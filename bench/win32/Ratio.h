// How two pieces of work are timed against each other.
#pragma once

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// A figure for work that went wrong would mean nothing.
inline void require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("Failed: ") + what);
}

inline double secondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double medianOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Comparison {
    double ratio;
    double measured;  // in seconds, like the next
    double reference;
};

// Each of the two returns the seconds that it took. They take turns in going first, so that neither always finds the
// caches warm, and each round has its own ratio, so that a machine which drifts affects both alike.
Comparison compare(int rounds, auto measured, auto reference) {
    measured();
    reference();

    std::vector<double> ratios, measuredTimes, referenceTimes;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) referenceTimes.push_back(reference());
        measuredTimes.push_back(measured());
        if (round % 2 != 0) referenceTimes.push_back(reference());
        ratios.push_back(measuredTimes.back() / referenceTimes.back());
    }
    return {medianOf(ratios), medianOf(measuredTimes), medianOf(referenceTimes)};
}

}  // namespace bench
