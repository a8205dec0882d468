// Sound plane frames as engineers type them pass the check of each structure's statics: every span-load kind
// (across the member and per metre of plan, uniform and point, on level, sloping and backward-drawn members),
// hinged bars with span loads, members split by joints on them, floating and held foundation beams of short
// and long elements, a 1 mm arm beside 100 m spans with loads from 1e-3 t to 1e4 t, several structures in one
// model; at the origin and 19 km out, level and turned in their plane. Units: m, t; sections in cm², cm⁴.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// Where a frame stands: its origin, and a turn in its plane (degrees), coordinates typed to 1 mm when turned.
struct Placement {
    double x = 0, y = 0, turn = 0;
};

struct Frame {
    PlaneFrameBuilder& b;
    Placement p;
    int joint(double x, double y, int support = 0)
    {
        const double t = p.turn * 3.141592653589793 / 180;
        double X = p.x + x * std::cos(t) - y * std::sin(t), Y = p.y + x * std::sin(t) + y * std::cos(t);
        if (p.turn != 0) {
            X = std::nearbyint(X * 1000) / 1000;
            Y = std::nearbyint(Y * 1000) / 1000;
        }
        return b.joint(X, Y, support);
    }
};

void Cantilever(Frame f)
{
    const int m = f.b.member(f.joint(0, 0, 1), f.joint(2, 0));
    f.b.memberLoad(m, 1, f.b.loadType(0, 2, {{3, 1.2}, {1, 2.0005}, {0.5, 0}}));
}

void SlopingCantilevers(Frame f)
{
    const int up = f.b.member(f.joint(0, 0, 1), f.joint(4, 3));
    f.b.memberLoad(up, 1, f.b.loadType(1, 1.5, {{2, 2}, {1, 4.0005}}));
    // Drawn from its fixed top down to its free end: places in plan from the top.
    const int down = f.b.member(f.joint(14, 3, 1), f.joint(10, 0));
    f.b.memberLoad(down, 1, f.b.loadType(1, 1.5, {{2, 1}, {1, 4.0005}}));
    const int across = f.b.member(f.joint(20, 0, 1), f.joint(24, 3));
    f.b.memberLoad(across, 1, f.b.loadType(0, 1, {{2, 2.5}, {1, 5.0005}}));
}

void HingedPortal(Frame f)
{
    const int a = f.joint(0, 0, 2), b = f.joint(0, 4), c = f.joint(6, 4), d = f.joint(6, 0, 1);
    const int left = f.b.member(a, b), beam = f.b.member(b, c, 0, 1), right = f.b.member(d, c);
    f.b.memberLoad(left, 1, f.b.loadType(0, 0.4, {{1, 2}}));
    f.b.memberLoad(beam, 1, f.b.loadType(1, 2, {{3, 2}}));
    f.b.memberLoad(right, 1, f.b.loadType(0, -0.3));
    f.b.jointLoad(b, 1, 1.5, 1, 0);
    f.b.jointLoad(c, 1, 0, 0, 2);
}

void PinJointedTruss(Frame f)
{
    const int left = f.joint(0, 0, 2), top = f.joint(4, 3), right = f.joint(8, 0, 2);
    const int a = f.b.member(left, top, 1, 1), b = f.b.member(top, right, 1, 1), tie = f.b.member(left, right, 1, 1);
    f.b.memberLoad(a, 1, f.b.loadType(0, 1, {{2, 2.5}}));
    f.b.memberLoad(b, 1, f.b.loadType(1, 1));
    f.b.memberLoad(tie, 1, f.b.loadType(1, 0.5, {{1, 8.0005}}));
}

void SplitBeam(Frame f)
{
    const int a = f.joint(0, 0, 1), b = f.joint(10, 0, 2);
    f.joint(3, 0);
    f.joint(7, 0);
    const int beam = f.b.member(a, b);
    f.b.memberLoad(beam, 1, f.b.loadType(0, 1, {{2, 3}, {1, 7.00005}, {1, 10.0005}}));
    f.b.memberLoad(beam, 2, f.b.loadType(1, 1, {{2, 3}, {1, 7.00005}}));
}

void FloatingFooting(Frame f)
{
    f.b.s.SubgradeModulus = 100;
    const int a = f.joint(0, 0), b = f.joint(7, 0), c = f.joint(10, 0);
    const int m1 = f.b.member(a, b, 0, 0, 100, 1e6, 1), m2 = f.b.member(b, c, 0, 0, 100, 1e6, 1);
    f.b.memberLoad(m1, 1, f.b.loadType(0, 1));
    f.b.memberLoad(m2, 1, f.b.loadType(0, 1, {{10, 0}, {2, 3.0005}}));
}

// 120 m on a bed of 5000 t/m³, 1 m wide, EI 1756 tm² (λ = 0.92 /m): elements of 60 m, λL = 55.
void LongFoundationBeam(Frame f)
{
    f.b.s.SubgradeModulus = 5000;
    const double ix = 1756 / f.b.s.ElasticModulus * 1e8;
    const int a = f.joint(0, 0), b = f.joint(60, 0), c = f.joint(120, 0);
    const int m1 = f.b.member(a, b, 0, 0, 100, ix, 1), m2 = f.b.member(b, c, 0, 0, 100, ix, 1);
    f.b.memberLoad(m1, 1, f.b.loadType(0, 0.01));
    f.b.memberLoad(m2, 1, f.b.loadType(0, 0.01));
    f.b.jointLoad(b, 1, 0, 0, 100);
}

