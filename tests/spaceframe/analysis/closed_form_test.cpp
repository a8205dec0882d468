// Whole analysis runs checked against closed-form results of beam theory. Units: m, t, t/m²; E = 2.1e7,
// G = E / 2.5 (Poisson 0.25). Section values in cm² and cm⁴ (divided by 1e4 and 1e8 in the analysis).
// Lengths are multiples of 0.00001 m, so the rounded element length is exact; the element stiffness is
// stored in 32-bit floats, so results agree to about 1e-6 relative.

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"

#include "spaceframe/analysis/results/result_combinations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;
constexpr double G = E / 2.5;
constexpr double Tolerance = 2e-6;

// |actual - expected| within a relative tolerance of the expected value (or of `scale` when given).
::testing::AssertionResult Near(double actual, double expected, double scale = 0)
{
    const double reference = scale > 0 ? scale : std::fabs(expected);
    if (std::fabs(actual - expected) <= Tolerance * reference + 1e-12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

class ClosedForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("closed_form_") + info->name());
    }

    ModelBuilder NewModel() { return ModelBuilder(s, folder + "/MODEL"); }

    ProgramState s;
    std::string folder;
};

const Section beamSection{100, 20000, 5000, 3000};
const double Ix = 20000e-8, Iy = 5000e-8, J = 3000e-8, A = 100e-4;

TEST_F(ClosedForm, CantileverWithTipPointLoad)
{
    ModelBuilder m = NewModel();
    const double L = 4, P = 2;
    m.Joint(0, 0, 0, 1);
    const auto tip = m.Joint(4, 0, 0);
    m.Member(1, tip, beamSection);
    m.JointLoad(tip, 1, 0, 0, P);  // a positive Pz acts downward
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const JointDisplacementRecord d = run.Displacement(tip, 1);
    EXPECT_TRUE(Near(d[3], -P * L * L * L / (3 * E * Ix)));
    EXPECT_TRUE(Near(d[5], P * L * L / (2 * E * Ix)));
    EXPECT_TRUE(Near(d[1], 0, std::fabs(d[3])));
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_TRUE(Near(f[Mxi], P * L));
    EXPECT_TRUE(Near(f[Txi], P));
    EXPECT_TRUE(Near(f[Txj], -P));
    EXPECT_TRUE(Near(f[Mxj], 0, P * L));
    EXPECT_TRUE(Near(f[Ni], 0, P));
    // Loadings 2 to 4 carry nothing.
    EXPECT_EQ(run.Displacement(tip, 2)[3], 0.0);
}

