// Free motions judged from the geometry and supports: the motions found agree with the null space of
// the assembled stiffness whatever the end codes, foundations and supports; a motion free only within
// the typing precision is made free by laying joints on their line, or refuses the run where no line
// explains it; the same structure typed exactly, or clearly away from the mechanism, runs with its
// hand-calculated forces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "planeframe/analysis/solution/assemble_stiffness.h"
#include "planeframe/analysis/solution/build_skyline.h"
#include "platform/mechanics/null_space.h"
#include "planeframe/analysis/free_motions/free_motions.h"
#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/analysis/solution/renumber_joints.h"

namespace kiv1 {
namespace {

using platform::mechanics::SparseNullSpace;
using platform::mechanics::SparseRow;

using testing_support::PlaneFrameBuilder;

// ---- Against the stiffness: small frames of random end codes, foundations and supports ----

// The assembled stiffness by rows, scaled by its diagonal, so that its null space is a matter of
// rounding whatever E, A, I and Ko.
std::vector<SparseRow> ScaledStiffness(const SkylineProfile& p, std::vector<double>& scale)
{
    const int n = p.equationCount();
    std::vector<SparseRow> k(static_cast<std::size_t>(n));
    scale.assign(static_cast<std::size_t>(n), 1.0);
    for (int e = 1; e <= n; ++e)
        if (p.term(e, e) > 0) scale[static_cast<std::size_t>(e - 1)] = 1 / std::sqrt(p.term(e, e));
    for (int r = 1; r <= n; ++r)
        for (int c = r; c <= n && p.holds(r, c); ++c) {
            const double v = p.term(r, c) * scale[static_cast<std::size_t>(r - 1)] * scale[static_cast<std::size_t>(c - 1)];
            if (v == 0) continue;
            k[static_cast<std::size_t>(r - 1)].emplace_back(c - 1, v);
            if (c != r) k[static_cast<std::size_t>(c - 1)].emplace_back(r - 1, v);
        }
    for (SparseRow& row : k) std::sort(row.begin(), row.end());
    return k;
}

TEST(FreeMotionsFromTheGeometry, AgreeWithTheNullSpaceOfTheAssembledStiffness)
{
    std::mt19937 random(4417);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int solved = 0, mechanisms = 0, withFreeMotions = 0;
    for (int round = 0; round < 250; ++round) {
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = 1000;
        const int joints = 2 + pick(3);
        for (int j = 0; j < joints; ++j) {
            // Mostly without support; a support holds some of them.
            const int support = pick(10) < 7 ? 0 : 1 + pick(3);
            b.joint(pick(7), pick(5), support);
        }
        const int members = 1 + pick(4);
        for (int m = 0; m < members; ++m) {
            const int i = 1 + pick(joints);
            int j = 1 + pick(joints);
            if (j == i) j = i % joints + 1;
            const PlaneJointRecord &a = b.s.PlaneJointTable[i], &c = b.s.PlaneJointTable[j];
            if (a.X == c.X && a.Y == c.Y) continue;
            b.member(i, j, pick(4), pick(4), 100, pick(4) == 0 ? 0 : 10000, pick(3) == 0 ? 1 : 0);
        }
        if (b.s.MemberCount == 0) continue;
        SCOPED_TRACE(::testing::Message() << "round " << round);
        PlaneAnalysisWork w;
        PlaceJointsAsTyped(b.s);
        if (PrepareAnalysisModel(b.s, w)) continue;  // end codes no element takes
        const FreeMotionsFound found = FindFreeMotions(b.s, w);
        RenumberJoints(b.s, w);
        BuildSkyline(b.s, w);
        if (AssembleStiffness(b.s, w)) continue;
        const int n = w.profile.equationCount();
        std::vector<double> scale;
        const std::vector<SparseRow> k = ScaledStiffness(w.profile, scale);
        const int nullity = n - SparseNullSpace(k, n, 1e-9, false).rank;
        if (found.problem) {
            // A mechanism: the stiffness has a null space, and it moves the joint named.
            ++mechanisms;
            EXPECT_GT(nullity, 0) << found.problem->english;
            continue;
        }
        // The free motions over the equations, scaled as the stiffness is.
        std::vector<SparseRow> motions(static_cast<std::size_t>(n));  // the motions as columns
        int count = 0;
        for (const platform::mechanics::FreeMotion& motion : found.motions) {
            std::vector<double> v(static_cast<std::size_t>(n), 0.0);
            for (const platform::mechanics::MotionTerm& t : motion.terms) {
                // Kiv1's equations run rotation, x, y (downward) for each joint.
                const int direction = t.direction == platform::mechanics::MoveX ? 1 : t.direction == platform::mechanics::MoveY ? 2 : 0;
                const int eq = 3 * b.s.JointRenumbering[static_cast<std::size_t>(t.joint)] - 2 + direction;
                const double value = t.direction == platform::mechanics::MoveY ? -t.value : t.value;
                v[static_cast<std::size_t>(eq - 1)] = value / scale[static_cast<std::size_t>(eq - 1)];
            }
            double length = 0;
            for (const double x : v) length += x * x;
            for (double& x : v) x /= std::sqrt(length);
            // The stiffness does no work along it.
            double largest = 0;
            for (int r = 0; r < n; ++r) {
                double sum = 0;
                for (const auto& [c, x] : k[static_cast<std::size_t>(r)]) sum += x * v[static_cast<std::size_t>(c)];
                largest = std::max(largest, std::fabs(sum));
            }
            EXPECT_LT(largest, 1e-9) << "a free motion the stiffness resists";
            for (int r = 0; r < n; ++r)
                if (v[static_cast<std::size_t>(r)] != 0) motions[static_cast<std::size_t>(r)].emplace_back(count, v[static_cast<std::size_t>(r)]);
            ++count;
        }
        const int rank = SparseNullSpace(motions, count, 1e-6, false).rank;
        EXPECT_EQ(rank, nullity) << "free motions found against the stiffness's null space";
        ++solved;
        if (nullity > 0) ++withFreeMotions;
    }
    // The rounds cover all three outcomes.
    EXPECT_GT(solved, 0);
    EXPECT_GT(mechanisms, 0);
    EXPECT_GT(withFreeMotions, 0);
}

// ---- Within typing precision of a mechanism ----

// A column on a pin at (0, 0) whose top (dx, 3) a roller holds vertically: about the pin only the
// roller's distance dx from the vertical through the pin holds it.
struct RollerOffset {
    const char* name;
    double dx;
};

TEST(WithinTypingPrecisionOfAMechanism, AColumnOnAPinWithARollerAtItsTop)
{
    const double P = 2;
    for (const RollerOffset& c : {RollerOffset{"roller exactly above the pin", 0}, RollerOffset{"roller 0.5 mm off", 0.0005},
                                  RollerOffset{"roller 0.5 m off", 0.5}}) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        b.s.LoadCaseCount = 2;
        const int base = b.joint(0, 0, 2), top = b.joint(c.dx, 3, 3);
        b.member(base, top);
        b.jointLoad(top, 1, 0, P, 0);  // across the column
        const PlaneOutcome outcome = b.run();
        if (c.dx == 0) {
            // The column turns freely about its pin: a load across it drives that turn.
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find("move as a whole (joint 2 along X)"), std::string::npos) << outcome.message;
        } else if (c.dx < 0.001) {
            // Within the typing precision of the roller above the pin: laid plumb, the column turns freely
            // about its pin as that one does.
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find("move as a whole (joint 2 along X)"), std::string::npos) << outcome.message;
            b.s.LanguageFlag = 0;
            EXPECT_NE(b.run().message.find("butun olarak hareket"), std::string::npos);
        } else {
            // A strut pinned at both ends: the roller's force and P meet along it, |N| = P·√(1 + (3/dx)²).
            ASSERT_TRUE(outcome.ok) << outcome.message;
            EXPECT_NEAR(std::fabs(b.element(1).NormalI[1]), P * std::sqrt(1 + 9 / (c.dx * c.dx)), 1e-5 * P * 6);
            EXPECT_NEAR(b.element(1).MomentI[1], 0, 1e-6);
        }
        // A load down the column runs wherever the roller is: the roller takes it.
        b.s.LanguageFlag = 1;
        b.jointLoad(top, 1, 0, 0, 0);
        b.jointLoad(top, 2, 0, 0, P);
        if (c.dx == 0 || c.dx >= 0.001) {
            b.runOk();
            EXPECT_NEAR(b.element(1).NormalI[2], 0, 1e-6);
            EXPECT_NEAR(b.displacement(top, 2).x, 0, 1e-12);
        }
    }
}

