/*
 * Finds the eigenvalues and eigenvectors of a symmetric matrix by cyclic Jacobi rotations, then
 * uses them to pick its near-null directions. SymmetricEigen rotates a copy of `a` towards
 * diagonal form and applies each rotation to `vectors`, which starts as the identity. It then
 * sorts the diagonal ascending and moves the eigenvector columns into the same order. NullVectors
 * relies on that ascending order to take the leading columns whose values are at most the limit.
 */
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::mechanics {

void SymmetricEigen(std::vector<double> a, int n, std::vector<double>& values, std::vector<double>& vectors)
{
    // Row-major indexing; `i * n + j` is computed in int, so n * n must fit an int.
    const auto at = [n](std::vector<double>& m, int i, int j) -> double& { return m[static_cast<std::size_t>(i * n + j)]; };
    vectors.assign(static_cast<std::size_t>(n * n), 0.0);
    for (int i = 0; i < n; ++i)
        at(vectors, i, i) = 1;
    // Capped at 60 sweeps: if the off-diagonal terms have not fallen far enough by then, the
    // diagonal is returned as it stands.
    for (int sweep = 0; sweep < 60; ++sweep) {
        double off = 0, diagonal = 0;
        for (int i = 0; i < n; ++i) {
            diagonal += at(a, i, i) * at(a, i, i);
            for (int j = i + 1; j < n; ++j)
                off += at(a, i, j) * at(a, i, j);
        }
        // Arithmetic, not a decision: the sweeps stop once the terms off the diagonal are below 1e-16 of it
        // (their squares 1e-32), where double precision leaves the diagonal as it is; the thresholds that judge
        // the eigenvalues (KindEigenvalue, IndependentShare) lie far above that.
        if (off <= 1e-32 * diagonal || off == 0)
            break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double apq = at(a, p, q);
                if (apq == 0)
                    continue;
                // t is the smaller root of t² + 2θt − 1 = 0, the tangent of the turn that zeroes
                // a(p,q); the smaller root keeps the turn within 45°. Example: a(p,p) = a(q,q)
                // gives θ = 0, t = 1 and c = s = 1/√2.
                const double theta = (at(a, q, q) - at(a, p, p)) / (2 * apq);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                // Columns here and rows below together form JᵀAJ, which keeps `a` symmetric;
                // updating only one side would not.
                for (int k = 0; k < n; ++k) {
                    const double akp = at(a, k, p), akq = at(a, k, q);
                    at(a, k, p) = c * akp - s * akq;
                    at(a, k, q) = s * akp + c * akq;
                }
                for (int k = 0; k < n; ++k) {
                    const double apk = at(a, p, k), aqk = at(a, q, k);
                    at(a, p, k) = c * apk - s * aqk;
                    at(a, q, k) = s * apk + c * aqk;
                }
                // Gathers the product of the rotations, so its columns become eigenvectors of the
                // matrix given.
                for (int k = 0; k < n; ++k) {
                    const double vkp = at(vectors, k, p), vkq = at(vectors, k, q);
                    at(vectors, k, p) = c * vkp - s * vkq;
                    at(vectors, k, q) = s * vkp + c * vkq;
                }
            }
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) { return at(a, x, x) < at(a, y, y); });
    values.resize(static_cast<std::size_t>(n));
    std::vector<double> sorted(static_cast<std::size_t>(n * n));
    for (int k = 0; k < n; ++k) {
        const int from = order[static_cast<std::size_t>(k)];
        values[static_cast<std::size_t>(k)] = at(a, from, from);
        for (int i = 0; i < n; ++i)
            sorted[static_cast<std::size_t>(i * n + k)] = at(vectors, i, from);
    }
    vectors = std::move(sorted);
}

std::vector<std::vector<double>> NullVectors(const std::vector<double>& gram, int n, double limit)
{
    std::vector<std::vector<double>> result;
    if (n == 0)
        return result;
    std::vector<double> values, vectors;
    SymmetricEigen(gram, n, values, vectors);
    for (int k = 0; k < n; ++k) {
        // Also stops on a NaN value; since the values ascend, none after the first one above
        // `limit` qualifies.
        if (!(values[static_cast<std::size_t>(k)] <= limit))
            break;
        std::vector<double> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = vectors[static_cast<std::size_t>(i * n + k)];
        result.push_back(std::move(v));
    }
    return result;
}

}  // namespace platform::mechanics
