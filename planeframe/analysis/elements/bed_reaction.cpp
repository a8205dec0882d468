#include "planeframe/analysis/elements/bed_reaction.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kiv1 {
namespace {

// Below this λL the shape functions are summed from their series in ε = (λL)⁴; successive orders fall
// by about 4ε/500 (500 the fourth power of a clamped beam's first eigenvalue), so twelve orders leave
// less than 1e-24 at λL = 1. Beyond, the decaying waves from each end are far enough apart to be
// solved for without loss.
constexpr double SeriesBelowXi = 1;
constexpr int SeriesOrders = 12;

using Polynomial = std::vector<double>;  // coefficients of s⁰, s¹, … on 0 ≤ s ≤ 1

double ValueAt(const Polynomial& p, double s)
{
    double sum = 0;
    for (auto it = p.rbegin(); it != p.rend(); ++it) sum = sum * s + *it;
    return sum;
}

double SlopeAt1(const Polynomial& p)
{
    double sum = 0;
    for (std::size_t k = 1; k < p.size(); ++k) sum += static_cast<double>(k) * p[k];
    return sum;
}

// ∫₀¹ s^power·p(s) ds.
double Moment(const Polynomial& p, int power)
{
    double sum = 0;
    for (std::size_t k = 0; k < p.size(); ++k) sum += p[k] / static_cast<double>(k + static_cast<std::size_t>(power) + 1);
    return sum;
}

// The shape functions in s = x/L, with slopes per unit of s, as Σ εⁿ·N⁽ⁿ⁾(s): N⁽⁰⁾ the plain beam's cubics
// for a unit value or slope at one end, and each next order the deflection with all four ends held that
// the bed's push −4ε·N⁽ⁿ⁻¹⁾ gives (W'''' + 4ε·W = 0 in s).
struct SeriesShapes {
    // [shape][order]: shapes 0 value at I, 1 slope at I, 2 value at J, 3 slope at J.
    Polynomial terms[4][SeriesOrders + 1];
    double integral[4][SeriesOrders + 1];       // ∫₀¹ N ds
    double firstMoment[4][SeriesOrders + 1];    // ∫₀¹ s·N ds

    SeriesShapes()
    {
        const Polynomial cubics[4] = {{1, 0, -3, 2}, {0, 1, -2, 1}, {0, 0, 3, -2}, {0, 0, -1, 1}};
        for (int i = 0; i < 4; ++i) {
            terms[i][0] = cubics[i];
            for (int n = 1; n <= SeriesOrders; ++n) {
                // Four integrations from s = 0 of −4·N⁽ⁿ⁻¹⁾ (value and slope 0 at I), then the cubic that brings
                // value and slope to 0 at J.
                const Polynomial& before = terms[i][n - 1];
                Polynomial p(before.size() + 4, 0.0);
                for (std::size_t k = 0; k < before.size(); ++k) {
                    const double d = static_cast<double>(k);
                    p[k + 4] = -4 * before[k] / ((d + 1) * (d + 2) * (d + 3) * (d + 4));
                }
                const double at1 = ValueAt(p, 1), slope1 = SlopeAt1(p);
                p[2] += -3 * at1 + slope1;
                p[3] += 2 * at1 - slope1;
                terms[i][n] = std::move(p);
            }
            for (int n = 0; n <= SeriesOrders; ++n) {
                integral[i][n] = Moment(terms[i][n], 0);
                firstMoment[i][n] = Moment(terms[i][n], 1);
            }
        }
    }
};

const SeriesShapes& Series()
{
    static const SeriesShapes shapes;
    return shapes;
}

}  // namespace

// The shape functions of an element in physical units: unit value at I, unit slope at I (per metre), unit
// value at J, unit slope at J; their integrals over the element, and what they leave of the bed's share.
class BedShapeFunctions {
public:
    virtual ~BedShapeFunctions() = default;
    double integral[4] = {};     // ∫₀ᴸ Φᵢ dx
    double firstMoment[4] = {};  // ∫₀ᴸ x·Φᵢ dx
    // What a load p at x, or spread over the element, leaves to the bed with the ends held, and its
    // moment about I: p·(1 − Φ₁ − Φ₃) and p·(x − L·Φ₃ − Φ₂ − Φ₄).
    virtual std::pair<double, double> heldShareAt(double x) const = 0;
    virtual std::pair<double, double> heldShareSpread() const = 0;
};

