// A free end (end code 3 ending a single member, left out of the analysis) is reported where its
// member carries it: the held end's movement taken on rigidly plus the member's own deflection, or
// its foundation solution. Values are closed forms, or the same end kept in the analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// The free joints of a frame and where they must be: rotation (counterclockwise), x, y (downward).
struct FreeJoint {
    int joint;
    double rotation, x, y;
};

struct FreeEndCase {
    const char* what;
    std::function<std::vector<FreeJoint>(PlaneFrameBuilder&)> build;
};

// Defaults of the builder: EI = 210 t·m², EA = 21000 t.
constexpr double EI = 210, EA = 21000;

// The tip of a cantilever from a fixed root to a free tip (model coordinates, Y up, as the joints
// store them in single precision), from its loads split into parts across it (along the
// counterclockwise normal of root→tip) and along it, at distances a from the root: a point load
// moves the tip Pa²(3L − a)/6EI across, turns it Pa²/2EI and stretches the root's side of it by
// Pa/EA; a uniform load moves it qL⁴/8EI, turns it qL³/6EI and stretches it qL²/2EA.
struct CantileverTip {
    double rootX, rootY, tipX, tipY;
    double across = 0, along = 0, turn = 0;
    CantileverTip(double x0, double y0, double x1, double y1)
        : rootX(float(x0)), rootY(float(y0)), tipX(float(x1)), tipY(float(y1)) {}
    double L() const { return std::hypot(tipX - rootX, tipY - rootY); }
    double rx() const { return (tipX - rootX) / L(); }
    double ry() const { return (tipY - rootY) / L(); }
    void point(double p, double pAlong, double a)
    {
        across += p * a * a * (3 * L() - a) / (6 * EI);
        turn += p * a * a / (2 * EI);
        along += pAlong * a / EA;
    }
    void uniform(double q, double qAlong)
    {
        const double l = L();
        across += q * l * l * l * l / (8 * EI);
        turn += q * l * l * l / (6 * EI);
        along += qAlong * l * l / (2 * EA);
    }
    // Vertical downward loads, P and q per metre of plan: across −P·rx, along −P·ry.
    void pointDown(double p, double a) { point(-p * rx(), -p * ry(), a); }
    void uniformDownOverPlan(double q)
    {
        const double perMetre = q * std::fabs(rx());
        uniform(-perMetre * rx(), -perMetre * ry());
    }
    // In the analysis frame: counterclockwise rotation, x along +X, y downward.
    FreeJoint at(int joint) const
    {
        return {joint, turn, across * -ry() + along * rx(), -(across * rx() + along * ry())};
    }
};

// A member of length L on k = 1000 t/m² with end code 3 at both ends, 10 t down at its end I.
std::vector<FreeJoint> FloatingBeamUnderAnEndLoad(PlaneFrameBuilder& b, double L)
{
    b.s.SubgradeModulus = 1000;
    const int a = b.joint(0, 0), c = b.joint(L, 0);
    b.memberLoad(b.member(a, c, 3, 3, 100, 10000, 1), 1, b.loadType(0, 0, {{10, 0}}));
    const double P = 10, k = 1000, lambda = std::pow(k / (4 * EI), 0.25), x = lambda * L;
    const double sh = std::sinh(x), ch = std::cosh(x), sn = std::sin(x), cs = std::cos(x), D = sh * sh - sn * sn;
    const double w = 2 * P * lambda / k / D, turn = 2 * P * lambda * lambda / k / D;
    return {{a, turn * (sh * sh + sn * sn), 0, w * (sh * ch - sn * cs)}, {c, turn * 2 * sh * sn, 0, w * (sh * cs - ch * sn)}};
}

