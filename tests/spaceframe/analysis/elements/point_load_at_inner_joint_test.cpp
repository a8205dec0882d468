// A point load placed where a joint lies on its member (the member is split there into two elements) acts
// exactly once, whichever way its position and the joint's coordinates round in single precision.
//
// Hand results for a beam of length L fixed at both ends, with a point load P across it at a from end A
// (b = L - a from end B):
//   reactions      RA = P b² (3a + b) / L³,   RB = P a² (a + 3b) / L³     (RA + RB = P)
//   end moments    MA = P a b² / L²,          MB = P a² b / L²
//   deflection under the load   δ = P a³ b³ / (3 E I L³)
// A load counted on both elements would double all of these.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/analysis/elements/load_on_element.h"

#include "platform/mechanics/member_load_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;
const Section beamSection{100, 20000, 5000, 3000};
constexpr double Ix = 20000e-8;

struct FixedBeamResult {
    double RA, RB, MA, MB, deflection;
};

FixedBeamResult handResult(double P, double a, double L)
{
    const double b = L - a;
    return {P * b * b * (3 * a + b) / (L * L * L), P * a * a * (a + 3 * b) / (L * L * L), P * a * b * b / (L * L),
            P * a * a * b / (L * L), P * a * a * a * b * b * b / (3 * E * Ix * L * L * L)};
}

// Positions on the member whose single-precision value lies below the decimal (3.3, 4.1, 6.7) and above it
// (1.7, 5.3): the element lengths and the load's place then differ by a few units of the last place either
// way.
const double Positions[] = {1.7, 3.3, 4.1, 5.3, 6.7};

class PointLoadAtInnerJoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("inner_joint_") + info->name());
    }
    std::string folder;
};

