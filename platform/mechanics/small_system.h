#pragma once
// The one solver of the small dense systems of the free-motion code: the least-squares amounts of motions
// put at rest, and the amounts of the loads' shares along free motions. Standard library only.

#include <cstddef>
#include <vector>

namespace platform::mechanics {

// Solves g · x = b (n × n, row-major) by elimination with row exchanges. An equation whose pivot falls to
// SmallPivot of the system's largest term is a combination the system does not see: its unknown gets 0.
std::vector<double> SolveSmallSystem(std::vector<double> g, std::vector<double> b, std::size_t n);

}  // namespace platform::mechanics