const std::vector<FreeEndCase>& Cases()
{
    static const std::vector<FreeEndCase> cases = {
        {"cantilever 4 m, 20x40, E = 2.1e7 t/m², 1 t/m: tip qL⁴/8EI down, qL³/6EI clockwise",
         [](PlaneFrameBuilder& b) {
             b.s.ElasticModulus = 2.1e7;  // 20x40: Ix = 106666.7 cm⁴, EI = 22400 t·m²
             const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
             const int m = b.member(root, tip, 0, 3, 800, 20.0 * 40 * 40 * 40 / 12);
             b.memberLoad(m, 1, b.loadType(0, 1));
             return std::vector<FreeJoint>{{tip, -64 / (6 * 22400.0), 0, 256 / (8 * 22400.0)}};  // 4.762e-4, 1.4286e-3
         }},
        {"cantilever drawn from its tip, point load 2 t at 3 m from the root: Pa²(3L − a)/6EI, Pa²/2EI",
         [](PlaneFrameBuilder& b) {
             const int tip = b.joint(4, 0), root = b.joint(0, 0, 1);
             // Drawn from the tip, the load stands 1 m from its JointI and acts down when negative.
             const int m = b.member(tip, root, 3, 0);
             b.memberLoad(m, 1, b.loadType(0, 0, {{-2, 1}}));  // across toward the clockwise side: up
             return std::vector<FreeJoint>{{tip, -9 / EI, 0, 2 * 9 * (12 - 3) / (6 * EI)}};
         }},
        {"cantilever 4 m split by a joint at x = 2 m, 1 t/m: the tip still qL⁴/8EI; the joint sinks "
         "qx²(6L² − 4Lx + x²)/24EI and turns qx(3L² − 3Lx + x²)/6EI",
         [](PlaneFrameBuilder& b) {
             const int root = b.joint(0, 0, 1), tip = b.joint(4, 0), middle = b.joint(2, 0);
             const int m = b.member(root, tip, 0, 3);
             b.memberLoad(m, 1, b.loadType(0, 1));
             return std::vector<FreeJoint>{{middle, -2 * (3 * 16 - 3 * 4 * 2 + 4) / (6 * EI), 0, 4 * (6 * 16 - 4 * 4 * 2 + 4) / (24 * EI)},
                                           {tip, -64 / (6 * EI), 0, 256 / (8 * EI)}};
         }},
        {"floating foundation member, codes 3 at both ends, 2 t/m on k = 1000 t/m²: both ends sink q/k",
         [](PlaneFrameBuilder& b) {
             b.s.SubgradeModulus = 1000;
             const int left = b.joint(0, 0), right = b.joint(5, 0);
             const int m = b.member(left, right, 3, 3, 100, 10000, 1);
             b.memberLoad(m, 1, b.loadType(0, 2));
             return std::vector<FreeJoint>{{left, 0, 0, 0.002}, {right, 0, 0, 0.002}};
         }},
        {"long foundation member free at I, 10 t at its free end: semi-infinite beam 2Pλ/k, 2Pλ²/k",
         [](PlaneFrameBuilder& b) {
             b.s.SubgradeModulus = 1000;
             const int free = b.joint(0, 0), held = b.joint(20, 0, 1);  // λL = 20.9
             const int m = b.member(free, held, 3, 0, 100, 10000, 1);
             b.memberLoad(m, 1, b.loadType(0, 0, {{10, 0}}));
             const double lambda = std::pow(1000 / (4 * EI), 0.25);
             return std::vector<FreeJoint>{{free, 2 * 10 * lambda * lambda / 1000, 0, 2 * 10 * lambda / 1000}};
         }},
        {"free-end cantilever 2 m off a fixed column 3 m high, 1 t/m: the column top turns, drifts and shortens",
         [](PlaneFrameBuilder& b) {
             const int base = b.joint(0, 0, 1), top = b.joint(0, 3), tip = b.joint(2, 3);
             b.member(base, top);
             const int beam = b.member(top, tip, 0, 3);
             b.memberLoad(beam, 1, b.loadType(0, 1));
             // Root moment qa²/2 = 2 tm clockwise on the column: θ = MH/EI, drift MH²/2EI; the column
             // shortens by qa·H/EA. The tip adds θ·a and the cantilever's own qa⁴/8EI and qa³/6EI.
             const double theta = 2 * 3 / EI;
             return std::vector<FreeJoint>{
                 {top, -theta, 9 / EI, 6 / EA},
                 {tip, -(theta + 8 / (6 * EI)), 9 / EI, 6 / EA + 2 * theta + 16 / (8 * EI)}};
         }},
        {"sloping cantilever drawn from its tip (3, 4) to a fixed root, 1 t/m of plan: bends and shortens",
         [](PlaneFrameBuilder& b) {
             const int tip = b.joint(3, 4), root = b.joint(0, 0, 1);
             const int m = b.member(tip, root, 3, 0);
             b.memberLoad(m, 1, b.loadType(1, 1));
             // Across the member 0.36 t/m over L = 5 m, along it 0.48 t/m toward the root.
             const double across = 0.36 * 625 / (8 * EI), shortening = 0.48 * 25 / (2 * EA);
             return std::vector<FreeJoint>{
                 {tip, -0.36 * 125 / (6 * EI), 0.8 * across - 0.6 * shortening, 0.6 * across + 0.8 * shortening}};
         }},
        {"sloping cantilever from a fixed root to its tip (3, 4), 2 t down at 1.5 m of plan: bends and shortens",
         [](PlaneFrameBuilder& b) {
             const int root = b.joint(0, 0, 1), tip = b.joint(3, 4);
             const int m = b.member(root, tip, 0, 3);
             b.memberLoad(m, 1, b.loadType(1, 0, {{2, 1.5}}));
             // At a = 2.5 m along the member: 1.2 t across it and 1.6 t along it toward the root, which
             // shortens the part below the load by 1.6·a/EA; the tip goes on with it.
             const double a = 2.5, across = 1.2 * a * a * (3 * 5 - a) / (6 * EI), shortening = 1.6 * a / EA;
             return std::vector<FreeJoint>{
                 {tip, -1.2 * a * a / (2 * EI), 0.8 * across - 0.6 * shortening, 0.6 * across + 0.8 * shortening}};
         }},
        // A positive load of kind 0 acts toward the clockwise side of JointI→JointJ: across the
        // root→tip normal negatively when the root is JointI, positively when it is JointJ.
        {"skew cantilever with decimal coordinates from its root (1.25, 0.75) to its tip (4.85, 2.35): 1.35 t/m "
         "across, 2.4 t at 1.7 m and −0.8 t at the tip typed as 3.94 m (within 1 mm of L = 3.9395 m)",
         [](PlaneFrameBuilder& b) {
             const int root = b.joint(1.25, 0.75, 1), tip = b.joint(4.85, 2.35);
             b.memberLoad(b.member(root, tip, 0, 3), 1, b.loadType(0, 1.35, {{2.4, 1.7}, {-0.8, 3.94}}));
             CantileverTip c(1.25, 0.75, 4.85, 2.35);
             c.uniform(-1.35, 0);
             c.point(-2.4, 0, double(1.7f));
             c.point(0.8, 0, c.L());
             return std::vector<FreeJoint>{c.at(tip)};
         }},
        {"the same cantilever drawn from its tip: the loads typed from the tip, 2.4 t at 2.2395 m and −0.8 t at 0",
         [](PlaneFrameBuilder& b) {
             const int tip = b.joint(4.85, 2.35), root = b.joint(1.25, 0.75, 1);
             CantileverTip c(1.25, 0.75, 4.85, 2.35);
             const double at = c.L() - 1.7;
             b.memberLoad(b.member(tip, root, 3, 0), 1, b.loadType(0, 1.35, {{2.4, at}, {-0.8, 0}}));
             c.uniform(1.35, 0);
             c.point(2.4, 0, c.L() - double(float(at)));
             c.point(-0.8, 0, c.L());
             return std::vector<FreeJoint>{c.at(tip)};
         }},
        {"cantilever falling to the left from (0.35, 4.15) to its tip (−2.45, 2.9), 1.1 t/m of plan and 3.2 t at "
         "0.9 m of plan from the root: it bends and stretches",
         [](PlaneFrameBuilder& b) {
             const int root = b.joint(0.35, 4.15, 1), tip = b.joint(-2.45, 2.9);
             b.memberLoad(b.member(root, tip, 0, 3), 1, b.loadType(1, 1.1, {{3.2, 0.9}}));
             CantileverTip c(0.35, 4.15, -2.45, 2.9);
             c.uniformDownOverPlan(1.1);
             c.pointDown(3.2, double(0.9f) / std::fabs(c.rx()));
             return std::vector<FreeJoint>{c.at(tip)};
         }},
        {"the same cantilever drawn from its tip, 3.2 t at 0.9 m of plan from the tip: it bends and stretches",
         [](PlaneFrameBuilder& b) {
             const int tip = b.joint(-2.45, 2.9), root = b.joint(0.35, 4.15, 1);
             b.memberLoad(b.member(tip, root, 3, 0), 1, b.loadType(1, 1.1, {{3.2, 0.9}}));
             CantileverTip c(0.35, 4.15, -2.45, 2.9);
             c.uniformDownOverPlan(1.1);
             c.pointDown(3.2, c.L() - double(0.9f) / std::fabs(c.rx()));
             return std::vector<FreeJoint>{c.at(tip)};
         }},
        // Hetényi's finite beam with free ends on k = 1000 t/m², λ = (k/4EI)^¼ = 1.0446 /m, under P at
        // x = 0: with x = λL, D = sinh²x − sin²x and downward deflection
        // w(ξ) = 2Pλ/k·[sinh x·cos λξ·cosh λ(L − ξ) − sin x·cosh λξ·cos λ(L − ξ)]/D.
        {"floating foundation member 1.5 m long, 10 t at its end I: end I sinks 2Pλ/k·(sinh x cosh x − sin x "
         "cos x)/D and turns 2Pλ²/k·(sinh²x + sin²x)/D counterclockwise; end J sinks 2Pλ/k·(sinh x cos x − cosh "
         "x sin x)/D and turns 2Pλ²/k·2 sinh x sin x/D",
         [](PlaneFrameBuilder& b) { return FloatingBeamUnderAnEndLoad(b, 1.5); }},
        {"the same member 3 m long: end J rises", [](PlaneFrameBuilder& b) { return FloatingBeamUnderAnEndLoad(b, 3); }},
    };
    return cases;
}

