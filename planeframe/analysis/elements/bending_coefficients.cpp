#include "planeframe/analysis/elements/bending_coefficients.h"

#include <cmath>

namespace kiv1 {
namespace {

using Real = long double;

// sinh x − sin x without cancellation for small x: 2·(x³/3! + x⁷/7! + x¹¹/11! + …).
Real SinhMinusSin(Real x)
{
    if (x >= 1) return std::sinh(x) - std::sin(x);
    Real term = x * x * x / 6;
    Real sum = 0;
    const Real x4 = x * x * x * x;
    for (int n = 3; n < 200 && term != 0; n += 4) {
        sum += term;
        term *= x4 / ((n + 1) * (n + 2) * (n + 3) * (n + 4));
        if (term < sum * 1e-22L) break;
    }
    return 2 * sum;
}

// The hyperbolic and circular values of ξ, in the forms that keep precision at both ends of the
// range: for ξ < 1 the sums and differences S± = sinh ± sin, C± = cosh ± cos; for ξ ≥ 1 the
// hyperbolic values divided by E = e^ξ / 2, which never overflow.
struct SmallXi {
    Real sMinus, sPlus, cMinus, cPlus, sh, sn;
};

SmallXi SmallXiValues(Real x)
{
    SmallXi v;
    v.sh = std::sinh(x);
    v.sn = std::sin(x);
    v.sMinus = SinhMinusSin(x);
    v.sPlus = v.sh + v.sn;
    const Real a = std::sinh(x / 2), b = std::sin(x / 2);
    v.cMinus = 2 * (a * a + b * b);  // cosh x − cos x
    v.cPlus = std::cosh(x) + std::cos(x);
    return v;
}

struct LargeXi {
    Real hs, hc, r, sn, cs;  // sinh/E, cosh/E, 1/E, sin, cos
};

LargeXi LargeXiValues(Real x)
{
    const Real t = std::exp(-2 * x);
    return {1 - t, 1 + t, 2 * std::exp(-x), std::sin(x), std::cos(x)};
}

}  // namespace

BendingCoefficients PlainBeamCoefficients()
{
    return {};
}

BendingCoefficients FoundationBeamCoefficients(double xiIn)
{
    const Real x = xiIn;
    if (!(x >= FoundationNegligibleXi)) return PlainBeamCoefficients();
    BendingCoefficients c;
    if (x < 1) {
        const SmallXi v = SmallXiValues(x);
        const Real d = v.sMinus * v.sPlus;  // sinh² − sin²
        const SmallXi twice = SmallXiValues(2 * x);
        c.rn = static_cast<double>(x * twice.sMinus / d);
        c.rf = static_cast<double>(x * (v.cMinus * v.sPlus - v.cPlus * v.sMinus) / d);
        c.cf = static_cast<double>(4 * x * x * v.sh * v.sn / d);
        c.cn = static_cast<double>(2 * x * x * (v.sh * v.sh + v.sn * v.sn) / d);
        c.tn = static_cast<double>(2 * x * x * x * twice.sPlus / d);
        c.tf = static_cast<double>(2 * x * x * x * (v.cPlus * v.sPlus - v.cMinus * v.sMinus) / d);
        return c;
    }
    const LargeXi v = LargeXiValues(x);
    const Real snr = v.sn * v.r, csr = v.cs * v.r;
    const Real d = v.hs * v.hs - snr * snr;
    c.rn = static_cast<double>(2 * x * (v.hs * v.hc - snr * csr) / d);
    c.rf = static_cast<double>(2 * x * (v.hc * snr - v.hs * csr) / d);
    c.cf = static_cast<double>(4 * x * x * v.hs * snr / d);
    c.cn = static_cast<double>(2 * x * x * (v.hs * v.hs + snr * snr) / d);
    c.tn = static_cast<double>(4 * x * x * x * (v.hs * v.hc + snr * csr) / d);
    c.tf = static_cast<double>(4 * x * x * x * (v.hc * snr + v.hs * csr) / d);
    return c;
}

UniformLoadFactors FoundationUniformLoadFactors(double xiIn)
{
    const Real x = xiIn;
    if (!(x >= FoundationNegligibleXi)) return {};
    // Shear q·L·(cosh − cos)/(ξ(sinh + sin)), moment q·L²·(sinh − sin)/(2ξ²(sinh + sin)).
    if (x < 1) {
        const SmallXi v = SmallXiValues(x);
        return {static_cast<double>(v.cMinus / (x * v.sPlus)), static_cast<double>(v.sMinus / (2 * x * x * v.sPlus))};
    }
    const LargeXi v = LargeXiValues(x);
    const Real denominator = v.hs + v.sn * v.r;
    return {static_cast<double>((v.hc - v.cs * v.r) / (x * denominator)),
            static_cast<double>((v.hs - v.sn * v.r) / (2 * x * x * denominator))};
}

}  // namespace kiv1