namespace {

class SeriesShapeFunctions : public BedShapeFunctions {
public:
    SeriesShapeFunctions(double length, double xi) : L_(length)
    {
        const SeriesShapes& s = Series();
        const double epsilon = xi * xi * xi * xi;
        powers_[0] = 1;
        for (int n = 1; n <= SeriesOrders; ++n) powers_[n] = powers_[n - 1] * epsilon;
        for (int i = 0; i < 4; ++i) {
            const double slopeScale = (i == 1 || i == 3) ? L_ : 1.0;
            double a = 0, b = 0;
            for (int n = SeriesOrders; n >= 0; --n) {
                a += powers_[n] * s.integral[i][n];
                b += powers_[n] * s.firstMoment[i][n];
            }
            integral[i] = L_ * slopeScale * a;
            firstMoment[i] = L_ * L_ * slopeScale * b;
        }
    }

    // The plain cubics add up to 1 (values) and to s (slopes and the value at J): only the bed's orders
    // are left, summed without that cancellation.
    std::pair<double, double> heldShareAt(double x) const override
    {
        const SeriesShapes& s = Series();
        const double at = std::clamp(x / L_, 0.0, 1.0);
        double force = 0, moment = 0;
        for (int n = SeriesOrders; n >= 1; --n) {
            force -= powers_[n] * (ValueAt(s.terms[0][n], at) + ValueAt(s.terms[2][n], at));
            moment -= powers_[n] * (ValueAt(s.terms[1][n], at) + ValueAt(s.terms[2][n], at) + ValueAt(s.terms[3][n], at));
        }
        return {force, L_ * moment};
    }

    std::pair<double, double> heldShareSpread() const override
    {
        const SeriesShapes& s = Series();
        double force = 0, moment = 0;
        for (int n = SeriesOrders; n >= 1; --n) {
            force -= powers_[n] * (s.integral[0][n] + s.integral[2][n]);
            moment -= powers_[n] * (s.integral[1][n] + s.integral[2][n] + s.integral[3][n]);
        }
        return {L_ * force, L_ * L_ * moment};
    }

private:
    double L_;
    double powers_[SeriesOrders + 1] = {};
};

// Beyond λL = 1: w = e^−t(a·cos t + b·sin t) + e^−t'(c·cos t' + d·sin t'), t = λx, t' = λ(L − x).
class WaveShapeFunctions : public BedShapeFunctions {
public:
    WaveShapeFunctions(double length, double xi) : L_(length), lambda_(xi / length)
    {
        const double e = std::exp(-xi), c = std::cos(xi), s = std::sin(xi);
        // Rows: value at I, slope at I / λ, value at J, slope at J / λ; columns: the four waves.
        double a[4][8] = {{1, 0, e * c, e * s},
                          {-1, 1, e * (c + s), -e * (c - s)},
                          {e * c, e * s, 1, 0},
                          {-e * (c + s), e * (c - s), 1, -1}};
        for (int i = 0; i < 4; ++i) a[i][4 + i] = (i == 1 || i == 3) ? 1 / lambda_ : 1;
        // Gauss-Jordan with partial pivoting: the right half becomes the waves' amounts for each shape.
        for (int p = 0; p < 4; ++p) {
            int best = p;
            for (int r = p + 1; r < 4; ++r)
                if (std::fabs(a[r][p]) > std::fabs(a[best][p])) best = r;
            for (int col = 0; col < 8; ++col) std::swap(a[p][col], a[best][col]);
            for (int r = 0; r < 4; ++r) {
                if (r == p) continue;
                const double f = a[r][p] / a[p][p];
                for (int col = p; col < 8; ++col) a[r][col] -= f * a[p][col];
            }
        }
        for (int wave = 0; wave < 4; ++wave)
            for (int shape = 0; shape < 4; ++shape) amount_[wave][shape] = a[wave][4 + shape] / a[wave][wave];

        // ∫₀^ξ e^−t cos t dt, ∫₀^ξ e^−t sin t dt and the same times t.
        const double gc = (1 - e * (c - s)) / 2, gs = (1 - e * (s + c)) / 2;
        const double hc = e * (s - xi * (c - s)) / 2, hs = (1 - e * (xi * (s + c) + c)) / 2;
        const double waveIntegral[4] = {gc / lambda_, gs / lambda_, gc / lambda_, gs / lambda_};
        const double waveMoment[4] = {hc / (lambda_ * lambda_), hs / (lambda_ * lambda_), L_ * gc / lambda_ - hc / (lambda_ * lambda_),
                                      L_ * gs / lambda_ - hs / (lambda_ * lambda_)};
        for (int shape = 0; shape < 4; ++shape)
            for (int wave = 0; wave < 4; ++wave) {
                integral[shape] += amount_[wave][shape] * waveIntegral[wave];
                firstMoment[shape] += amount_[wave][shape] * waveMoment[wave];
            }
    }