TEST(FreeEndDisplacement, AFreeEndMovesAsItsMemberCarriesIt)
{
    for (const FreeEndCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        PlaneFrameBuilder b;
        const std::vector<FreeJoint> expected = c.build(b);
        b.runOk();
        const std::vector<JointDisplacement> all = PlaneJointDisplacements(b.s, 1);
        for (const FreeJoint& f : expected) {
            SCOPED_TRACE("joint " + std::to_string(f.joint));
            const double scale = std::max({std::fabs(f.rotation), std::fabs(f.x), std::fabs(f.y)});
            for (const JointDisplacement& d : {b.displacement(f.joint), all.at(static_cast<std::size_t>(f.joint))}) {
                EXPECT_NEAR(d.rotation, f.rotation, 2e-5 * scale);
                EXPECT_NEAR(d.x, f.x, 2e-5 * scale);
                EXPECT_NEAR(d.y, f.y, 2e-5 * scale);
            }
            // An unloaded loading leaves it at rest.
            const JointDisplacement rest = b.displacement(f.joint, 2);
            EXPECT_EQ(rest.rotation, 0);
            EXPECT_EQ(rest.x, 0);
            EXPECT_EQ(rest.y, 0);
        }
    }
}

TEST(FreeEndDisplacement, AFreeEndMovesAsTheSameTipTypedWithoutSupport)
{
    // The README's other way to a cantilever tip: end code 0 and "no support" typed for the tip joint,
    // so the tip keeps its unknowns. Both ways give the same tip under a uniform and a point load on
    // a frame whose root moves.
    auto tipOf = [](int tipCode) {
        PlaneFrameBuilder b;
        const int base = b.joint(0, 0, 2), corner = b.joint(0, 3), far = b.joint(5, 3, 3), tip = b.joint(7.5, 3);
        b.member(base, corner);
        const int beam = b.member(corner, far);
        const int cantilever = b.member(far, tip, 0, tipCode);
        b.memberLoad(beam, 1, b.loadType(0, 1));
        b.memberLoad(cantilever, 1, b.loadType(1, 1.5, {{2, 1.25}}));
        b.s.PlaneJointTable[tip].Support = 0;
        b.s.PlaneJointTable[tip].SupportChanged = 1;
        b.runOk();
        return b.displacement(tip);
    };
    const JointDisplacement free = tipOf(3), held = tipOf(0);
    ASSERT_GT(std::fabs(held.y), 1e-3);
    EXPECT_NEAR(free.rotation, held.rotation, 1e-9);
    EXPECT_NEAR(free.x, held.x, 1e-9);
    EXPECT_NEAR(free.y, held.y, 1e-9);
}

