#include "planeframe/analysis/solve_profile.h"

#include <algorithm>
#include <cmath>

namespace kiv1 {
namespace {

// Parts of a mode below this fraction of its largest part are rounding noise.
constexpr double ModeNoise = 1e-6;

// The profile after elimination: row p holds the reduced terms U(p, p..last(p)); the multiplier
// of row i under pivot p is U(p, i) / U(p, p).
class Factors {
public:
    Factors(const std::vector<double>& values, const std::vector<std::size_t>& da, const std::vector<char>& free, int n)
        : v_(values), da_(da), free_(free), n_(n)
    {
    }

    int last(int p) const { return p + static_cast<int>(da_[p + 1] - da_[p]) - 1; }
    const double* row(int p) const { return &v_[da_[p]] - p; }  // row(p)[j] = U(p, j)

    // Solves U-reduction and back substitution for one right-hand side, indexed 1..n, in place.
    void solve(std::vector<double>& x) const
    {
        for (int p = 1; p <= n_; ++p) {
            if (free_[p] || x[p] == 0) continue;
            const double* u = row(p);
            const double xp = x[p] / u[p];
            for (int i = p + 1, end = last(p); i <= end; ++i) x[i] -= u[i] * xp;
        }
        for (int e = n_; e >= 1; --e) {
            if (free_[e]) {
                x[e] = 0;
                continue;
            }
            const double* u = row(e);
            double s = x[e];
            for (int j = e + 1, end = last(e); j <= end; ++j) s -= u[j] * x[j];
            x[e] = s / u[e];
        }
    }

private:
    const std::vector<double>& v_;
    const std::vector<std::size_t>& da_;
    const std::vector<char>& free_;
    int n_;
};

// The mode of pivot p in the factor: x(p) = 1, x(e) = 0 for e > p and for the other skipped pivots,
// and for the equations before p what their reduced rows give. Only the rows that reach the mode's
// entries are visited: the rows' last columns never decrease, so once a row ends before the lowest
// entry so far, every row before it does too.
std::vector<ModeEntry> ModeOf(const std::vector<double>& v, const std::vector<std::size_t>& da, const std::vector<char>& skipped,
                              int p)
{
    auto last = [&](int r) { return r + static_cast<int>(da[r + 1] - da[r]) - 1; };
    std::vector<double> x(static_cast<std::size_t>(p) + 1, 0.0);
    x[p] = 1;
    std::vector<ModeEntry> mode{{p, 1.0}};
    int low = p;
    for (int r = p - 1; r >= 1; --r) {
        if (last(r) < low) break;
        if (skipped[r]) continue;
        const double* u = &v[da[r]] - r;
        double sum = 0;
        for (int j = low, end = std::min(last(r), p); j <= end; ++j) sum += u[j] * x[j];
        const double value = -sum / u[r];
        // Far below the noise of the mode (whose entry p is 1): rounding, which would otherwise
        // spread through every row that a noise term couples.
        if (!(std::fabs(value) > ModeNoise * 1e-3)) continue;
        x[r] = value;
        mode.push_back({r, value});
        low = r;
    }
    double largest = 0;
    for (const ModeEntry& e : mode) largest = std::max(largest, std::fabs(e.value));
    std::erase_if(mode, [&](const ModeEntry& e) { return !(std::fabs(e.value) > ModeNoise * largest); });
    std::sort(mode.begin(), mode.end(), [](const ModeEntry& a, const ModeEntry& b) { return a.equation < b.equation; });
    return mode;
}

// Whether loading k acts along a mode: the work of its loads on the mode's displacements is more than
// the rounding left by loads that balance along it.
bool LoadsAlong(const SkylineProfile& profile, int k, const std::vector<ModeEntry>& mode)
{
    double work = 0, parts = 0, largestLoad = 0, largestMove = 0;
    for (const ModeEntry& e : mode) {
        const double w = e.value * profile.rightHandSide(e.equation, k);
        work += w;
        parts += std::fabs(w);
        largestMove = std::max(largestMove, std::fabs(e.value));
    }
    for (int n = 1; n <= profile.equationCount(); ++n) largestLoad = std::max(largestLoad, std::fabs(profile.rightHandSide(n, k)));
    return std::fabs(work) > LoadAlongFreeMotionRatio * parts && std::fabs(work) > 1e-10 * largestLoad * largestMove;
}

// r = b − K·d with K the assembled upper triangle.
void Residual(const std::vector<double>& k, const std::vector<std::size_t>& da, int n, const std::vector<double>& d,
              std::vector<double>& r)
{
    for (int row = 1; row <= n; ++row) {
        const double* kr = &k[da[row]] - row;
        const int end = row + static_cast<int>(da[row + 1] - da[row]) - 1;
        r[row] -= kr[row] * d[row];
        for (int m = row + 1; m <= end; ++m) {
            r[row] -= kr[m] * d[m];
            r[m] -= kr[m] * d[row];
        }
    }
}

// Whether a mode's work on itself in the assembled system, K·x·x, is no more than the rounding of the
// terms that cancel in it, |K|·|x|·|x|: a motion that nothing but rounding resists.
bool WithinRoundingOfFree(const std::vector<double>& k, const std::vector<std::size_t>& da, int n, const std::vector<ModeEntry>& mode)
{
    std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
    for (const ModeEntry& e : mode) x[static_cast<std::size_t>(e.equation)] = e.value;
    double work = 0, terms = 0;
    for (int row = 1; row <= n; ++row) {
        const double* kr = &k[da[row]] - row;
        const int end = row + static_cast<int>(da[row + 1] - da[row]) - 1;
        work += kr[row] * x[row] * x[row];
        terms += std::fabs(kr[row] * x[row] * x[row]);
        for (int m = row + 1; m <= end; ++m) {
            work += 2 * kr[m] * x[row] * x[m];
            terms += 2 * std::fabs(kr[m] * x[row] * x[m]);
        }
    }
    return std::fabs(work) <= FreeMotionWorkRatio * terms;
}

}  // namespace

ProfileSolveOutcome SolveProfile(SkylineProfile& profile, int loadCaseCount, const std::vector<char>& mayStayFree,
                                 const FreeMotionJudge& judge)
{
    const int n = profile.equationCount();
    std::vector<double>& v = profile.values();
    const std::vector<std::size_t>& da = profile.diagonalAddresses();
    if (loadCaseCount > LoadingSlots) loadCaseCount = LoadingSlots;

    // Equations that nothing stiffens: allowed to stay at 0 when unloaded, else refused.
    std::vector<double> diagonal(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<char> free(static_cast<std::size_t>(n) + 1, 0);
    for (int e = 1; e <= n; ++e) {
        diagonal[e] = v[da[e]];
        if (diagonal[e] != 0) continue;
        if (e >= static_cast<int>(mayStayFree.size()) || !mayStayFree[e]) return {ProfileSolveOutcome::Kind::Mechanism, e, 0, FreeMotion::Mechanism, {}};
        for (int k = 1; k <= loadCaseCount; ++k)
            if (profile.rightHandSide(e, k) != 0) return {ProfileSolveOutcome::Kind::LoadOnFreeUnknown, e, k, FreeMotion::Mechanism, {}};
        free[e] = 1;
    }
    const std::vector<double> assembled(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(profile.profileSize() + 1));

    // Forward elimination of the matrix. Row p covers columns p..last(p); every row i below it up
    // to last(p) reaches at least last(p), so the terms (i, i..last(p)) all lie in row i. A pivot
    // without stiffness eliminates nothing: its mode is judged below.
    std::vector<int> withoutStiffness;
    for (int p = 1; p <= n; ++p) {
        if (free[p]) continue;
        const double pivot = v[da[p]];
        if (!(pivot > MechanismPivotRatio * diagonal[p])) {
            if (!judge) return {ProfileSolveOutcome::Kind::Mechanism, p, 0, FreeMotion::Mechanism, {}};
            withoutStiffness.push_back(p);
            free[p] = 1;
            continue;
        }
        // A small pivot may be the rounding of a free motion of the whole structure that members far
        // stiffer than what holds it leave behind (a massive foundation beam): its mode is tried on
        // the assembled system, where the elimination's rounding does not reach.
        if (judge && pivot <= DoubtfulPivotRatio * diagonal[p]) {
            std::vector<ModeEntry> mode = ModeOf(v, da, free, p);
            if (WithinRoundingOfFree(assembled, da, n, mode) && judge(mode) == FreeMotion::WholeStructure) {
                withoutStiffness.push_back(p);
                free[p] = 1;
                continue;
            }
        }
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

    // A mode that moves parts of the structure against each other fails whatever its loads; the
    // others only when a loading acts along them.
    std::vector<std::vector<ModeEntry>> modes;
    std::vector<FreeMotion> motions;
    for (const int p : withoutStiffness) {
        modes.push_back(ModeOf(v, da, free, p));
        motions.push_back(judge(modes.back()));
        if (motions.back() == FreeMotion::Mechanism) return {ProfileSolveOutcome::Kind::Mechanism, p, 0, FreeMotion::Mechanism, {}};
    }
    for (std::size_t m = 0; m < modes.size(); ++m)
        for (int k = 1; k <= loadCaseCount; ++k)
            if (LoadsAlong(profile, k, modes[m]))
                return {ProfileSolveOutcome::Kind::LoadOnFreeMotion, withoutStiffness[m], k, motions[m], {}};

    // Each loading: solution, then two steps of refinement on the residual of the assembled
    // system, which keeps the joints in balance to rounding even in long, slender models.
    const Factors factors(v, da, free, n);
    std::vector<double> b(static_cast<std::size_t>(n) + 1), d(b.size()), r(b.size());
    for (int k = 1; k <= loadCaseCount; ++k) {
        for (int e = 1; e <= n; ++e) b[e] = profile.rightHandSide(e, k);
        d = b;
        factors.solve(d);
        for (int step = 0; step < 2; ++step) {
            r = b;
            Residual(assembled, da, n, d, r);
            factors.solve(r);
            for (int e = 1; e <= n; ++e) d[e] += r[e];
        }
        // A mechanism whose pivot rounding hid (short stiff members beside long ones leave the
        // later pivots that much less exact) shows here: the loads push it along its free motion,
        // the displacements grow without bound and the joints stay out of balance.
        r = b;
        Residual(assembled, da, n, d, r);
        double load = 0, unbalanced = 0;
        int largest = 1;
        for (int e = 1; e <= n; ++e) {
            load = std::max(load, std::fabs(b[e]));
            if (!(std::fabs(r[e]) <= unbalanced)) unbalanced = std::fabs(r[e]);  // a NaN stays
            if (!(std::fabs(d[e]) <= std::fabs(d[largest]))) largest = e;
        }
        if (!(unbalanced <= MechanismResidualRatio * load)) return {ProfileSolveOutcome::Kind::Mechanism, largest, 0, FreeMotion::Mechanism, {}};
        for (int e = 1; e <= n; ++e) profile.rightHandSide(e, k) = std::fabs(d[e]) < 9.999999e-21 ? 0 : d[e];
    }
    ProfileSolveOutcome solved;
    for (std::size_t m = 0; m < modes.size(); ++m)
        if (motions[m] == FreeMotion::WholeStructure) solved.restingMotions.push_back(std::move(modes[m]));
    return solved;
}

}  // namespace kiv1
