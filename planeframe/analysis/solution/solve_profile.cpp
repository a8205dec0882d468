#include "planeframe/analysis/solution/solve_profile.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/residual_refinement.h"

#include <algorithm>
#include <cmath>

namespace kiv1 {
namespace {

// The profile after elimination: row p holds the reduced terms U(p, p..last(p)); the multiplier
// of row i under pivot p is U(p, i) / U(p, p).
class Factors {
public:
    Factors(const std::vector<double>& values, const std::vector<std::size_t>& da, int n) : v_(values), da_(da), n_(n) {}

    int last(int p) const { return p + static_cast<int>(da_[p + 1] - da_[p]) - 1; }
    const double* row(int p) const { return &v_[da_[p]] - p; }  // row(p)[j] = U(p, j)

    // Solves U-reduction and back substitution for one right-hand side, indexed 1..n, in place.
    void solve(std::vector<double>& x) const
    {
        for (int p = 1; p <= n_; ++p) {
            if (x[p] == 0) continue;
            const double* u = row(p);
            const double xp = x[p] / u[p];
            for (int i = p + 1, end = last(p); i <= end; ++i) x[i] -= u[i] * xp;
        }
        for (int e = n_; e >= 1; --e) {
            const double* u = row(e);
            double s = x[e];
            for (int j = e + 1, end = last(e); j <= end; ++j) s -= u[j] * x[j];
            x[e] = s / u[e];
        }
    }

private:
    const std::vector<double>& v_;
    const std::vector<std::size_t>& da_;
    int n_;
};

}  // namespace

ProfileSolveOutcome SolveProfile(SkylineProfile& profile, int loadCaseCount, const ProfileResidual& residual)
{
    const int n = profile.equationCount();
    std::vector<double>& v = profile.values();
    const std::vector<std::size_t>& da = profile.diagonalAddresses();
    if (loadCaseCount > LoadingSlots) loadCaseCount = LoadingSlots;

    std::vector<double> diagonal(static_cast<std::size_t>(n) + 1, 0.0);
    for (int e = 1; e <= n; ++e) {
        diagonal[e] = v[da[e]];
        if (!(diagonal[e] > 0)) return {ProfileSolveOutcome::Kind::LostPivot, e};
    }
    // Forward elimination of the matrix. Row p covers columns p..last(p); every row i below it up
    // to last(p) reaches at least last(p), so the terms (i, i..last(p)) all lie in row i.
    for (int p = 1; p <= n; ++p) {
        const double pivot = v[da[p]];
        if (!(pivot > platform::mechanics::thresholds::LostPivotRatio * diagonal[p])) return {ProfileSolveOutcome::Kind::LostPivot, p};
        const int last = p + static_cast<int>(da[p + 1] - da[p]) - 1;
        const double* rowP = &v[da[p]] - p;  // rowP[j] = K(p, j)
        for (int i = p + 1; i <= last; ++i) {
            const double kpi = rowP[i];
            if (kpi == 0) continue;
            const double f = kpi / pivot;
            double* rowI = &v[da[i]] - i;  // rowI[j] = K(i, j)
            for (int j = i; j <= last; ++j) rowI[j] -= rowP[j] * f;
        }
    }

    // Each loading: solution, then refinement on its residual until the residual stops falling, which keeps
    // the joints in balance to rounding even in long, slender models.
    const Factors factors(v, da, n);
    const platform::mechanics::SolutionLayout layout{1, static_cast<std::size_t>(n), 1};
    std::vector<double> b(static_cast<std::size_t>(n) + 1), d(b.size());
    for (int k = 1; k <= loadCaseCount; ++k) {
        for (int e = 1; e <= n; ++e) b[e] = profile.rightHandSide(e, k);
        d = b;
        factors.solve(d);
        std::vector<double> low;
        if (residual)
            low = platform::mechanics::RefineOnResidual(
                      d, layout,
                      [&](const std::vector<double>& high, const std::vector<double>* l, platform::mechanics::Residual& r) {
                          residual(k, b, high, l, r);
                      },
                      [&](std::vector<double>& forces) { factors.solve(forces); }, true)
                      .Low;
        for (int e = 1; e <= n; ++e) profile.rightHandSide(e, k) = low.empty() ? d[e] : d[e] + low[e];
    }
    return {};
}

}  // namespace kiv1