TEST_F(PointLoadAtInnerJoint, PositionsCoverBothRoundings)
{
    bool below = false, above = false;
    for (const double a : Positions) {
        below = below || double(float(a)) < a;
        above = above || double(float(a)) > a;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

TEST_F(PointLoadAtInnerJoint, StraightFixedBeam)
{
    // 8 m beam along X fixed at both ends, a joint at x = a, P = 10 t downwards at A1 = a.
    const double L = 8, P = 10;
    for (const double a : Positions) {
        ProgramState s;
        ModelBuilder m(s, folder + "/BEAM");
        m.Joint(0, 0, 0, 1);
        m.Joint(float(L), 0, 0, 1);
        const std::int32_t inner = m.Joint(float(a), 0, 0);
        m.Member(1, 2, beamSection);
        m.MemberLoad(1, 1, 2, 1, float(P), 0, float(a), 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << a;
        ASSERT_EQ(s.AnalysisElementCount, 2) << a;
        const FixedBeamResult hand = handResult(P, a, L);
        const MemberForceRecord first = run.Forces(1, 1), second = run.Forces(2, 1);
        EXPECT_NEAR(first[Txi], hand.RA, 1e-5 * P) << a;
        EXPECT_NEAR(second[Txj], hand.RB, 1e-5 * P) << a;
        EXPECT_NEAR(first[Txi] + second[Txj], P, 1e-5 * P) << a;
        EXPECT_NEAR(first[Mxi], hand.MA, 1e-5 * P * L) << a;
        EXPECT_NEAR(second[Mxj], -hand.MB, 1e-5 * P * L) << a;
        EXPECT_NEAR(run.Displacement(inner, 1)[3], -hand.deflection, 1e-5 * hand.deflection) << a;
    }
}

TEST_F(PointLoadAtInnerJoint, InclinedFixedBeamLoadedAcross)
{
    // From (0,0,0) to (6,0,8): L = 10, a joint at a along it, P = 10 t across it (local direction Y) at
    // A1 = a. Across the member in its vertical plane is (0.8, 0, -0.6); the load has no axial part.
    const double L = 10, P = 10;
    for (const double a : {1.7, 3.3, 4.1, 5.3, 6.7, 8.9}) {
        ProgramState s;
        ModelBuilder m(s, folder + "/SLOPE");
        m.Joint(0, 0, 0, 1);
        m.Joint(6, 0, 8, 1);
        const std::int32_t inner = m.Joint(float(0.6 * a), 0, float(0.8 * a));
        m.Member(1, 2, beamSection);
        m.MemberLoad(1, 1, 2, 1, float(P), 0, float(a), 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << a;
        ASSERT_EQ(s.AnalysisElementCount, 2) << a;
        const FixedBeamResult hand = handResult(P, a, L);
        const MemberForceRecord first = run.Forces(1, 1), second = run.Forces(2, 1);
        // The global stiffness of a sloping member mixes axial and bending terms in 32-bit floats: 2e-5.
        EXPECT_NEAR(first[Txi], hand.RA, 2e-5 * P) << a;
        EXPECT_NEAR(second[Txj], hand.RB, 2e-5 * P) << a;
        EXPECT_NEAR(first[Mxi], hand.MA, 2e-5 * P * L) << a;
        EXPECT_NEAR(second[Mxj], -hand.MB, 2e-5 * P * L) << a;
        EXPECT_NEAR(first[Ni], 0, 1e-4 * P) << a;
        EXPECT_NEAR(run.Displacement(inner, 1)[1], 0.8 * hand.deflection, 2e-5 * hand.deflection) << a;
        EXPECT_NEAR(run.Displacement(inner, 1)[3], -0.6 * hand.deflection, 2e-5 * hand.deflection) << a;
    }
}

TEST_F(PointLoadAtInnerJoint, InclinedFixedBeamLoadedPerPlanMetre)
{
    // The same sloping beam, P = 10 t vertical given per metre of plan (LoadType 0) at the plan distance
    // 0.6 a of the joint. Across the member it acts by 0.6 P (the cosine of the slope): end moment
    // MA = 0.6 P a b² / L². Along the member 0.8 P is shared by the fixed ends as by the supports of a simple
    // span, b/L and a/L. The vertical reactions add up to P.
    const double L = 10, P = 10;
    for (const double a : {1.7, 3.3, 4.1, 5.3, 6.7, 8.9}) {
        ProgramState s;
        ModelBuilder m(s, folder + "/PLAN");
        m.Joint(0, 0, 0, 1);
        m.Joint(6, 0, 8, 1);
        m.Joint(float(0.6 * a), 0, float(0.8 * a));
        m.Member(1, 2, beamSection);
        m.MemberLoad(1, 1, 2, 0, float(P), 0, float(0.6 * a), 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << a;
        ASSERT_EQ(s.AnalysisElementCount, 2) << a;
        const FixedBeamResult hand = handResult(0.6 * P, a, L);
        const MemberForceRecord first = run.Forces(1, 1), second = run.Forces(2, 1);
        EXPECT_NEAR(first[Mxi], hand.MA, 2e-5 * P * L) << a;
        EXPECT_NEAR(second[Mxj], -hand.MB, 2e-5 * P * L) << a;
        // Vertical reactions: the shear across times 0.6 plus the axial force times 0.8 at each end.
        const double b = L - a;
        EXPECT_NEAR(std::fabs(first[Ni]), 0.8 * P * b / L, 1e-4 * P) << a;
        EXPECT_NEAR(std::fabs(second[Nj]), 0.8 * P * a / L, 1e-4 * P) << a;
        EXPECT_NEAR(0.6 * (first[Txi] + second[Txj]) + 0.8 * (std::fabs(first[Ni]) + std::fabs(second[Nj])), P,
                    1e-4 * P)
            << a;
    }
}

TEST(PointLoadPlace, EachPointOfTheMemberBelongsToOneElement)
{
    // A member of 8 m split at joints 3.3 and 5.2 m from its start, with the element lengths rounded as
    // the analysis rounds them (to 0.00001 m) and the joints' distances a little off them. A point load
    // anywhere on the member, on the joints and within a hair of them included, and within the typing
    // precision (1 mm) beyond its ends, is placed on exactly one element: standing on a joint or on one span.
    const double joints[] = {0, 3.2999999523162842, 5.2000002861022949, 8};
    const double lengths[] = {3.3, 1.90000, 2.8};
    const double reach = platform::mechanics::LoadPlaceTolerance(8);
    for (int step = -20; step <= 8020; ++step) {
        for (const double hair : {-3e-6, 0.0, 3e-6}) {
            const double a1 = step * 0.001 + hair;
            int placed = 0;
            for (int k = 0; k < 3; ++k) {
                const MemberLoadPiece piece =
                    PlaceMemberLoad(a1, 0, 1, 0, 8, joints[k], lengths[k], joints[k + 1], k == 2, reach);
                if (piece.Kind == PieceKind::None)
                    continue;
                ++placed;
                if (piece.Kind == PieceKind::Span) {
                    EXPECT_GT(piece.Start, 0) << a1;
                    EXPECT_LT(piece.Start, lengths[k]) << a1;
                }
            }
            const bool onMember = a1 >= -reach && a1 <= 8 + reach;
            EXPECT_EQ(placed, onMember ? 1 : 0) << a1;
        }
    }
}

}  // namespace
}  // namespace kiv3d