// A free end and the same end typed with code 0 and "no support", which keeps its unknowns: both ways
// give the same end in every loading, on skew frames and on foundation members, with point loads
// near the end and at it.
struct KeptEndCase {
    const char* what;
    // Builds the model with `code` at the end in question and returns that end's joint.
    std::function<int(PlaneFrameBuilder&, int code)> build;
};

const std::vector<KeptEndCase>& KeptEndCases()
{
    // The overhang of a sloping frame on a pin and a roller; kind 0 or 1 loads, free at its I or J end.
    auto overhang = [](int kind, bool freeAtI) {
        return [kind, freeAtI](PlaneFrameBuilder& b, int code) {
            const int base = b.joint(0.15, -0.35, 2), corner = b.joint(0.45, 3.05), far = b.joint(5.35, 3.65, 3);
            const int tip = b.joint(7.85, 2.95);
            b.member(base, corner);
            b.memberLoad(b.member(corner, far), 1, b.loadType(0, 1.3));
            const int m = freeAtI ? b.member(tip, far, code, 0) : b.member(far, tip, 0, code);
            b.memberLoad(m, 1, b.loadType(kind, 1.45, {{2.2, 0.65}, {-1.1, kind == 0 ? 2.596 : 2.5}, {0.7, 0}}));
            b.memberLoad(m, 2, b.loadType(kind, -0.55, {{1.25, 1.95}}));
            return tip;
        };
    };
    // A foundation member 3.25 m long (k = 1250·0.85 t/m²), level or sloping 0.35 m, whose other end
    // is fixed, hinged on a pin or free as well; 4.5 t 0.15 m from the free end, −3 t at it.
    auto foundation = [](int otherCode, int otherSupport, double rise, int kind, bool freeAtI) {
        return [=](PlaneFrameBuilder& b, int code) {
            b.s.SubgradeModulus = 1250;
            const int held = b.joint(0.2, 0.1, otherSupport), tip = b.joint(3.45, 0.1 + rise);
            const int other = otherCode == 3 ? code : otherCode;
            const int m = freeAtI ? b.member(tip, held, code, other, 100, 10000, 0.85)
                                  : b.member(held, tip, other, code, 100, 10000, 0.85);
            const double reach = kind == 0 ? std::hypot(3.25, rise) : 3.25;
            b.memberLoad(m, 1, b.loadType(kind, 2.35, {{4.5, freeAtI ? 0.15 : reach - 0.15}, {1.5, 1.6}}));
            b.memberLoad(m, 2, b.loadType(kind, 0, {{-3.0, freeAtI ? 0 : reach}}));
            return tip;
        };
    };
    static const std::vector<KeptEndCase> cases = {
        {"overhang, loads across, free at J", overhang(0, false)},
        {"overhang, loads across, free at I", overhang(0, true)},
        {"overhang, loads over the plan, free at J", overhang(1, false)},
        {"overhang, loads over the plan, free at I", overhang(1, true)},
        {"foundation member fixed at its other end, free at J", foundation(0, 1, 0, 0, false)},
        {"foundation member fixed at its other end, free at I", foundation(0, 1, 0, 0, true)},
        {"foundation member hinged on a pin, free at J", foundation(1, 2, 0, 0, false)},
        {"foundation member hinged on a pin, free at I", foundation(1, 2, 0, 0, true)},
        {"floating foundation member, free at J", foundation(3, 0, 0, 0, false)},
        {"floating foundation member, free at I", foundation(3, 0, 0, 0, true)},
        {"sloping foundation member, loads over the plan, fixed, free at J", foundation(0, 1, 0.35, 1, false)},
        {"sloping foundation member, loads over the plan, hinged, free at I", foundation(1, 2, 0.35, 1, true)},
        {"sloping foundation member, loads across, hinged, free at J", foundation(1, 2, 0.35, 0, false)},
    };
    return cases;
}

