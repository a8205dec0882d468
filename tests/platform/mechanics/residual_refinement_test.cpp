// The refinement of a solution on its residual, on systems small enough to solve by hand: a soft column with a
// stiff arm on it (k = 1e3 t/m to the ground, K = 2e14 t/m between its top and the arm's tip, 1 t at the tip:
// the column's top moves F/k = 1 mm, the tip 5e-15 m further, and the arm carries the whole tonne), and
// diagonal systems whose factor is made wrong by a known amount. The stopping rule: corrections while the
// residual falls below RefinementFall of what it was, none once it leaves no more than RefinedShare, a step
// that leaves more undone, at most RefinementSteps.

#include "platform/mechanics/accurate_sum.h"
#include "platform/mechanics/residual_refinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform::mechanics {
namespace {

constexpr double Soft = 1e3, Stiff = 2e14, Load = 1;

// The arm's force, K (tip − top), from the movements' high and low parts, to twice double precision.
double ArmForce(const std::vector<double>& x, const std::vector<double>* low)
{
    AccurateSum force;
    force.AddProduct(Stiff, x[2]);
    force.AddProduct(-Stiff, x[1]);
    if (low) {
        force.AddProduct(Stiff, (*low)[2]);
        force.AddProduct(-Stiff, (*low)[1]);
    }
    return force.Value();
}

// The column and arm's residual from their two springs (never from a factor): at the top the column's spring
// and the arm; at the tip the load and the arm. Places 1 and 2, one loading.
void ColumnAndArmResidual(const std::vector<double>& x, const std::vector<double>* low, Residual& r)
{
    const double column = Soft * (x[1] + (low ? (*low)[1] : 0.0)), arm = ArmForce(x, low);
    r.Unbalanced[1] = -column + arm;
    r.Size[1] = std::fabs(column) + std::fabs(arm);
    r.Unbalanced[2] = Load - arm;
    r.Size[2] = Load + std::fabs(arm);
}

// The inverse of the column and arm's stiffness, as double precision gives it: [[1/k, 1/k], [1/k, 1/k + 1/K]].
void SolveColumnAndArm(std::vector<double>& f)
{
    const double top = (f[1] + f[2]) / Soft, tip = top + f[2] / Stiff;
    f[1] = top;
    f[2] = tip;
}

TEST(ResidualRefinement, AStiffArmCarriesItsLoadOnceTheSolutionKeepsItsDigitsBeyondDoublePrecision)
{
    // Solved directly, the tip's movement (1e-3 + 5e-15 m) is kept to 2e-19 m, so the arm's force, 2e14 times
    // the difference of the two movements, is known to some 4e-5 t only. Refined with a low part, the arm
    // carries the tonne to 1e-12, and the column's top takes it to the ground.
    const SolutionLayout layout{1, 2, 1};
    std::vector<double> x{0, 0, Load};
    SolveColumnAndArm(x);
    EXPECT_NEAR(x[1], Load / Soft, 1e-18);
    const Refinement refined = RefineOnResidual(x, layout, ColumnAndArmResidual, SolveColumnAndArm, true);
    ASSERT_EQ(refined.Low.size(), x.size());
    EXPECT_GE(refined.Steps, 1);
    EXPECT_NEAR(ArmForce(x, &refined.Low), Load, 1e-12);
    EXPECT_NEAR(Soft * (x[1] + refined.Low[1]), Load, 1e-12);
    ASSERT_EQ(refined.Shares.size(), 1u);
    EXPECT_LE(refined.Shares[0], thresholds::RefinedShare);
}

// A diagonal system a_i x_i = b_i whose factor gives `factor` times the right movement: each correction leaves
// (1 − factor) of the residual it corrects. `solves` counts the factor's solutions.
struct WrongFactor {
    std::vector<double> a{0, 2, 5, 1e-3};
    std::vector<double> b{0, 1, -3, 2e-3};
    double factor = 1;
    int solves = 0;

