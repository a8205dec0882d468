// The terms of a foundation element far stiffer than its bed (λL from 1e-2 down to 1e-6, an Ix up to some
// 1e20 cm⁴ on an ordinary bed): where its ends are released the plain beam holds nothing and the bed holds
// all, so the terms at its connected ends, and where its released ends go, are those of a rigid bar on the
// bed. By hand, for a bar of length L on a bed of k per metre, its deflection w(x) along v of end I:
//   held at J, free at I (case 3): w = −vJ + θJ·(x − L), energy ½k∫w² = ½k(L·vJ² + L²·vJ·θJ + L³/3·θJ²);
//   held at I, free at J (case 4): w = vI + θI·x, ½k(L·vI² + L²·vI·θI + L³/3·θI²);
//   hinged at I, free at J (case 7): it turns about I to the least energy, w = vI·(1 − 3x/2L), k·L/4;
//   hinged at both ends (case 5): w = vI·(1 − x/L) − vJ·x/L, stiffness k·L·[1/3, −1/6; −1/6, 1/3].
// The bending left to the bar is of the order of λL⁴ of these.

#include <gtest/gtest.h>

#include <cmath>

#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/results/span_moment.h"

namespace kiv1 {
namespace {

constexpr double L = 3, EI = 2.1e6 * 1e8, k = 100;  // Ix = 1e16 cm⁴ with Kiv1's E; Ko = 100 on 1 m

ElementSection SectionWithXi(double xi)
{
    // The bed fixed, EI chosen for λL = xi.
    const double lambda = xi / L;
    return {L, k / (4 * lambda * lambda * lambda * lambda), 1e6, k};
}

const double Xis[] = {1e-2, 1e-3, 1e-4, 1e-5, 1e-6};

TEST(BeamFarStifferThanItsBed, KeepsItsBedAtTheEndItSharesWhereTheOtherIsFree)
{
    for (const double xi : Xis) {
        SCOPED_TRACE(xi);
        const ElementSection section = SectionWithXi(xi);
        const double tolerance = 1e-6;
        const LocalMatrix freeI = LocalElementStiffness(section, ElementReleases::ForCase(3));
        EXPECT_NEAR(freeI[TransverseJ][TransverseJ], k * L, tolerance * k * L);
        EXPECT_NEAR(freeI[ThetaJ][TransverseJ], k * L * L / 2, tolerance * k * L * L);
        EXPECT_NEAR(freeI[ThetaJ][ThetaJ], k * L * L * L / 3, tolerance * k * L * L * L);
        const LocalMatrix freeJ = LocalElementStiffness(section, ElementReleases::ForCase(4));
        EXPECT_NEAR(freeJ[TransverseI][TransverseI], k * L, tolerance * k * L);
        EXPECT_NEAR(freeJ[ThetaI][TransverseI], k * L * L / 2, tolerance * k * L * L);
        EXPECT_NEAR(freeJ[ThetaI][ThetaI], k * L * L * L / 3, tolerance * k * L * L * L);
    }
}

TEST(BeamFarStifferThanItsBed, HingedTurnsOnItsBed)
{
    for (const double xi : Xis) {
        SCOPED_TRACE(xi);
        const ElementSection section = SectionWithXi(xi);
        const LocalMatrix hingedFree = LocalElementStiffness(section, ElementReleases::ForCase(7));
        EXPECT_NEAR(hingedFree[TransverseI][TransverseI], k * L / 4, 1e-6 * k * L);
        const LocalMatrix freeHinged = LocalElementStiffness(section, ElementReleases::ForCase(8));
        EXPECT_NEAR(freeHinged[TransverseJ][TransverseJ], k * L / 4, 1e-6 * k * L);
        const LocalMatrix hinged = LocalElementStiffness(section, ElementReleases::ForCase(5));
        EXPECT_NEAR(hinged[TransverseI][TransverseI], k * L / 3, 1e-6 * k * L);
        EXPECT_NEAR(hinged[TransverseI][TransverseJ], -k * L / 6, 1e-6 * k * L);
        EXPECT_NEAR(hinged[TransverseJ][TransverseJ], k * L / 3, 1e-6 * k * L);
    }
}

TEST(BeamFarStifferThanItsBed, ItsFreeEndsFollowTheBarOnTheBed)
{
    // Held at J (vJ = 0.01, θJ = 0.002) and free at I: the free end carries on straight, w(0) = w(L) − θJ·L
    // with w(L) = −vJ. Hinged at I (vI = 0.004) and free at J under q = 2 t/m along −v of end I: the bar turns
    // about I until the bed's moment about I balances the load's, k·(w0·L²/2 + φ·L³/3) = −q·L²/2.
    const double q = 2;
    for (const double xi : Xis) {
        SCOPED_TRACE(xi);
        const ElementSection section = SectionWithXi(xi);
        LocalVector d{};
        d[ThetaJ] = 0.002;
        d[TransverseJ] = 0.01;
        const std::array<double, 4> freeI = BendingEndDisplacements(section, ElementReleases::ForCase(3), d, {});
        EXPECT_NEAR(freeI[0], 0.002, 1e-9);
        EXPECT_NEAR(freeI[1], -0.01 - 0.002 * L, 1e-9);

        LocalVector hinged{};
        hinged[TransverseI] = 0.004;
        LocalSpanLoads loads;
        loads.transverse = q;
        const std::array<double, 4> freeJ = BendingEndDisplacements(section, ElementReleases::ForCase(7), hinged, loads);
        const double w0 = 0.004, phi = -1.5 * (q / k + w0) / L;
        EXPECT_NEAR(freeJ[0], phi, 1e-9 * std::fabs(phi));
        EXPECT_NEAR(freeJ[2], phi, 1e-9 * std::fabs(phi));
        EXPECT_NEAR(freeJ[3], -(w0 + phi * L), 1e-9 * std::fabs(w0 + phi * L));
    }
}

}  // namespace
}  // namespace kiv1