TEST(FreeEndDisplacement, AFreeEndMovesAsTheSameEndKeptWithoutSupportOnSkewFramesAndFoundations)
{
    for (const KeptEndCase& c : KeptEndCases()) {
        SCOPED_TRACE(c.what);
        auto endOf = [&](int code) {
            PlaneFrameBuilder b;
            b.s.LoadCaseCount = 2;
            const int end = c.build(b, code);
            for (int j = 1; j <= b.s.JointCount; ++j)  // typed as the builder types them; 0 is "no support"
                EXPECT_EQ(b.s.PlaneJointTable[j].SupportChanged, 1);
            b.runOk();
            return std::vector<JointDisplacement>{b.displacement(end, 1), b.displacement(end, 2)};
        };
        const std::vector<JointDisplacement> free = endOf(3), kept = endOf(0);
        for (std::size_t k = 0; k < kept.size(); ++k) {
            SCOPED_TRACE("loading " + std::to_string(k + 1));
            const double scale = std::max({std::fabs(kept[k].rotation), std::fabs(kept[k].x), std::fabs(kept[k].y)});
            ASSERT_GT(scale, 1e-4);
            EXPECT_NEAR(free[k].rotation, kept[k].rotation, 1e-7 * scale);
            EXPECT_NEAR(free[k].x, kept[k].x, 1e-7 * scale);
            EXPECT_NEAR(free[k].y, kept[k].y, 1e-7 * scale);
        }
    }
}

