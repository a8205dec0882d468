#pragma once
// Frames whose load combinations have a span moment unlike the factored sum of their loadings' span
// moments, with their hand results. Loading 1 is named DEAD, loading 2 SNOW, loading 3 WIND.

#include "plane_frame_builder.h"

namespace kiv1::testing_support {

// Propped cantilever 6 m, fixed at joint 1 (end I), on a roller at joint 2. Loading 1: w = 2 t/m;
// loading 2: P = 10 t at a = 2 m from the fixed end.
// Loading 1: roller reaction 3wL/8 = 4.5, span moment 9wL²/128 = 5.0625 at 3.75 m.
// Loading 2: roller reaction Pa²(3L − a)/2L³ = 1.481481, span moment 1.481481·4 = 5.925926 at 2 m.
// Combination 1.4/1.6: roller reaction R = 6.3 + 2.370370 = 8.670370, the shear R − 2.8·x' (x' from
// the roller) vanishes at x' = R/2.8 = 3.096561 < 4, so at 2.903439 m from the fixed end, where the
// moment is R²/5.6 = 13.424165 tm; the factored sum 1.4·5.0625 + 1.6·5.925926 = 16.568981 is not the
// moment anywhere. Fixed-end moment 1.4·wL²/8 + 1.6·Pab(L + b)/2L² = 12.6 + 17.777778 = 30.377778,
// shear there 1.4·7.5 + 1.6·8.518519 = 24.129630.
struct ProppedCantilever {
    static constexpr double L = 6, w = 2, P = 10, a = 2;
    PlaneFrameBuilder b;
    ProppedCantilever()
    {
        b.s.LoadCaseNames = {"", "DEAD", "SNOW", "WIND", "QUAKE"};
        const int fixed = b.joint(0, 0, 1), roller = b.joint(L, 0, 3);
        const int m = b.member(fixed, roller);
        b.memberLoad(m, 1, b.loadType(0, w));
        b.memberLoad(m, 2, b.loadType(0, 0, {{P, a}}));
    }
};

// Portal with pinned bases A (0, 0) and D (6, 0), rigid knees B (0, 4) and C (6, 4), one section
// (EI = 210 t·m²) whose area is so large (1e6 cm²) that the members do not shorten. The beam B–C is
// element 2.
// Loading 1, gravity w = 2 t/m on the beam: the knees turn by θ with (3EI/h + 2EI/L)·θ = wL²/12, so the
// knee moment is wL²/12 · (3/4)/(3/4 + 2/6) = 4.153846 tm (hogging) and the beam's span moment
// wL²/8 − 4.153846 = 4.846154 at 3 m, the middle.
// Loading 3, sway H = 2 t along +X at B: by antisymmetry each base takes H/2, the knee moments are
// H·h/2 = 4 tm, and the beam's line runs straight from +4 (sagging) at B to −4 at C: no span moment.
// Combination f·gravity + g·sway: m(x) = f·(−4.153846 + x(6 − x)) + g·4·(1 − x/3), extreme where
// 2f(3 − x) = 4g/3: for 1.2/1.6 at x = 2.111111 m with 6.763533 tm, for 1.2/−1.6 at 3.888889 m with the
// same moment, for 1/1 at 2.333333 m with 5.290598 tm; the factored sums are 5.815385 and 4.846154.
struct SwayingPortal {
    static constexpr double h = 4, L = 6, w = 2, H = 2, Area = 1e6;
    PlaneFrameBuilder b;
    SwayingPortal()
    {
        b.s.LoadCaseNames = {"", "DEAD", "SNOW", "WIND", "QUAKE"};
        const int A = b.joint(0, 0, 2), B = b.joint(0, h), C = b.joint(L, h), D = b.joint(L, 0, 2);
        b.member(A, B, 0, 0, Area);
        const int beam = b.member(B, C, 0, 0, Area);
        b.member(C, D, 0, 0, Area);
        b.memberLoad(beam, 1, b.loadType(0, w));
        b.jointLoad(B, 3, 0, H, 0);
    }
};

}  // namespace kiv1::testing_support
