// Sound stiff foundation beams in Kiv1, checked by hand: a beam far stiffer than its bed settles as a rigid
// block, and its bed carries the load whatever the stiffnesses.

#include "tests/planeframe/analysis/plane_frame_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A foundation beam 10 m long of ten 1 m members (A = 1e4 cm², Ix cm⁴) on a bed Ko t/m³, 1 m wide, without
// supports, 10 t down at its middle joint. The bed carries the load: ∫ Ko · b · y dx = P, so the settlements'
// average over the length (trapezoids over the joints) is P/(Ko · b · L) = 10/(Ko · 10). With λ = (Ko·b/4EI)^¼
// (Kiv1's E = 2.1e6 t/m²) λL stays below 1.9 for every case here (Ix = 1e8, Ko = 1e4: λL = 1.86; Ix = 1e12,
// Ko = 500: 0.09); from Ix = 1e10 up (λL ≤ 0.59) it settles within 1 % of the rigid block everywhere. The
// largest element term against its bed: 12EI/l³ = 12 · 2.1e6 · 1e4 m⁴ = 2.5e11 t/m over Ko·b·l = 500 t/m,
// 5e8, which double precision solves (its rounding leaves 2.5e11 · 1e-16 = 2.5e-5 t/m on a 500 t/m bed).
TEST(StiffFoundationBeamsByHand, SettleAsARigidBlock)
{
    const double P = 10, L = 10, width = 1;
    for (const double ko : {500.0, 2000.0, 10000.0})
        for (const double ix : {1e8, 1e10, 1e12}) {
            SCOPED_TRACE(::testing::Message() << "Ko = " << ko << ", Ix = " << ix);
            kiv1::testing_support::PlaneFrameBuilder b;
            b.s.SubgradeModulus = static_cast<float>(ko);
            int joints[11];
            for (int k = 0; k <= 10; ++k) joints[k] = b.joint(k, 0);
            for (int k = 0; k < 10; ++k) b.member(joints[k], joints[k + 1], 0, 0, 1e4, ix, width);
            b.jointLoad(joints[5], 1, 0, 0, P);
            const kiv1::PlaneOutcome outcome = b.run();
            ASSERT_TRUE(outcome.ok) << outcome.message;
            const double block = P / (ko * width * L);
            double average = 0;
            for (int k = 0; k <= 10; ++k) average += (k == 0 || k == 10 ? 0.5 : 1.0) * b.displacement(joints[k]).y / L;
            EXPECT_NEAR(average, block, 2e-3 * block);
            if (ix >= 1e10) {
                for (int k = 0; k <= 10; ++k) EXPECT_NEAR(b.displacement(joints[k]).y, block, 1e-2 * block) << "joint " << k;
            }
        }
}

// Hetényi's infinite beam: a foundation beam of Ix = 1e8 cm⁴ (EI = 2.1e6 tm² with Kiv1's E = 2.1e6 t/m²) on
// Ko = 1000 t/m³, 1 m wide, 300 m long in 100 members of 3 m, 10 t down at its middle: λ = (k·b/4EI)^¼ =
// (1000/8.4e6)^¼ = 0.1045 /m, λL = 31, so the ends are far away; the middle settles Pλ/(2kb) = 5.22e-4 m and
// the moment under the load is P/(4λ) = 23.9 tm.
TEST(StiffFoundationBeamsByHand, ALongStiffBeamFollowsHetenyi)
{
    const double P = 10, ko = 1000, width = 1, EI = 2.1e6 * 1e8 / 1e8;
    const double lambda = std::pow(ko * width / (4 * EI), 0.25);
    kiv1::testing_support::PlaneFrameBuilder b;
    b.s.SubgradeModulus = ko;
    int joints[101];
    for (int k = 0; k <= 100; ++k) joints[k] = b.joint(3.0 * k, 0);
    for (int k = 0; k < 100; ++k) b.member(joints[k], joints[k + 1], 0, 0, 1e4, 1e8, width);
    b.jointLoad(joints[50], 1, 0, 0, P);
    const kiv1::PlaneOutcome outcome = b.run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    const double y0 = P * lambda / (2 * ko * width);
    EXPECT_NEAR(b.displacement(joints[50]).y, y0, 1e-2 * y0);
    EXPECT_NEAR(std::fabs(b.s.ElementEndForces[50][1].MomentJ), P / (4 * lambda), 1e-2 * P / (4 * lambda));
}

// A foundation beam of four 1 m members (A = 1e4 cm², Ix = 1e8 cm⁴) with free ends, no supports, on a 3:4
// slope from (1000, 750), its joints typed to 1 mm, the middle joint `off` (0, 0.4 mm, −0.6 mm) across the line
// (within the millimetre it is meant straight to, so laid straight), its outer ends free (end code 3), 8 t at
// the middle joint square to the line, toward the bed. The bed holds nothing along the line, so the slide
// along it is free, and a load square to the line does not drive it: it runs, the bed carrying the 8 t, and
// the settlement square to the line averages 8/(Ko · b · L) = 8/(1000 · 1 · 4) = 2 mm.
TEST(StiffFoundationBeamsByHand, ASlopingRunWithFreeEndsLaidWithinTheMillimetre)
{
    for (const double off : {0.0, 0.0004, -0.0006}) {
        SCOPED_TRACE(::testing::Message() << "middle joint " << off * 1000 << " mm off the line");
        kiv1::testing_support::PlaneFrameBuilder b;
        b.s.SubgradeModulus = 1000;
        int joints[5];
        for (int k = 0; k <= 4; ++k) {
            const double across = k == 2 ? off : 0;
            auto typed = [](double v) { return std::nearbyint(v * 1000) / 1000; };
            joints[k] = b.joint(typed(1000 + 0.8 * k - 0.6 * across), typed(750 + 0.6 * k + 0.8 * across));
        }
        for (int k = 0; k < 4; ++k) b.member(joints[k], joints[k + 1], k == 0 ? 3 : 0, k == 3 ? 3 : 0, 1e4, 1e8, 1);
        // 8 t square to the slope, toward the bed: along (0.6, −0.8); Kiv1 takes Py down positive.
        b.jointLoad(joints[2], 1, 0, 8 * 0.6, 8 * 0.8);
        const kiv1::PlaneOutcome outcome = b.run();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        double across = 0;
        for (int k = 0; k <= 4; ++k) {
            const auto d = b.displacement(joints[k]);
            across += (k == 0 || k == 4 ? 0.5 : 1.0) * (0.6 * d.x + 0.8 * d.y) / 4;
        }
        EXPECT_NEAR(std::fabs(across), 8.0 / (1000 * 1 * 4), 2e-2 * 8.0 / 4000);
    }
}

}  // namespace
