#pragma once
// The two steps of carrying the loads through the elimination, shared by the blocked factorisation and
// the separate reduction so that both round alike: a pivot's loads divided by the pivot, and their
// removal from a row below it.

#include <cstddef>

namespace kiv3d {

// scaled[c] = pivotLoads[c] / pivot (as a product with its inverse) for c < cases; false when the pivot
// carries no load at all, and so reduces nothing.
inline bool ScalePivotLoads(const double* pivotLoads, double pivot, double* scaled, std::size_t cases)
{
    bool anyLoad = false;
    const double inverse = 1.0 / pivot;
    for (std::size_t c = 0; c < cases; ++c) {
        scaled[c] = pivotLoads[c] * inverse;
        anyLoad = anyLoad || pivotLoads[c] != 0;
    }
    return anyLoad;
}

// target[c] -= term · scaled[c]: the pivot's loads taken off a row it couples with by `term`.
inline void SubtractPivotLoads(double* target, double term, const double* scaled, std::size_t cases)
{
    for (std::size_t c = 0; c < cases; ++c)
        target[c] -= term * scaled[c];
}

}  // namespace kiv3d
