#include "planeframe/analysis/dense_null_space.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kiv1 {

SingularDirections SmallSingularValues(std::vector<double> a, int m, int n)
{
    const auto col = [&](int c) { return a.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(m); };
    std::vector<double> v(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    for (int c = 0; c < n; ++c) v[static_cast<std::size_t>(c * n + c)] = 1;
    for (int sweep = 0; sweep < 60; ++sweep) {
        bool rotated = false;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q) {
                double alpha = 0, beta = 0, gamma = 0;
                const double* ap = col(p);
                const double* aq = col(q);
                for (int r = 0; r < m; ++r) {
                    alpha += ap[r] * ap[r];
                    beta += aq[r] * aq[r];
                    gamma += ap[r] * aq[r];
                }
                if (!(std::fabs(gamma) > 1e-15 * std::sqrt(alpha * beta))) continue;
                rotated = true;
                const double zeta = (beta - alpha) / (2 * gamma);
                const double t = (zeta >= 0 ? 1 : -1) / (std::fabs(zeta) + std::sqrt(1 + zeta * zeta));
                const double c = 1 / std::sqrt(1 + t * t), s = c * t;
                double* wp = col(p);
                double* wq = col(q);
                for (int r = 0; r < m; ++r) {
                    const double x = wp[r], y = wq[r];
                    wp[r] = c * x - s * y;
                    wq[r] = s * x + c * y;
                }
                for (int r = 0; r < n; ++r) {
                    double& x = v[static_cast<std::size_t>(p * n + r)];
                    double& y = v[static_cast<std::size_t>(q * n + r)];
                    const double x0 = x, y0 = y;
                    x = c * x0 - s * y0;
                    y = s * x0 + c * y0;
                }
            }
        if (!rotated) break;
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> length(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        double sum = 0;
        for (int r = 0; r < m; ++r) sum += col(c)[r] * col(c)[r];
        length[static_cast<std::size_t>(c)] = std::sqrt(sum);
    }
    std::sort(order.begin(), order.end(), [&](int x, int y) { return length[static_cast<std::size_t>(x)] < length[static_cast<std::size_t>(y)]; });
    SingularDirections out;
    for (const int c : order) {
        out.values.push_back(length[static_cast<std::size_t>(c)]);
        out.right.emplace_back(v.begin() + c * n, v.begin() + (c + 1) * n);
        out.images.emplace_back(col(c), col(c) + m);
    }
    return out;
}

NullSpace NullSpaceOf(std::vector<double> a, int m, int n, double limit)
{
    const auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(c) * static_cast<std::size_t>(m) + static_cast<std::size_t>(r)]; };
    std::vector<int> perm(static_cast<std::size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    std::vector<double> norm(static_cast<std::size_t>(n), 0.0);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < m; ++r) norm[static_cast<std::size_t>(c)] += at(r, c) * at(r, c);
    int rank = 0;
    const int steps = std::min(m, n);
    for (int k = 0; k < steps; ++k) {
        // The column with the largest part left below row k (norms recomputed: the matrices are small).
        int best = k;
        double bestNorm = -1;
        for (int c = k; c < n; ++c) {
            double sum = 0;
            for (int r = k; r < m; ++r) sum += at(r, c) * at(r, c);
            norm[static_cast<std::size_t>(c)] = sum;
            if (sum > bestNorm) {
                bestNorm = sum;
                best = c;
            }
        }
        if (!(std::sqrt(bestNorm) > limit)) break;
        if (best != k) {
            for (int r = 0; r < m; ++r) std::swap(at(r, k), at(r, best));
            std::swap(perm[static_cast<std::size_t>(k)], perm[static_cast<std::size_t>(best)]);
        }
        // Householder reflection taking column k below row k onto its diagonal.
        const double alpha = (at(k, k) >= 0 ? -1 : 1) * std::sqrt(bestNorm);
        std::vector<double> u(static_cast<std::size_t>(m - k));
        for (int r = k; r < m; ++r) u[static_cast<std::size_t>(r - k)] = at(r, k);
        u[0] -= alpha;
        double uu = 0;
        for (const double x : u) uu += x * x;
        if (uu > 0)
            for (int c = k; c < n; ++c) {
                double dot = 0;
                for (int r = k; r < m; ++r) dot += u[static_cast<std::size_t>(r - k)] * at(r, c);
                const double f = 2 * dot / uu;
                for (int r = k; r < m; ++r) at(r, c) -= f * u[static_cast<std::size_t>(r - k)];
            }
        ++rank;
    }
    // Null vectors: x = P·[−R11⁻¹·R12·e; e] for each unit e on the columns past the rank.
    NullSpace out;
    out.rank = rank;
    for (int f = rank; f < n; ++f) {
        std::vector<double> y(static_cast<std::size_t>(n), 0.0);
        y[static_cast<std::size_t>(f)] = 1;
        for (int r = rank - 1; r >= 0; --r) {
            double sum = at(r, f);
            for (int c = r + 1; c < rank; ++c) sum += at(r, c) * y[static_cast<std::size_t>(c)];
            y[static_cast<std::size_t>(r)] = -sum / at(r, r);
        }
        std::vector<double> x(static_cast<std::size_t>(n), 0.0);
        for (int c = 0; c < n; ++c) x[static_cast<std::size_t>(perm[static_cast<std::size_t>(c)])] = y[static_cast<std::size_t>(c)];
        out.basis.push_back(std::move(x));
    }
    return out;
}

}  // namespace kiv1