    void Residual(const std::vector<double>& x, const std::vector<double>*, platform::mechanics::Residual& r) const
    {
        for (std::size_t i = 1; i < a.size(); ++i) {
            r.Unbalanced[i] = b[i] - a[i] * x[i];
            r.Size[i] = std::fabs(b[i]) + std::fabs(a[i] * x[i]);
        }
    }
    void Solve(std::vector<double>& f)
    {
        ++solves;
        for (std::size_t i = 1; i < a.size(); ++i)
            f[i] = factor * f[i] / a[i];
    }
    Refinement Refine(std::vector<double>& x)
    {
        return RefineOnResidual(
            x, {1, a.size() - 1, 1}, [this](const std::vector<double>& h, const std::vector<double>* l, platform::mechanics::Residual& r) { Residual(h, l, r); },
            [this](std::vector<double>& f) { Solve(f); }, false);
    }
};

TEST(ResidualRefinement, StepsWhileTheResidualFallsByHalfAndNoFurther)
{
    // From x = 0 every equation's residual is all of its load: share 1 (b against |b| + |a x| = |b|). A factor
    // right to f leaves (1 − f) of the residual after each step, against forces of (2 − (1 − f)^n) |b| after n.
    // Right to 0.7, the residual falls by more than half every time and the steps run out at RefinementSteps,
    // 0.3^8 of it left. Right to 0.3, the first step leaves 0.7 / 1.3 of it, less but not below half: kept, and
    // the last. One with the wrong sign leaves twice the load against twice the forces, no less: undone, and the
    // solution stays.
    struct Case {
        double factor;
        int steps;
        double left;  // the part of the loads the residual keeps
        bool kept;
    };
    for (const Case c : {Case{0.7, thresholds::RefinementSteps, std::pow(0.3, 8), true}, Case{0.3, 1, 0.7, true},
                         Case{-1.0, 1, 1.0, false}}) {
        SCOPED_TRACE(c.factor);
        WrongFactor system;
        system.factor = c.factor;
        std::vector<double> x(4, 0.0);
        const Refinement refined = system.Refine(x);
        EXPECT_EQ(refined.Steps, c.steps);
        EXPECT_EQ(system.solves, c.steps);
        ASSERT_EQ(refined.Shares.size(), 1u);
        const double movedShare = 1 - c.left;  // x = (1 − left) b / a
        EXPECT_NEAR(refined.Shares[0], c.kept ? c.left / (1 + movedShare) : 1.0, 1e-12);
        EXPECT_NEAR(x[2], c.kept ? movedShare * -3 / 5 : 0.0, 1e-12);
        EXPECT_TRUE(refined.Low.empty());
    }
}

TEST(ResidualRefinement, ASolutionWithinTheRefinedShareTakesNoStep)
{
    // Solved exactly, x = b / a leaves nothing; one leaving 1e-10 of its forces (within RefinedShare, 1e-9)
    // takes no step either; one leaving 1e-8 takes them.
    for (const auto& [off, solves] : {std::pair{0.0, 0}, std::pair{1e-10, 0}, std::pair{1e-8, 1}}) {
        SCOPED_TRACE(off);
        WrongFactor system;
        std::vector<double> x(4, 0.0);
        for (std::size_t i = 1; i < 4; ++i)
            x[i] = (1 - off) * system.b[i] / system.a[i];
        system.Refine(x);
        EXPECT_EQ(system.solves > 0, solves > 0);
    }
}

TEST(ResidualRefinement, EachLoadingIsRefinedOnItsOwn)
{
    // Two loadings side by side (place 1 + 2 (e − 1) + (c − 1)) of the system 4 x = b: loading 1 solved
    // exactly, loading 2 from 0 with a factor right to 0.99. Loading 1 is left as it is, loading 2 refined.
    const SolutionLayout layout{1, 2, 2};
    const std::vector<double> b{0, 8, 1, -4, 2};  // e1c1, e1c2, e2c1, e2c2
    std::vector<double> x{0, 2, 0, -1, 0};
    std::vector<double> before = x;
    int solves = 0;
    const Refinement refined = RefineOnResidual(
        x, layout,
        [&](const std::vector<double>& h, const std::vector<double>*, Residual& r) {
            for (std::size_t i = 1; i < h.size(); ++i) {
                r.Unbalanced[i] = b[i] - 4 * h[i];
                r.Size[i] = std::fabs(b[i]) + std::fabs(4 * h[i]);
            }
        },
        [&](std::vector<double>& f) {
            ++solves;
            EXPECT_EQ(f[1], 0);  // loading 1 is not corrected
            EXPECT_EQ(f[3], 0);
            for (std::size_t i = 1; i < f.size(); ++i)
                f[i] = 0.99 * f[i] / 4;
        },
        false);
    EXPECT_GT(solves, 0);
    EXPECT_EQ(x[1], before[1]);
    EXPECT_EQ(x[3], before[3]);
    EXPECT_NEAR(x[2], 0.25, 1e-9);
    EXPECT_NEAR(x[4], 0.5, 1e-9);
    ASSERT_EQ(refined.Shares.size(), 2u);
    EXPECT_EQ(refined.Shares[0], 0);
    EXPECT_LE(refined.Shares[1], thresholds::RefinedShare);
}

TEST(ResidualRefinement, ResidualSharesAreMeasuredAsTheJointsBalanceMeasuresThem)
{
    // Against each equation's own forces, or, where less acts there, against UnseenImbalanceRatio /
    // BalanceRatio (a tenth) of the loading's largest forces at an equation. 1e-6 left of 10 t: 1e-7; 1e-6 left
    // where 1e-3 t acts, beside the 10 t: against 1 t, 1e-6; no residual left: 0; something left of a loading
    // with no forces: infinite; a residual that is no number: no number.
    const SolutionLayout layout{1, 2, 1};
    auto shareOf = [&](double r1, double s1, double r2, double s2) {
        Residual r{{0, r1, r2}, {0, s1, s2}};
        return ResidualShares(r, layout)[0];
    };
    EXPECT_DOUBLE_EQ(shareOf(1e-6, 10, 0, 10), 1e-7);
    EXPECT_DOUBLE_EQ(shareOf(0, 10, 1e-6, 1e-3), 1e-6);
    EXPECT_EQ(shareOf(0, 10, 0, 1e-3), 0);
    EXPECT_EQ(shareOf(1e-9, 0, 0, 0), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(shareOf(std::nan(""), 10, 0, 10)));
}

TEST(AccurateSum, KeepsWhatDoublePrecisionRoundsAway)
{
    // (1e16 + 1) · 1 − 1e16 · 1 in double is 0 (1e16 + 1 rounds to 1e16); kept to twice the precision, 1. A
    // product's own rounding: (1 + 2⁻³⁰)² − 1 − 2⁻²⁹ = 2⁻⁶⁰, which double precision drops from the product.
    AccurateSum sum;
    sum.AddProduct(1e16, 1);
    sum.Add(1);
    sum.AddProduct(-1e16, 1);
    EXPECT_EQ(sum.Value(), 1);
    const double a = 1 + std::ldexp(1.0, -30);
    AccurateSum square;
    square.AddProduct(a, a);
    square.Add(-1);
    square.Add(-std::ldexp(1.0, -29));
    EXPECT_EQ(square.Value(), std::ldexp(1.0, -60));
    // A number kept as high and low parts takes an addition below its last digit into its low part.
    double high = 1, low = 0;
    AddToSplitNumber(high, low, 1e-20);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1e-20);
    AddToSplitNumber(high, low, -1);
    EXPECT_EQ(high, 1e-20);
    EXPECT_EQ(low, 0);
}

}  // namespace
}  // namespace platform::mechanics
