// A free end (end code 3 ending a single member, left out of the analysis) is reported where its
// member carries it: the held end's movement taken on rigidly plus the member's own deflection, or
// its foundation solution. Every value is a closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plane_frame_builder.h"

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

}  // namespace
}  // namespace kiv1
