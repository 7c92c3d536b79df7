// The list in which a simulated peer notes what was wrong with a request.
#pragma once

#include <string>
#include <vector>

namespace sim {

// The list is bounded, because fuzzers and benchmarks never read it.
inline void complain(std::vector<std::string>& complaints, std::string text) {
    if (complaints.size() < 100) complaints.push_back(std::move(text));
}

}  // namespace sim