TEST(FreeEndDisplacement, TheFreeEndsOfAFloatingFoundationMemberAroundAJointLoad)
{
    // Hetényi's finite beam with free ends under P at its middle (a joint on the member carrying the
    // load splits it into two elements, each with one free end): with x = λL the middle sinks
    // Pλ/2k·(cosh x + cos x + 2)/(sinh x + sin x) and both ends 2Pλ/k·cosh(x/2)·cos(x/2)/(sinh x + sin x),
    // turning equal and opposite. From L = 4 m (x = 4.18) on, the ends rise.
    for (const double L : {2.0, 4.0, 7.0}) {
        SCOPED_TRACE("L = " + std::to_string(L));
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = 1000;
        const int a = b.joint(0, 0), c = b.joint(L, 0), middle = b.joint(L / 2, 0);
        b.member(a, c, 3, 3, 100, 10000, 1);
        const double P = 10, k = 1000;
        b.jointLoad(middle, 1, 0, 0, P);
        b.runOk();
        ASSERT_EQ(b.s.AnalysisElementCount, 2);
        const double lambda = std::pow(k / (4 * EI), 0.25), x = lambda * L;
        const double sinhSin = std::sinh(x) + std::sin(x);
        const double atMiddle = P * lambda / (2 * k) * (std::cosh(x) + std::cos(x) + 2) / sinhSin;
        const double atEnds = 2 * P * lambda / k * std::cosh(x / 2) * std::cos(x / 2) / sinhSin;
        EXPECT_NEAR(b.displacement(middle).y, atMiddle, 1e-6 * atMiddle);
        for (const int end : {a, c}) {
            EXPECT_NEAR(b.displacement(end).y, atEnds, 1e-6 * atMiddle);
            EXPECT_EQ(b.displacement(end).x, 0);
        }
        EXPECT_NEAR(b.displacement(a).rotation, -b.displacement(c).rotation, 1e-9);
        EXPECT_LT(b.displacement(a).rotation, 0);  // the middle sinks below end I: it turns clockwise
    }
}