TEST_F(ClosedForm, CantileverWithUniformLoad)
{
    ModelBuilder m = NewModel();
    const double L = 4, w = 1.5;
    m.Joint(0, 0, 0, 1);
    const auto tip = m.Joint(4, 0, 0);
    m.Member(1, tip, beamSection);
    m.MemberLoad(1, 1, 2, 1, float(w), float(w), 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const JointDisplacementRecord d = run.Displacement(tip, 1);
    EXPECT_TRUE(Near(d[3], -w * std::pow(L, 4) / (8 * E * Ix)));
    EXPECT_TRUE(Near(d[5], w * L * L * L / (6 * E * Ix)));
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_TRUE(Near(f[Mxi], w * L * L / 2));  // moment at the fixed end
    EXPECT_TRUE(Near(f[Txi], w * L));
    EXPECT_TRUE(Near(f[Mxj], 0, w * L * L));
    EXPECT_TRUE(Near(f[Txj], 0, w * L));
}

TEST_F(ClosedForm, FixedFixedBeamWithUniformLoad)
{
    ModelBuilder m = NewModel();
    const double L = 6, w = 2;
    m.Joint(0, 0, 0, 1);
    const auto mid = m.Joint(3, 0, 0);
    const auto end = m.Joint(6, 0, 0, 1);
    const auto b1 = m.Member(1, mid, beamSection);
    const auto b2 = m.Member(mid, end, beamSection);
    m.MemberLoad(b1, 1, 2, 1, float(w), float(w), 0, 1000);
    m.MemberLoad(b2, 1, 2, 1, float(w), float(w), 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(Near(run.Displacement(mid, 1)[3], -w * std::pow(L, 4) / (384 * E * Ix)));
    EXPECT_TRUE(Near(run.Displacement(mid, 1)[5], 0, 1e-3));
    const MemberForceRecord left = run.Forces(1, 1), right = run.Forces(2, 1);
    // End forces act on the element: the same bending moment shows with opposite signs at its two ends.
    EXPECT_TRUE(Near(left[Mxi], w * L * L / 12));
    EXPECT_TRUE(Near(right[Mxj], -w * L * L / 12));
    // Span moment wL²/24 at the middle: the end of the first element, the start of the second.
    EXPECT_TRUE(Near(left[Mxj], w * L * L / 24));
    EXPECT_TRUE(Near(right[Mxi], -w * L * L / 24));
    EXPECT_TRUE(Near(left[Txi], w * L / 2));
}

TEST_F(ClosedForm, ProppedCantileverByPinnedSupportAndByHingedEnd)
{
    for (const bool hingedEnd : {false, true}) {
        ProgramState state;
        ModelBuilder m(state, folder + (hingedEnd ? "/HINGED" : "/PINNED"));
        const double L = 5, w = 3;
        m.Joint(0, 0, 0, 1);
        m.Joint(5, 0, 0, hingedEnd ? 1 : 2);
        m.Member(1, 2, beamSection, 0, 0, hingedEnd ? 1 : 0);
        m.MemberLoad(1, 1, 2, 1, float(w), float(w), 0, 1000);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << hingedEnd;
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_TRUE(Near(f[Mxi], w * L * L / 8)) << hingedEnd;
        EXPECT_TRUE(Near(f[Mxj], 0, w * L * L)) << hingedEnd;
        EXPECT_TRUE(Near(f[Txi], 5 * w * L / 8)) << hingedEnd;
        EXPECT_TRUE(Near(f[Txj], 3 * w * L / 8)) << hingedEnd;
        // Largest span moment 9wL²/128 at 5L/8 from the fixed end.
        EXPECT_NEAR(std::fabs(f[xMac]), 9 * w * L * L / 128, 1e-5 * w * L * L);
        EXPECT_NEAR(f[xMacx], 5 * L / 8, 1e-4);
        if (!hingedEnd) {
            EXPECT_TRUE(Near(run.Displacement(2, 1)[5], -w * L * L * L / (48 * E * Ix)));
        }
    }
}

TEST_F(ClosedForm, BeamSplitAtAnIntermediateJointGivesTheSameResults)
{
    // A cantilever of 6 m with a uniform load, once as one member and once with a joint at 1.5 m lying on it
    // (the member is cut there into two elements).
    JointDisplacementRecord tip[2];
    MemberForceRecord root[2];
    for (const bool split : {false, true}) {
        ProgramState state;
        ModelBuilder m(state, folder + (split ? "/SPLIT" : "/WHOLE"));
        m.Joint(0, 0, 0, 1);
        const auto end = m.Joint(6, 0, 0);
        if (split)
            m.Joint(1.5f, 0, 0);
        m.Member(1, end, beamSection);
        m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
        m.MemberLoad(1, 1, 1, 1, 1, 1, 0, 1000);
        m.JointLoad(end, 1, 0, 0.5f, 1);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(state.AnalysisElementCount, split ? 2 : 1);
        tip[split] = run.Displacement(end, 1);
        root[split] = run.Forces(1, 1);
    }
    for (int d = 1; d <= 6; ++d)
        EXPECT_TRUE(Near(tip[1][d], tip[0][d], std::fabs(tip[0][3]) + std::fabs(tip[0][5]))) << d;
    for (const MemberForceField field : {Ni, Txi, Tyi, Mxi, Myi, Mbi})
        EXPECT_TRUE(Near(root[1][field], root[0][field], 1e-3 + std::fabs(root[0][Mxi]))) << field;
    EXPECT_TRUE(Near(tip[0][3], -(2 * std::pow(6.0, 4) / (8 * E * Ix) + 1 * 216 / (3 * E * Ix))));
}

TEST_F(ClosedForm, PortalFrameUnderSway)
{
    // Fixed bases, columns h = 3 (Ic), beam L = 6 (Ib), horizontal load H at the beam. Areas so large that
    // the axial shortening plays no part. Slope-deflection with a = EIc/h, b = EIb/L gives the sway
    // Δ = H h² (2a + 3b) / (12 a (a + 6b)) and the joint rotation θ = 3aΔ / (h (2a + 3b)).
    ModelBuilder m = NewModel();
    const double h = 3, L = 6, H = 4;
    const Section column{1e7, 30000, 30000, 10000};
    const Section beam{1e7, 60000, 30000, 10000};
    m.Joint(0, 0, 0, 1);
    m.Joint(6, 0, 0, 1);
    const auto left = m.Joint(0, 0, 3);
    const auto right = m.Joint(6, 0, 3);
    m.Member(1, left, column, 0, 0, 0, "C");
    m.Member(2, right, column, 0, 0, 0, "C");
    m.Member(left, right, beam);
    m.JointLoad(left, 1, float(H), 0, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    // Bending in the frame's plane: columns about their local axis whose second moment is given as Ix or
    // Iy; both are 30000 here, the beam bends about Ix.
    const double a = E * 30000e-8 / h, b = E * 60000e-8 / L;
    const double sway = H * h * h * (2 * a + 3 * b) / (12 * a * (a + 6 * b));
    const double theta = 3 * a * sway / (h * (2 * a + 3 * b));
    EXPECT_TRUE(Near(run.Displacement(left, 1)[1], sway));
    EXPECT_TRUE(Near(run.Displacement(right, 1)[1], sway));
    EXPECT_TRUE(Near(std::fabs(run.Displacement(left, 1)[5]), theta));
    // Base moment of each column: M = 2a (θ - 3Δ/h) in magnitude; the two bases share H h in moment.
    const double baseMoment = std::fabs(2 * a * (theta - 3 * sway / h));
    const MemberForceRecord c1 = run.Forces(1, 1), c2 = run.Forces(2, 1);
    const double m1 = std::hypot(c1[Mxi], c1[Myi]), m2 = std::hypot(c2[Mxi], c2[Myi]);
    EXPECT_TRUE(Near(m1, baseMoment));
    EXPECT_TRUE(Near(m2, baseMoment));
    EXPECT_TRUE(Near(std::hypot(c1[Txi], c1[Tyi]) + std::hypot(c2[Txi], c2[Tyi]), H));
}

TEST_F(ClosedForm, SpaceFrameLoadedOutOfPlaneTwistsAndBends)
{
    // An L-shaped cantilever in plan: member 1 along X (a), member 2 along Y (b), a vertical load P at the
    // free corner. Deflection there: P b³/(3EI) + P a³/(3EI) + P b² a/(GJ); member 1 twists by P b a/(GJ).
    ModelBuilder m = NewModel();
    const double a = 3, b = 2, P = 1.2;
    m.Joint(0, 0, 0, 1);
    const auto corner = m.Joint(3, 0, 0);
    const auto tip = m.Joint(3, 2, 0);
    m.Member(1, corner, beamSection);
    m.Member(corner, tip, beamSection);
    m.JointLoad(tip, 1, 0, 0, float(P));
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double expected = P * b * b * b / (3 * E * Ix) + P * a * a * a / (3 * E * Ix) + P * b * b * a / (G * J);
    EXPECT_TRUE(Near(run.Displacement(tip, 1)[3], -expected));
    EXPECT_TRUE(Near(std::fabs(run.Displacement(corner, 1)[4]), P * b * a / (G * J)));
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_TRUE(Near(std::fabs(f[Mbi]), P * b));
    EXPECT_TRUE(Near(std::fabs(f[Mxi]), P * a));
}

TEST_F(ClosedForm, BiaxialBendingOfACantilever)
{
    // Along X at angle 0: a load along Y bends it about its local y (Iy), a load along Z about local x (Ix).
    ModelBuilder m = NewModel();
    const double L = 3, Py = 0.4, Pz = 0.9;
    m.Joint(0, 0, 0, 1);
    const auto tip = m.Joint(3, 0, 0);
    m.Member(1, tip, beamSection);
    m.JointLoad(tip, 1, 0, float(Py), float(Pz));
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const JointDisplacementRecord d = run.Displacement(tip, 1);
    EXPECT_TRUE(Near(d[2], Py * L * L * L / (3 * E * Iy)));
    EXPECT_TRUE(Near(d[3], -Pz * L * L * L / (3 * E * Ix)));
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_TRUE(Near(std::fabs(f[Myi]), Py * L));
    EXPECT_TRUE(Near(f[Mxi], Pz * L));
}

TEST_F(ClosedForm, PinJointedTruss)
{
    // A triangle in the X-Z plane, bars hinged at both ends: supports pinned at 1 and on a roller at 2, a
    // load P at the apex. Bar forces -5P/6 in the rafters and 2P/3 in the tie; the apex sinks by
    // Σ N n L / (EA) = 5.25 P / (EA). The directions across the plane carry no stiffness and no load.
    ModelBuilder m = NewModel();
    const double P = 6;
    m.Joint(0, 0, 0, 2);
    m.Joint(4, 0, 0, 3);
    const auto apex = m.Joint(2, 0, 1.5f);
    m.Member(1, apex, beamSection, 0, 1, 1, "O");
    m.Member(apex, 2, beamSection, 0, 1, 1, "O");
    m.Member(1, 2, beamSection, 0, 1, 1, "U");
    m.JointLoad(apex, 1, 0, 0, float(P));
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.back());
    EXPECT_TRUE(Near(run.Displacement(apex, 1)[3], -5.25 * P / (E * A)));
    EXPECT_TRUE(Near(run.Forces(1, 1)[Ni], -5 * P / 6));
    EXPECT_TRUE(Near(run.Forces(2, 1)[Nj], -5 * P / 6));
    EXPECT_TRUE(Near(run.Forces(3, 1)[Ni], 2 * P / 3));
    EXPECT_EQ(run.Forces(1, 1)[Mxi], 0.0f);
    EXPECT_EQ(run.Displacement(apex, 1)[2], 0.0);
}

TEST_F(ClosedForm, SeveralLoadCasesAtOnceAndCombinationsBySuperposition)
{
    // Case 1 a tip load, case 2 a uniform load, case 3 the combination 1.4·case 1 + 1.6·case 2 applied as
    // loads: its results are the same combination of the results of cases 1 and 2.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    const auto tip = m.Joint(4, 0, 0);
    m.Member(1, tip, beamSection);
    m.JointLoad(tip, 1, 0.3f, 0.2f, 1);
    m.MemberLoad(1, 2, 2, 1, 2, 2, 0, 1000);
    m.JointLoad(tip, 3, 0.3f * 1.4f, 0.2f * 1.4f, 1.4f);
    m.MemberLoad(1, 3, 2, 1, 3.2f, 3.2f, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(s.LoadCaseCount, 4);
    for (int d = 1; d <= 6; ++d) {
        const double combined = 1.4 * run.Displacement(tip, 1)[d] + 1.6 * run.Displacement(tip, 2)[d];
        EXPECT_TRUE(Near(run.Displacement(tip, 3)[d], combined, 1e-3)) << d;
    }
    for (int field = 0; field < 12; ++field) {
        const auto f = static_cast<MemberForceField>(field);
        const double combined = 1.4 * run.Forces(1, 1)[f] + 1.6 * run.Forces(1, 2)[f];
        EXPECT_TRUE(Near(run.Forces(1, 3)[f], combined, 10)) << field;
    }
    EXPECT_TRUE(Near(run.Displacement(tip, 2)[3], -2 * 256 / (8 * E * Ix)));

    // The readers' combination of the stored cases gives the same: combination 1 = 1.4·case 1 + 1.6·case 2.
    s.CombinationFactors[1] = {};
    s.CombinationFactors[1][1] = 1.4f;
    s.CombinationFactors[1][2] = 1.6f;
    const JointDisplacementRecord combined =
        CombinedDisplacement(s, *run.a.Files.Find(DisplacementFileNumber), tip, 1);
    for (int d = 1; d <= 6; ++d)
        EXPECT_TRUE(Near(combined[d], run.Displacement(tip, 3)[d], 1e-3)) << d;
    const MemberForceRecord forces = CombinedMemberForces(s, *run.a.Files.Find(MemberForceFileNumber), 1, 1);
    EXPECT_TRUE(Near(forces[Mxi], run.Forces(1, 3)[Mxi]));
    EXPECT_EQ(forces[xMac], 0.0f);
    EXPECT_EQ(forces.Member, 1);
}


TEST_F(ClosedForm, HingedMemberEndsOfEachReleaseType)
{
    // A beam of 4 m between two fixed supports under w = 2 t/m, with its ends released by hinge cases:
    // the end forces are those of the released beam. Type 1 (hinge at I) and 2 (at J): propped, wL²/8 at the
    // held end, shears 3wL/8 and 5wL/8. Type 3 (I free but for the axial force) and 4: a cantilever hanging
    // from the other end, wL²/2 and wL there. Type 5: simply supported, no end moments, span moment wL²/8.
    struct Case {
        int hingeI, hingeJ, type;
        double MI, MJ, VI, VJ;
    };
    const double w = 2, L = 4;
    const Case cases[] = {
        {1, 0, 1, 0, -w * L * L / 8, 3 * w * L / 8, 5 * w * L / 8},
        {0, 1, 2, w * L * L / 8, 0, 5 * w * L / 8, 3 * w * L / 8},
        {3, 0, 3, 0, -w * L * L / 2, 0, w * L},
        {0, 3, 4, w * L * L / 2, 0, w * L, 0},
        {1, 1, 5, 0, 0, w * L / 2, w * L / 2},
    };
    for (const Case& c : cases) {
        ProgramState state;
        ModelBuilder m(state, folder + "/TYPE" + std::to_string(c.type));
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 0, 1);
        m.Member(1, 2, beamSection, 0, c.hingeI, c.hingeJ);
        m.MemberLoad(1, 1, 2, 1, float(w), float(w), 0, 1000);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << c.type;
        ASSERT_EQ(state.AnalysisElementTable[1].ReleaseType, c.type);
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_TRUE(Near(f[Mxi], c.MI, w * L * L)) << c.type;
        EXPECT_TRUE(Near(f[Mxj], c.MJ, w * L * L)) << c.type;
        EXPECT_TRUE(Near(f[Txi], c.VI, w * L)) << c.type;
        EXPECT_TRUE(Near(f[Txj], c.VJ, w * L)) << c.type;  // both ends push the loaded beam up
        if (c.type == 5) {
            EXPECT_NEAR(std::fabs(f[xMac]), w * L * L / 8, 1e-5 * w * L * L / 8);
            EXPECT_NEAR(f[xMacx], L / 2, 1e-4);
        }
    }
}

TEST_F(ClosedForm, ProfileTurnedByNinetyDegreesBendsAboutItsOtherAxis)
{
    // A cantilever of 3 m under a vertical tip load of 1 t: at angle 0 it bends about its strong axis
    // (Ix = 20000), turned by 90° about its weak axis (Iy = 5000).
    for (const float angle : {0.0f, 90.0f}) {
        ProgramState state;
        ModelBuilder m(state, folder + "/TURN");
        m.Joint(0, 0, 0, 1);
        m.Joint(3, 0, 0);
        m.Member(1, 2, beamSection, angle);
        m.JointLoad(2, 1, 0, 0, 1);
        m.JointLoad(2, 2, 0, 1, 0);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        const double vertical = 27 / (3 * E * (angle == 0 ? Ix : Iy));
        const double sideways = 27 / (3 * E * (angle == 0 ? Iy : Ix));
        EXPECT_TRUE(Near(run.Displacement(2, 1)[3], -vertical)) << angle;
        EXPECT_TRUE(Near(run.Displacement(2, 2)[2], sideways)) << angle;
        EXPECT_TRUE(Near(run.Forces(1, 1)[Mxi], 3)) << angle;
        EXPECT_TRUE(Near(std::fabs(run.Forces(1, 2)[Myi]), 3)) << angle;
    }
}

TEST_F(ClosedForm, InclinedCantileverWithALocalLoad)
{
    // From (0,0,0) to (3,0,4): L = 5, a local load w = 1 t/m across it (direction Y): the tip deflects by
    // wL⁴/(8EI) across the member in its vertical plane, whose downward unit vector is (0.8, 0, -0.6); the
    // support moment is wL²/2 and there is no axial force.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(3, 0, 4);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double delta = 625 / (8 * E * Ix);
    // The global stiffness of a sloping member mixes its axial and bending terms in 32-bit floats: 2e-5.
    EXPECT_NEAR(run.Displacement(2, 1)[1], 0.8 * delta, 2e-5 * delta);
    EXPECT_NEAR(run.Displacement(2, 1)[3], -0.6 * delta, 2e-5 * delta);
    EXPECT_NEAR(run.Forces(1, 1)[Mxi], 12.5, 2e-5 * 12.5);
    EXPECT_NEAR(run.Forces(1, 1)[Ni], 0, 1e-4);
}

TEST_F(ClosedForm, EachSupportCode)
{
    // A beam of 6 m under w = 1 t/m: fixed-fixed (code 1) gives wL²/12 at the ends; pinned (2) and roller
    // (3) give a simple span: end rotations wL³/(24EI), no end moments. A roller holds Z only: a load along
    // X would need the pinned end.
    struct Case {
        int left, right;
        double endMoment, rotation;
    };
    const double w = 1, L = 6;
    const Case cases[] = {{1, 1, w * L * L / 12, 0}, {2, 3, 0, w * L * L * L / (24 * E * Ix)}};
    for (const Case& c : cases) {
        ProgramState state;
        ModelBuilder m(state, folder + "/SUPPORT" + std::to_string(c.left));
        m.Joint(0, 0, 0, c.left);
        m.Joint(6, 0, 0, c.right);
        m.Member(1, 2, beamSection);
        m.MemberLoad(1, 1, 2, 1, float(w), float(w), 0, 1000);
        m.JointLoad(2, 2, 1, 0, 0);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << c.left;
        EXPECT_TRUE(Near(run.Forces(1, 1)[Mxi], c.endMoment, w * L * L)) << c.left;
        EXPECT_TRUE(Near(std::fabs(run.Displacement(1, 1)[5]), c.rotation, w * L * L * L / (24 * E * Ix))) << c.left;
        // Along X the pinned or fixed left end takes it all: the beam stretches by PL/(EA).
        EXPECT_TRUE(Near(run.Displacement(2, 2)[1], c.right == 3 ? 6 / (E * A) : 0, 6 / (E * A))) << c.left;
    }
}

}  // namespace
}  // namespace kiv3d