void HeldFoundationBeamWithAnEndMoment(Frame f)
{
    f.b.s.SubgradeModulus = 10;
    const int a = f.joint(0, 0, 2), b = f.joint(6, 0, 2);
    const int m = f.b.member(a, b, 0, 0, 100, 1e5, 1);
    f.b.memberLoad(m, 1, f.b.loadType(0, 2));
    f.b.jointLoad(b, 1, 34.2, 0, 0);
}

// Two spans of 50 m of 1e6 cm² and 1e10 cm⁴ fixed at their far ends, a 1 mm arm up from the middle of
// 1e4 cm² and 1e6 cm⁴ (as the README advises for an arm of 1 mm): 1e4 t at the middle, 1e-3 t/m along the
// spans, 1e-3 t across the arm at its tip.
void LongSpansAndAShortArm(Frame f)
{
    const int a = f.joint(0, 0, 1), b = f.joint(50, 0), c = f.joint(100, 0, 1);
    const int arm = f.b.member(b, f.joint(50, 0.001), 0, 0, 1e4, 1e6);
    const int s1 = f.b.member(a, b, 0, 0, 1e6, 1e10), s2 = f.b.member(b, c, 0, 0, 1e6, 1e10);
    f.b.memberLoad(s1, 1, f.b.loadType(0, 1e-3));
    f.b.memberLoad(s2, 1, f.b.loadType(0, 1e-3));
    f.b.memberLoad(arm, 1, f.b.loadType(0, 0, {{1e-3, 0.001}}));
    f.b.jointLoad(b, 1, 0, 0, 1e4);
}

// A foundation beam 1:10 up on a pin at its foot and a roller at its head, 1 t/m over its plan and 5 t at
// 4 m of plan; beside it a level one of two members hinged at 4 m, 3 t at the hinge; loadings 2 and 3 and
// their combinations.
void FoundationBeamsSlopedAndHinged(Frame f)
{
    f.b.s.SubgradeModulus = 500;
    const int foot = f.joint(0, 0, 2), head = f.joint(10, 1, 3);
    const int sloped = f.b.member(foot, head, 0, 0, 100, 1e5, 0.8);
    f.b.memberLoad(sloped, 1, f.b.loadType(1, 1, {{5, 4}}));
    const int a = f.joint(20, 0), b = f.joint(24, 0), c = f.joint(30, 0);
    const int left = f.b.member(a, b, 0, 1, 100, 1e5, 1), right = f.b.member(b, c, 0, 0, 100, 1e5, 1);
    f.b.jointLoad(b, 1, 0, 0, 3);
    f.b.memberLoad(left, 2, f.b.loadType(0, 2));
    f.b.memberLoad(right, 3, f.b.loadType(0, 1, {{4, 5.9995}}));
    f.b.s.CombinationFactors[1][1] = 1.4f;
    f.b.s.CombinationFactors[1][2] = 1.6f;
    f.b.s.CombinationFactors[2][3] = -0.9f;
}

// A propped beam whose end on the roller takes only its axial force (end code 3 there), 2 t/m and 4 t.
void ProppedBeamAxialOnlyEnd(Frame f)
{
    const int m = f.b.member(f.joint(0, 0, 1), f.joint(6, 0, 2), 0, 3);
    f.b.memberLoad(m, 1, f.b.loadType(0, 2, {{4, 2}}));
}

struct Case {
    const char* name;
    std::function<void(Frame)> build;
    bool turnable;  // the same structure turned in its plane: no loads per metre of plan, no floating beam loaded off its line
};

const Case kCases[] = {
    {"cantilever", Cantilever, true},
    {"sloping cantilevers", SlopingCantilevers, false},
    {"hinged portal", HingedPortal, false},
    {"pin-jointed truss", PinJointedTruss, false},
    {"split beam", SplitBeam, false},
    {"floating footing", FloatingFooting, true},
    {"long foundation beam", LongFoundationBeam, false},
    {"held foundation beam with an end moment", HeldFoundationBeamWithAnEndMoment, true},
    {"long spans and a short arm", LongSpansAndAShortArm, true},
    {"foundation beams sloped and hinged", FoundationBeamsSlopedAndHinged, false},
    {"propped beam with an axial-only end", ProppedBeamAxialOnlyEnd, true},
    {"three structures",
     [](Frame f) {
         HingedPortal(f);
         FloatingFooting({f.b, {f.p.x + 40, f.p.y, f.p.turn}});
         Cantilever({f.b, {f.p.x + 60, f.p.y + 10, f.p.turn}});
     },
     false},
};

const Placement kPlacements[] = {{}, {19000, 0, 0}, {0, 5000, 0}, {0, 0, 0.001}, {0, 0, 33.7}, {19000, 0, 0.01}, {19000, 300, 33.7}};

TEST(StaticsOfTypedFrames, SoundFramesRunPastTheCheckOfTheirStatics)
{
    for (const Case& c : kCases)
        for (const Placement& p : kPlacements) {
            if (std::fabs(p.turn) > 0.001 && !c.turnable) continue;
            SCOPED_TRACE(::testing::Message() << c.name << " at (" << p.x << ", " << p.y << ") turned " << p.turn);
            PlaneFrameBuilder b;
            c.build({b, p});
            const PlaneOutcome outcome = b.run();
            EXPECT_TRUE(outcome.ok) << outcome.message;
        }
}

}  // namespace
}  // namespace kiv1
