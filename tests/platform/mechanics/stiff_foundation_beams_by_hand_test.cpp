// Sound stiff foundation beams in Kiv1, checked by hand: a beam far stiffer than its bed settles as a rigid
// block, and its bed carries the load whatever the stiffnesses.

#include "tests/planeframe/analysis/plane_frame_builder.h"

#include <gtest/gtest.h>

namespace {

// A foundation beam 10 m long of ten 1 m members (A = 1e4 cm², Ix cm⁴) on a bed Ko t/m³, 1 m wide, without
// supports, 10 t down at its middle joint. The bed carries the load: ∫ Ko · b · y dx = P, so the settlements'
// average over the length (trapezoids over the joints) is P/(Ko · b · L) = 10/(Ko · 10). With λ = (Ko·b/4EI)^¼
// (E = 2.1e7 t/m²) λL stays below 1.1 for every case here (Ix = 1e8, Ko = 1e4: λL = 1.04; Ix = 1e12, Ko = 500:
// 0.05), a stiff beam; from Ix = 1e10 up (λL ≤ 0.33) it settles within 1 % of the rigid block everywhere.
// The largest element term against its bed: 12EI/l³ = 12 · 2.1e7 · 1e4 m⁴ = 2.5e12 t/m over Ko·b·l = 500
// t/m, 5e9 — which double precision solves (its rounding leaves 2.5e12 · 1e-16 = 2.5e-4 t/m on a 500 t/m bed).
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

}  // namespace