    std::pair<double, double> heldShareAt(double x) const override
    {
        x = std::clamp(x, 0.0, L_);
        double phi[4];
        values(x, phi);
        return {1 - phi[0] - phi[2], x - L_ * phi[2] - phi[1] - phi[3]};
    }

    std::pair<double, double> heldShareSpread() const override
    {
        return {L_ - integral[0] - integral[2], L_ * L_ / 2 - L_ * integral[2] - integral[1] - integral[3]};
    }

private:
    void values(double x, double (&phi)[4]) const
    {
        const double t = lambda_ * x, u = lambda_ * (L_ - x);
        const double waves[4] = {std::exp(-t) * std::cos(t), std::exp(-t) * std::sin(t), std::exp(-u) * std::cos(u),
                                 std::exp(-u) * std::sin(u)};
        for (int shape = 0; shape < 4; ++shape) {
            phi[shape] = 0;
            for (int wave = 0; wave < 4; ++wave) phi[shape] += amount_[wave][shape] * waves[wave];
        }
    }

    double L_, lambda_;
    double amount_[4][4] = {};
};

// The push from the shape functions: the deflection along v of end I is vI·Φ₁ + θI·Φ₂ − vJ·Φ₃ + θJ·Φ₄
// from the end movements, plus the held deflection under the loads (which act along −v of end I).
BedPush PushOver(const BedShapeFunctions& shapes, double k, const std::array<double, 4>& ends, const LocalSpanLoads& loads)
{
    const double factor[4] = {ends[1], ends[0], -ends[3], ends[2]};
    double carried = 0, carriedMoment = 0;  // k·∫w dx and k·∫x·w dx
    for (int i = 0; i < 4; ++i) {
        carried += k * factor[i] * shapes.integral[i];
        carriedMoment += k * factor[i] * shapes.firstMoment[i];
    }
    if (loads.transverse != 0) {
        const auto [force, moment] = shapes.heldShareSpread();
        carried -= loads.transverse * force;
        carriedMoment -= loads.transverse * moment;
    }
    for (const LocalPointLoad& p : loads.points) {
        if (p.transverse == 0) continue;
        const auto [force, moment] = shapes.heldShareAt(p.at);
        carried -= p.transverse * force;
        carriedMoment -= p.transverse * moment;
    }
    return {-carried, -carriedMoment};
}

}  // namespace

BedShape::BedShape(const ElementSection& section)
{
    const double L = section.length, k = section.foundation;
    if (!(k > 0) || !(section.EI > 0) || !(L > 0)) return;
    k_ = k;
    const double xi = section.xi();
    if (xi < SeriesBelowXi)
        shapes_ = std::make_shared<SeriesShapeFunctions>(L, xi);
    else
        shapes_ = std::make_shared<WaveShapeFunctions>(L, xi);
}

BedPush BedShape::Push(const std::array<double, 4>& ends, const LocalSpanLoads& loads) const
{
    if (!shapes_) return {};
    return PushOver(*shapes_, k_, ends, loads);
}

BedPush ElementBedPush(const ElementSection& section, const std::array<double, 4>& ends, const LocalSpanLoads& loads)
{
    return BedShape(section).Push(ends, loads);
}

}  // namespace kiv1