// Two bars hinged at (0, 0) and (8, 6) meeting at a joint near (4, 3), displaced across their line.
// In line, or within the typing precision of it (the run lays the joint on the line of the bars' other
// ends), the joint moves freely across the line: a load down at it has a part across and is refused,
// and a load along the line is carried by the bars. Clearly off the line the two bars form a truss.
struct Kink {
    const char* name;
    double across;  // m
};

TEST(WithinTypingPrecisionOfAMechanism, TwoBarsNearlyInLine)
{
    const double P = 3;
    for (const Kink& c : {Kink{"in line", 0}, Kink{"0.4 mm off the line", 0.0004}, Kink{"0.5 m off the line", 0.5}}) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        const double mx = 4 - 0.6 * c.across, my = 3 + 0.8 * c.across;
        const int a = b.joint(0, 0, 2), m = b.joint(mx, my), e = b.joint(8, 6, 2);
        b.member(a, m, 0, 0, 10, 0);
        b.member(m, e, 0, 0, 10, 0);
        b.jointLoad(m, 1, 0, 0, P);  // down
        const PlaneOutcome outcome = b.run();
        if (c.across == 0) {
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find("joint 2 can move freely"), std::string::npos) << outcome.message;
        } else if (c.across < 0.001) {
            // Moving the joint by 0.4 mm puts it in line: within typing precision of that free joint.
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find("within typing precision (1 mm) of a mechanism"), std::string::npos) << outcome.message;
            EXPECT_NE(outcome.message.find("joint 2"), std::string::npos) << outcome.message;
        }
        if (c.across < 0.001) {
            // Along the line, toward the lower support, the bars carry it: P/2 of compression in the
            // lower bar and P/2 of tension in the upper one.
            b.jointLoad(m, 1, 0, -0.8 * P, 0.6 * P);
            b.runOk();
            EXPECT_NEAR(b.element(1).NormalI[1], -P / 2, 1e-5 * P);
            EXPECT_NEAR(b.element(2).NormalI[1], P / 2, 1e-5 * P);
            EXPECT_NEAR(b.displacement(m).x * 0.6 + b.displacement(m).y * 0.8, 0, 1e-12) << "at rest across the line";
        } else {
            // A two-bar truss: equilibrium of the joint, −N1·u1 − N2·u2 + F = 0 with u the unit
            // vectors from each support to the joint and tension positive.
            ASSERT_TRUE(outcome.ok) << outcome.message;
            const double l1 = std::hypot(mx, my), l2 = std::hypot(mx - 8, my - 6);
            const double u1x = mx / l1, u1y = my / l1, u2x = (mx - 8) / l2, u2y = (my - 6) / l2;
            const double det = u1x * u2y - u1y * u2x;  // solve N1·u1 + N2·u2 = F = (0, −P)
            const double N1 = (0 * u2y - (-P) * u2x) / det, N2 = (u1x * (-P) - u1y * 0) / det;
            EXPECT_NEAR(b.element(1).NormalI[1], N1, 1e-4 * std::fabs(N1));
            EXPECT_NEAR(b.element(2).NormalI[1], N2, 1e-4 * std::fabs(N2));
        }
    }
}

}  // namespace
}  // namespace kiv1
