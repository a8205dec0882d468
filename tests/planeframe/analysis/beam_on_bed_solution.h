#pragma once
// The exact solution of a beam on an elastic (Winkler) foundation, worked out independently of the analysis
// for the tests to check it against: the decaying waves of each end, the long beam's response to each point
// load and the settlement under a uniform load, with the ends' conditions solved for directly.

#include <cmath>
#include <utility>
#include <vector>

namespace kiv1::testing_support {

// EI·w'''' + k·w = q + Σ P·δ(x − a) on 0 ≤ x ≤ L, w along the loads: w = q/k + the long beam's response to
// each point load + the waves decaying from each end, e^−t(c₁·cos t + c₂·sin t) + e^−u(c₃·cos u + c₄·sin u),
// t = λx, u = λ(L − x). Each end is held (w = 0) or free with a given shear there (0 unless a force acts at
// the end: a force P along the loads at end I leaves V = −P there, at end J V = P), with a given sagging
// moment. Moment M = −EI·w'', shear V = M' = −EI·w'''.
struct BedEnd {
    bool held = true;
    double moment = 0;
    double shear = 0;  // of a free end
};

class BeamOnBed {
public:
    BeamOnBed(double L, double EI, double k, double q, std::vector<std::pair<double, double>> points, BedEnd i, BedEnd j)
        : L_(L), EI_(EI), k_(k), q_(q), lambda_(std::pow(k / (4 * EI), 0.25)), points_(std::move(points))
    {
        double m[4][5] = {};
        const auto row = [&](int r, double x, int order, double value) {
            for (int c = 0; c < 4; ++c) m[r][c] = wave(c, x, order);
            m[r][4] = value - particular(x, order);
        };
        row(0, 0, i.held ? 0 : 3, i.held ? 0 : -i.shear / EI);
        row(1, 0, 2, -i.moment / EI);
        row(2, L, j.held ? 0 : 3, j.held ? 0 : -j.shear / EI);
        row(3, L, 2, -j.moment / EI);
        for (int p = 0; p < 4; ++p) {
            int best = p;
            for (int r = p + 1; r < 4; ++r)
                if (std::fabs(m[r][p]) > std::fabs(m[best][p])) best = r;
            for (int c = 0; c < 5; ++c) std::swap(m[p][c], m[best][c]);
            for (int r = 0; r < 4; ++r) {
                if (r == p) continue;
                const double f = m[r][p] / m[p][p];
                for (int c = p; c < 5; ++c) m[r][c] -= f * m[p][c];
            }
        }
        for (int c = 0; c < 4; ++c) c_[c] = m[c][4] / m[c][c];
    }

    double lambda() const { return lambda_; }
    double deflection(double x) const { return derivative(x, 0); }
    double slope(double x) const { return derivative(x, 1); }
    double moment(double x) const { return -EI_ * derivative(x, 2); }
    double shear(double x) const { return -EI_ * derivative(x, 3); }

private:
    double derivative(double x, int order) const
    {
        double sum = particular(x, order);
        for (int c = 0; c < 4; ++c) sum += c_[c] * wave(c, x, order);
        return sum;
    }

    // The order-th derivative in x of wave c: e^−s·cos s or e^−s·sin s, s = t (c = 0, 1) or u (c = 2, 3).
    double wave(int c, double x, int order) const
    {
        const bool fromJ = c >= 2;
        const double s = lambda_ * (fromJ ? L_ - x : x), e = std::exp(-s), co = std::cos(s), si = std::sin(s);
        double d = 0;
        if (c % 2 == 0) {
            const double f[4] = {co, -(co + si), 2 * si, 2 * (co - si)};
            d = e * f[order];
        } else {
            const double g[4] = {si, co - si, -2 * co, 2 * (co + si)};
            d = e * g[order];
        }
        return d * std::pow(fromJ ? -lambda_ : lambda_, order);
    }

    // The uniform load's settlement and the long beam's response to each point load:
    // w = Pλ/2k·h(λ|x − a|), h(s) = e^−s(cos s + sin s).
    double particular(double x, int order) const
    {
        double sum = order == 0 ? q_ / k_ : 0;
        for (const auto& [p, a] : points_) {
            const double s = lambda_ * std::fabs(x - a), sign = x < a ? -1 : 1, e = std::exp(-s), co = std::cos(s), si = std::sin(s);
            const double h[4] = {co + si, -2 * si, 2 * (si - co), 4 * co};
            sum += p * lambda_ / (2 * k_) * e * h[order] * std::pow(lambda_, order) * (order % 2 == 1 ? sign : 1);
        }
        return sum;
    }

    double L_, EI_, k_, q_, lambda_;
    std::vector<std::pair<double, double>> points_;
    double c_[4] = {};
};

}  // namespace kiv1::testing_support