TEST(FreeEndDisplacement, AFreeEndBehindAHingeOrOnASharedJoint)
{
    // Code 1 at a member's root and code 3 at its tip: a single element cannot carry anything and is
    // refused by its end codes; with a joint on it the member turns about the hinge, a mechanism that
    // stands while no loading loads it (the tip then follows the joint along the axis) and is refused
    // when one does.
    for (const bool split : {false, true})
        for (const bool loaded : {false, true}) {
            SCOPED_TRACE(std::string(split ? "split" : "single") + (loaded ? ", loaded" : ", unloaded"));
            PlaneFrameBuilder b;
            b.s.LoadCaseCount = 2;
            const int root = b.joint(0.25, 0.5, 1), tip = b.joint(4.25, 0.5);
            if (split) b.jointLoad(b.joint(2.25, 0.5), 2, 0, 0.5, 0);  // keeps the joint on the member
            const int m = b.member(root, tip, 1, 3);
            if (loaded) b.memberLoad(m, 1, b.loadType(0, 1));
            const PlaneOutcome outcome = b.run();
            if (!split) {
                ASSERT_FALSE(outcome.ok);
                EXPECT_NE(outcome.message.find("code 3"), std::string::npos) << outcome.message;
            } else if (loaded) {
                ASSERT_FALSE(outcome.ok);
                EXPECT_NE(outcome.message.find("mechanism"), std::string::npos) << outcome.message;
            } else {
                ASSERT_TRUE(outcome.ok) << outcome.message;
                EXPECT_EQ(b.displacement(tip, 1).y, 0);
                EXPECT_NEAR(b.displacement(tip, 2).x, 0.5 * 2 / EA, 1e-12);  // the root half stretches
                EXPECT_EQ(b.displacement(tip, 2).y, 0);
            }
        }

    // Two members ending with code 3 at one joint: not a free end. The joint keeps its unknowns,
    // held by the two members along their axes; the loaded member bends as a cantilever beside it.
    PlaneFrameBuilder b;
    const int a = b.joint(0, 0, 1), shared = b.joint(4, 0), d = b.joint(4, -3, 1);
    const int m = b.member(a, shared, 0, 3);
    b.member(d, shared, 0, 3);
    b.memberLoad(m, 1, b.loadType(0, 1));
    b.runOk();
    EXPECT_NE(b.element(1).SolverJointJ, 0);
    EXPECT_NE(b.element(2).SolverJointJ, 0);
    EXPECT_EQ(b.displacement(shared).x, 0);
    EXPECT_EQ(b.displacement(shared).y, 0);
    EXPECT_NEAR(b.element(1).MomentI[1], 8, 1e-9);  // qL²/2 at the root
}

}  // namespace
}  // namespace kiv1
