// The push of a foundation element's bed worked out from the element's end movements and span loads,
// against closed forms and against the element's own stiffness terms and fixed-end reactions (a second,
// independent route to the same forces).

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "planeframe/analysis/elements/bed_reaction.h"
#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/element_stiffness.h"

namespace kiv1 {
namespace {

constexpr double L = 4, EI = 2.1e5;

// A section on a bed that gives the element λL = xi.
ElementSection SectionWithXi(double xi)
{
    const double lambda = xi / L;
    return {L, EI, 1e6, 4 * EI * lambda * lambda * lambda * lambda};
}

// λL from the plain limit to a long beam, on both sides of the change of method at 1.
const double Xis[] = {1e-6, 1e-3, 0.05, 0.5, 0.999, 1.001, 2, 8, 40};

// Ends (θI, vI, θJ, vJ) of a deflection w along v of end I: vI = w(0), vJ = −w(L), θ = w'.
std::array<double, 4> Ends(double w0, double slope0, double wL, double slopeL) { return {slope0, w0, slopeL, -wL}; }

TEST(BedPush, AFloatingElementUnderAUniformLoadSinksEvenlyAndItsBedCarriesAllOfIt)
{
    // Settling by q/k everywhere without bending solves EI·w'''' + k·w = −q exactly, whatever λL: the bed
    // pushes back with q·L, its resultant at mid-length.
    const double q = 3;
    for (const double xi : Xis) {
        SCOPED_TRACE(xi);
        const ElementSection section = SectionWithXi(xi);
        LocalSpanLoads loads;
        loads.transverse = q;
        const double w = -q / section.foundation;
        const BedPush push = ElementBedPush(section, Ends(w, 0, w, 0), loads);
        EXPECT_NEAR(push.across, q * L, 1e-11 * q * L);
        EXPECT_NEAR(push.momentAboutI, q * L * L / 2, 1e-11 * q * L * L);
    }
}

TEST(BedPush, AStiffElementMovedAsARigidBlock)
{
    // Far stiffer than its bed (λL ≤ 1e-3) it stays straight: a settlement δ pushes back k·L·δ at mid-length,
    // a turn φ about its middle k·φ·L³/12 as a moment.
    for (const double xi : {1e-6, 1e-4, 1e-3}) {
        SCOPED_TRACE(xi);
        const ElementSection section = SectionWithXi(xi);
        const double k = section.foundation, delta = 0.02, phi = 0.003;
        const BedPush settled = ElementBedPush(section, Ends(delta, 0, delta, 0), {});
        EXPECT_NEAR(settled.across, -k * L * delta, 1e-10 * k * L * delta);
        EXPECT_NEAR(settled.momentAboutI, -k * L * delta * L / 2, 1e-10 * k * L * L * delta);
        const BedPush turned = ElementBedPush(section, Ends(-phi * L / 2, phi, phi * L / 2, phi), {});
        EXPECT_NEAR(turned.across, 0, 1e-10 * k * L * phi * L);
        EXPECT_NEAR(turned.momentAboutI, -k * phi * L * L * L / 12, 1e-10 * k * phi * L * L * L / 12);
    }
}

TEST(BedPush, ALongElementWithHeldEndsCarriesAPointLoadAtItsMiddleOnItsBed)
{
    // At λL = 60 the held ends lie 30/λ from the load, where the infinite beam's deflection has died away
    // (e^−30 = 1e-13): the bed carries all of P, at the load.
    const ElementSection section = SectionWithXi(60);
    LocalSpanLoads loads;
    loads.points.push_back({L / 2, 5, 0});
    const BedPush push = ElementBedPush(section, Ends(0, 0, 0, 0), loads);
    EXPECT_NEAR(push.across, 5, 1e-10);
    EXPECT_NEAR(push.momentAboutI, 5 * L / 2, 1e-10);
}

TEST(BedPush, AgreesWithTheElementsStiffnessTerms)
{
    // Without span loads the joints' forces on the element and the bed's push balance it: along v of end I
    // the push is F(vJ) − F(vI), and about end I it is L·F(vJ) − M(I) − M(J), F = K·d the element's end forces
    // from its stiffness terms (whose rounding leaves some 1e-16 of the plain terms, so λL from 0.05 on).
    const std::array<double, 4> movements[] = {{0.001, 0.02, -0.003, 0.01}, {0, 1, 0, -1}, {0.5, -0.2, 0.5, -0.2}};
    for (const double xi : {0.05, 0.5, 0.999, 1.001, 2.0, 8.0, 40.0})
        for (const auto& m : movements) {
            SCOPED_TRACE(xi);
            const ElementSection section = SectionWithXi(xi);
            const LocalMatrix k = LocalElementStiffness(section, ElementReleases{});
            LocalVector d{};
            d[ThetaI] = m[0];
            d[TransverseI] = m[1];
            d[ThetaJ] = m[2];
            d[TransverseJ] = m[3];
            LocalVector f{};
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) f[i] += k[i][j] * d[j];
            const BedPush push = ElementBedPush(section, m, {});
            const double size = std::fabs(f[TransverseI]) + std::fabs(f[TransverseJ]) + (std::fabs(f[ThetaI]) + std::fabs(f[ThetaJ])) / L;
            EXPECT_NEAR(push.across, f[TransverseJ] - f[TransverseI], 1e-9 * size);
            EXPECT_NEAR(push.momentAboutI, L * f[TransverseJ] - f[ThetaI] - f[ThetaJ], 1e-9 * size * L);
        }
}

TEST(BedPush, AgreesWithTheFixedEndReactionsOfTheSpanLoads)
{
    // With both ends held the loads, the ends' reactions (the element's fixed-end reactions, worked out by
    // splitting it at each load) and the bed's push balance: along v of end I, −ΣP − q·L + fI(v) − fJ(v) +
    // push = 0; about end I, −ΣP·a − q·L²/2 − L·fJ(v) + fI(θ) + fJ(θ) + push moment = 0.
    LocalSpanLoads loads;
    loads.transverse = 1.5;
    loads.points.push_back({0.3 * L, 4, 0});
    loads.points.push_back({0.85 * L, -2, 0});
    for (const double xi : {0.05, 0.5, 0.999, 1.001, 2.0, 8.0, 40.0}) {
        SCOPED_TRACE(xi);
        const ElementSection section = SectionWithXi(xi);
        const LocalVector f = LocalFixedEndReactions(section, ElementReleases{}, loads);
        const BedPush push = ElementBedPush(section, {0, 0, 0, 0}, loads);
        const double P = 4 - 2 + 1.5 * L, Pa = 4 * 0.3 * L - 2 * 0.85 * L + 1.5 * L * L / 2;
        EXPECT_NEAR(push.across, P - f[TransverseI] + f[TransverseJ], 1e-9 * 12);
        EXPECT_NEAR(push.momentAboutI, Pa + L * f[TransverseJ] - f[ThetaI] - f[ThetaJ], 1e-9 * 12 * L);
    }
}

TEST(BedPush, NoneWithoutABedOrBendingStiffness)
{
    ElementSection plain{L, EI, 1e6, 0};
    EXPECT_EQ(ElementBedPush(plain, {0.1, 1, 0.1, 1}, {}).across, 0);
    ElementSection bar{L, 0, 1e6, 100};
    EXPECT_EQ(ElementBedPush(bar, {0.1, 1, 0.1, 1}, {}).across, 0);
}

}  // namespace
}  // namespace kiv1
