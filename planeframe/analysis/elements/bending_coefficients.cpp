#include "planeframe/analysis/elements/bending_coefficients.h"

#include <cmath>

namespace kiv1 {
namespace {

using Real = long double;

// Below this ξ the shares are summed from their series in ε = ξ⁴. Successive terms fall by about
// 4ε/500 (500 being the fourth power of a clamped beam's first eigenvalue, 4.73), so ten terms leave
// less than 1e-20 of the share at ξ = 1.
constexpr double SeriesBelowXi = 1;

// The series of each share: Σ c_n·εⁿ, n = 1..10, the Taylor coefficients of the closed forms below.
constexpr int SeriesTerms = 10;
constexpr double RnSeries[SeriesTerms] = {0.0380952380952381, -0.0002601983554364507, 2.0458251750768758e-06,
    -1.6315211752981134e-08, 1.303405284902729e-10, -1.0415138111475262e-12, 8.322686528819613e-15,
    -6.650644649088034e-17, 5.314521567574446e-19, -4.246827623359181e-21};
constexpr double RfSeries[SeriesTerms] = {-0.02857142857142857, 0.0002512654893607275, -2.0365122405938733e-06,
    1.6305425529273883e-08, -1.3033023754963236e-10, 1.0415029887288362e-12, -8.32267514740157e-15,
    6.650643452158221e-17, -5.314521441699001e-19, 4.246827610121456e-21};
constexpr double CnSeries[SeriesTerms] = {0.20952380952380953, -0.0012258640830069402, 9.523020860889342e-06,
    -7.583714592758052e-08, 6.05744912249149e-10, -4.840219016278238e-12, 3.867783553835361e-14,
    -3.090737990492844e-16, 2.4698046113846502e-18, -1.973617801716829e-20};
constexpr double CfSeries[SeriesTerms] = {-0.12380952380952381, 0.0011550882979454407, -9.449775889685187e-06,
    7.576022789201552e-08, -6.056640320601896e-10, 4.840133959494816e-12, -3.8677746088267124e-14,
    3.0907370497887123e-16, -2.4698045124552484e-18, 1.9736177913128916e-20};
constexpr double TnSeries[SeriesTerms] = {1.4857142857142858, -0.005837971552257267, 4.437990832548656e-05,
    -3.5256124744399736e-07, 2.8151938211476363e-09, -2.2493968002407788e-11, 1.7974670144633293e-13,
    -1.4363512472224142e-15, 1.1477862636110954e-17, -9.171945686537257e-20};
constexpr double TfSeries[SeriesTerms] = {-0.5142857142857142, 0.005273139558853845, -4.380351319126829e-05,
    3.5195665284109865e-07, -2.8145581515859733e-09, 2.2493299514146843e-11, -1.797459984303902e-13,
    1.436350507893961e-15, -1.1477861858594214e-17, 9.171945604769501e-20};
constexpr double ShearSeries[SeriesTerms] = {-0.002777777777777778, 2.2045855379188714e-05, -1.7612947507127402e-07,
    1.4074379931834025e-09, -1.1246816879138658e-11, 8.987317496918078e-14, -7.181754387790938e-16,
    5.738931123676292e-18, -4.5859728228266895e-20, 3.6646452585825423e-22};
constexpr double MomentSeries[SeriesTerms] = {-0.0005952380952380953, 4.743199187643632e-06, -3.789934345489901e-08,
    3.0285223607733463e-10, -2.4200882439432634e-12, 1.9338895406655184e-14, -1.545368760070389e-16,
    1.2349022809599748e-18, -9.868088982574301e-21, 7.885577803963458e-23};

double Share(const double (&series)[SeriesTerms], Real epsilon)
{
    Real sum = 0;
    for (int n = SeriesTerms - 1; n >= 0; --n) sum = (sum + series[n]) * epsilon;
    return static_cast<double>(sum);
}

// For ξ ≥ 1 the hyperbolic values divided by E = e^ξ / 2, which never overflow.
struct LargeXi {
    Real hs, hc, r, sn, cs;  // sinh/E, cosh/E, 1/E, sin, cos
};

LargeXi LargeXiValues(Real x)
{
    const Real t = std::exp(-2 * x);
    return {1 - t, 1 + t, 2 * std::exp(-x), std::sin(x), std::cos(x)};
}

}  // namespace

BendingCoefficients SplitBendingCoefficients::whole() const
{
    return {plain.rn + bed.rn, plain.rf + bed.rf, plain.cn + bed.cn, plain.cf + bed.cf, plain.tn + bed.tn, plain.tf + bed.tf};
}

BendingCoefficients PlainBeamCoefficients()
{
    return {};
}

SplitBendingCoefficients FoundationBeamSplitCoefficients(double xiIn)
{
    SplitBendingCoefficients split;
    if (!(xiIn > 0)) return split;
    const Real x = xiIn;
    BendingCoefficients& b = split.bed;
    if (xiIn < SeriesBelowXi) {
        const Real epsilon = x * x * x * x;
        b = {Share(RnSeries, epsilon), Share(RfSeries, epsilon), Share(CnSeries, epsilon),
             Share(CfSeries, epsilon), Share(TnSeries, epsilon), Share(TfSeries, epsilon)};
        return split;
    }
    // The closed forms: rn = 2ξ(sh·ch − sn·cs)/D, rf = 2ξ(ch·sn − sh·cs)/D, cn = 2ξ²(sh² + sn²)/D,
    // cf = 4ξ²·sh·sn/D, tn = 4ξ³(sh·ch + sn·cs)/D, tf = 4ξ³(ch·sn + sh·cs)/D with D = sh² − sn². Here the bed
    // is no small share, and the far terms fall to e^−ξ: the coefficients are kept whole, as the bed's.
    split.plain = {0, 0, 0, 0, 0, 0};
    const LargeXi v = LargeXiValues(x);
    const Real snr = v.sn * v.r, csr = v.cs * v.r;
    const Real d = v.hs * v.hs - snr * snr;
    b.rn = static_cast<double>(2 * x * (v.hs * v.hc - snr * csr) / d);
    b.rf = static_cast<double>(2 * x * (v.hc * snr - v.hs * csr) / d);
    b.cn = static_cast<double>(2 * x * x * (v.hs * v.hs + snr * snr) / d);
    b.cf = static_cast<double>(4 * x * x * v.hs * snr / d);
    b.tn = static_cast<double>(4 * x * x * x * (v.hs * v.hc + snr * csr) / d);
    b.tf = static_cast<double>(4 * x * x * x * (v.hc * snr + v.hs * csr) / d);
    return split;
}

BendingCoefficients FoundationBeamCoefficients(double xi)
{
    return FoundationBeamSplitCoefficients(xi).whole();
}

UniformLoadFactors FoundationUniformLoadFactors(double xiIn)
{
    UniformLoadFactors u;
    if (!(xiIn > 0)) return u;
    const Real x = xiIn;
    if (xiIn < SeriesBelowXi) {
        const Real epsilon = x * x * x * x;
        u.shear += Share(ShearSeries, epsilon);
        u.moment += Share(MomentSeries, epsilon);
        return u;
    }
    // Shear q·L·(cosh − cos)/(ξ(sinh + sin)), moment q·L²·(sinh − sin)/(2ξ²(sinh + sin)).
    const LargeXi v = LargeXiValues(x);
    const Real denominator = v.hs + v.sn * v.r;
    return {static_cast<double>((v.hc - v.cs * v.r) / (x * denominator)),
            static_cast<double>((v.hs - v.sn * v.r) / (2 * x * x * denominator))};
}

}  // namespace kiv1
