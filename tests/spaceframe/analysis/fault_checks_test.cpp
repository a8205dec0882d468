// Each suspected fault of the analysis settled by a hand calculation on a small model. The comment of each
// test gives the calculation, what the straightforward reading of the rules would give, and what the
// analysis does.

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"

#include "spaceframe/analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

constexpr double E = 2.1e7;
constexpr double G = E / 2.5;

class SuspectedFault : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("fault_") + info->name());
        s.LanguageFlag = 1;  // English list lines
    }
    ModelBuilder NewModel(const std::string& name = "MODEL") { return ModelBuilder(s, folder + "/" + name); }

    ProgramState s;
    std::string folder;
};

// ---- Free joints (analysis run) ----

TEST_F(SuspectedFault, AMovementBeyondWhatALinearAnalysisStandsForFailsTheRun)
{
    // A cantilever of 10 m along X, fixed at joint 1, with Ix = 10 cm⁴ (EI = 2.1e7 · 1e-7 = 2.1 tm²) under Pz
    // at its tip: the tip moves δ = PL³/(3EI) = P · 1000 / 6.3 and turns θ = PL²/(2EI) = 1.5 δ / L. With
    // Pz = 1 t it moves 158.73 m and turns 23.81 rad; its sign does not make it sound, so both ways fail.
    // A linear analysis holds while no joint moves more than the structure is large (10 m) nor turns more
    // than a radian: 6 m (0.9 rad) stands, 7 m (1.05 rad) fails on its turn, 99 m on both. A bar of 10 m
    // with A = 1 cm² (EA = 2100 t) under 2520 t along it lengthens PL/EA = 12 m without turning: it fails on
    // its movement alone.
    struct Case {
        const char* what;
        bool bar;
        float load;  // t
        std::vector<std::string> lines;  // the report's lines before the closing line; none: the run stands
    };
    const std::string moves = " Joint 2 moves ", turns = " Joint 2 turns ";
    const std::string size = ": a linear analysis does not hold for a movement beyond the structure's size (10 m)";
    const std::string radian = ": a linear analysis does not hold for a turn beyond a radian";
    const Case cases[] = {
        {"158.7 m down", false, 1.0f, {moves + "158.73 m in load case 1" + size, turns + "23.81 rad in load case 1" + radian}},
        {"158.7 m up", false, -1.0f, {moves + "158.73 m in load case 1" + size, turns + "23.81 rad in load case 1" + radian}},
        {"99 m", false, float(99 * 6.3e-3), {moves + "99 m in load case 1" + size, turns + "14.85 rad in load case 1" + radian}},
        {"7 m", false, float(7 * 6.3e-3), {turns + "1.05 rad in load case 1" + radian}},
        {"6 m", false, float(6 * 6.3e-3), {}},
        {"bar 12 m", true, 2520.0f, {moves + "12 m in load case 1" + size}},
        {"bar 9 m", true, 1890.0f, {}},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.LanguageFlag = 1;
        ModelBuilder m(state, folder + "/TIP" + std::to_string(&c - cases));
        m.Joint(0, 0, 0, 1);
        m.Joint(10, 0, 0);
        m.Member(1, 2, c.bar ? Section{1, 10000, 10000, 10000} : Section{100, 10, 10000, 10000});
        if (c.bar)
            m.JointLoad(2, 1, c.load, 0, 0);
        else
            m.JointLoad(2, 1, 0, 0, c.load);
        AnalysisRun run(state);
        const bool ran = run.Run();
        const double delta = std::fabs(c.bar ? c.load * 10 / 2100.0 : c.load * 1000 / 6.3);
        EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[c.bar ? 1 : 3]), delta, 1e-5 * delta) << c.what;
        if (!c.bar)
            EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[5]), 1.5 * delta / 10, 1e-5 * delta) << c.what;
        EXPECT_EQ(ran, c.lines.empty()) << c.what;
        if (ran)
            continue;
        ASSERT_EQ(run.report.lines.size(), c.lines.size() + 1) << c.what << ": " << run.report.lines.front();
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(run.report.lines[k], c.lines[k]) << c.what;
        EXPECT_EQ(run.report.lines.back(), "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ");
    }
    // The same lines in Turkish.
    ProgramState state;
    ModelBuilder m(state, folder + "/TURKISH");
    m.Joint(0, 0, 0, 1);
    m.Joint(10, 0, 0);
    m.Member(1, 2, Section{100, 10, 10000, 10000});
    m.JointLoad(2, 1, 0, 0, 1.0f);
    AnalysisRun run(state);
    EXPECT_FALSE(run.Run());
    ASSERT_EQ(run.report.lines.size(), 3u);
    EXPECT_EQ(run.report.lines[0], " 2 noktasi 1. yuklemede 158.73 m yer degistiriyor: yapinin boyutundan (10 m) buyuk harekette "
                                   "dogrusal hesap gecerli degil");
    EXPECT_EQ(run.report.lines[1], " 2 noktasi 1. yuklemede 23.81 rad donuyor: bir radyandan buyuk donmede dogrusal hesap gecerli degil");
}

TEST_F(SuspectedFault, LoadOnADirectionWithoutStiffnessFailsTheRun)
{
    // A column pinned at its base, hinged at both ends (it carries axial force only), with a horizontal
    // load of 1 t at its top. Nothing resists the load: the top's X direction has no stiffness at all,
    // its pivot is exactly 0, and giving it the displacement 0 would report success with the load lost.
    // The run lists the joint and the direction as free and fails.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 2);
    m.Joint(0, 0, 3);
    m.Member(1, 2, Section{}, 0, 1, 1, "C");
    m.JointLoad(2, 1, 1, 0, 0);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine("2 joint free    X"));
    EXPECT_EQ(run.report.lines.back(), "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ");
}

TEST_F(SuspectedFault, DirectionsWithoutStiffnessAndWithoutLoadStayAtZero)
{
    // The same column under a vertical load of 5 t only: its top's X and Y directions still have no
    // stiffness, but no load acts on them; the column shortens by PL/(EA) and carries N = -5 t. A plane
    // truss in space relies on this for the directions across its plane.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 2);
    m.Joint(0, 0, 3);
    m.Member(1, 2, Section{}, 0, 1, 1, "C");
    m.JointLoad(2, 1, 0, 0, 5);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_NEAR(run.Displacement(2, 1)[3], -5 * 3 / (E * 0.01), 1e-12);
    EXPECT_EQ(run.Displacement(2, 1)[1], 0.0);
    EXPECT_NEAR(run.Forces(1, 1)[Ni], -5, 1e-5);
}

TEST_F(SuspectedFault, PlaneFrameOnPinnedSupportsInAnyVerticalPlane)
{
    // A portal on pinned supports can fold out of its plane (both columns turning about their bases with
    // the beam), a direction without stiffness that carries no load under loads in the plane. Along X that
    // direction's pivot is exactly 0; along a line at 30° in plan rounding leaves a tiny pivot instead. Both
    // runs succeed with the same results in the frame's plane (the columns, whose axes follow the global
    // ones, are turned with the frame by their angle).
    double sway[2] = {0, 0}, moment[2] = {0, 0};
    for (int turned = 0; turned < 2; ++turned) {
        ProgramState state;
        state.LanguageFlag = 1;
        ModelBuilder m(state, folder + (turned ? "/TURNED" : "/ALONGX"));
        const double c = turned ? std::cos(30 / 57.29577951308232) : 1.0;
        const double sn = turned ? std::sin(30 / 57.29577951308232) : 0.0;
        m.Joint(0, 0, 0, 2);
        m.Joint(float(6 * c), float(6 * sn), 0, 2);
        m.Joint(0, 0, 3);
        m.Joint(float(6 * c), float(6 * sn), 3);
        const float columnAngle = turned ? 30.0f : 0.0f;
        m.Member(1, 3, Section{150, 25000, 8000, 200}, columnAngle, 0, 0, "C");
        m.Member(2, 4, Section{150, 25000, 8000, 200}, columnAngle, 0, 0, "C");
        m.Member(3, 4, Section{54, 8356, 604, 20});
        m.MemberLoad(3, 1, 2, 1, 2, 2, 0, 1000);
        m.JointLoad(3, 1, float(1 * c), float(1 * sn), 0);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << turned << " " << run.report.lines.front();
        const JointDisplacementRecord d = run.Displacement(3, 1);
        sway[turned] = d[1] * c + d[2] * sn;
        moment[turned] = run.Forces(3, 1)[Mxi];
    }
    EXPECT_NEAR(sway[1], sway[0], 1e-5 * std::fabs(sway[0]));
    EXPECT_NEAR(moment[1], moment[0], 1e-4 * std::fabs(moment[0]));
}

TEST_F(SuspectedFault, SkewedHingedBarIsAMechanismAtAnyBearing)
{
    // A bar of 6 m hinged at both ends, pinned at joint 1, lying in plan at a bearing a, with 0.001 t at
    // joint 2 square to it. The bar resists only along its axis (EA/L): square to it nothing holds joint 2.
    // Along X the direction's pivot is exactly 0; at any other bearing it is k s² - (k c s)² / (k c²), which
    // is rounding noise of k: about 1e-16 of it with the terms kept in double, but 1e-8 with terms rounded
    // to 32 bits, and that would pass as stiffness (joint 2 moving metres, even against the load). At
    // every bearing the run lists joint 2 as free and fails.
    for (const double degrees : {0.0, 5.0, 37.0, 53.0, 75.0}) {
        ProgramState state;
        state.LanguageFlag = 1;
        ModelBuilder m(state, folder + "/BAR" + std::to_string(int(degrees)));
        const double c = std::cos(degrees / 57.29577951308232), sn = std::sin(degrees / 57.29577951308232);
        m.Joint(0, 0, 0, 2);
        m.Joint(float(6 * c), float(6 * sn), 0);
        m.Member(1, 2, Section{150, 25000, 8000, 200}, 0, 1, 1);
        m.JointLoad(2, 1, float(-0.001 * sn), float(0.001 * c), 0);
        AnalysisRun run(state);
        EXPECT_FALSE(run.Run()) << degrees;
        EXPECT_TRUE(run.report.lines.front().rfind("2 joint free   ", 0) == 0)
            << degrees << ": " << run.report.lines.front();
        EXPECT_FALSE(run.HasLine("1 joint free")) << degrees;
        EXPECT_EQ(run.report.lines.back(), "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ") << degrees;
    }
}

TEST_F(SuspectedFault, SkewedStableFramesSolveToHandValues)
{
    // At a bearing of 37° in plan (c = cos 37°, s = sin 37°), L = 6 m, E = 2.1e7 t/m², A = 150 cm²,
    // Iy = 8000 cm⁴:
    // - a cantilever fixed at joint 1, with P = 1 t square to it (horizontal) and Q = 2 t along it at its
    //   tip: δ⊥ = PL³/(3EIy) = 216 / 5040 = 0.0428571 m (local x is horizontal), δ∥ = QL/(EA) = 3.80952e-5 m;
    // - a pin-jointed pair of bars meeting at joint 3 square to each other in plan, both supports pinned,
    //   P = 1 t at joint 3 along bar 1: bar 1 carries N = +1 t, bar 2 nothing, joint 3 moves PL/(EA) =
    //   1.90476e-5 m along bar 1. Its Z direction has no stiffness and no load: it stays at 0.
    const double c = std::cos(37 / 57.29577951308232), sn = std::sin(37 / 57.29577951308232);
    const double EA = E * 150e-4;
    {
        ProgramState state;
        ModelBuilder m(state, folder + "/CANTILEVER");
        m.Joint(0, 0, 0, 1);
        m.Joint(float(6 * c), float(6 * sn), 0);
        m.Member(1, 2, Section{150, 25000, 8000, 200});
        m.JointLoad(2, 1, float(-sn + 2 * c), float(c + 2 * sn), 0);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        const JointDisplacementRecord d = run.Displacement(2, 1);
        const double across = 216 / (3 * E * 8000e-8), along = 2 * 6 / EA;
        EXPECT_NEAR(-d[1] * sn + d[2] * c, across, 1e-5 * across);
        EXPECT_NEAR(d[1] * c + d[2] * sn, along, 1e-4 * along);
        EXPECT_NEAR(d[3], 0, 1e-12);
    }
    {
        ProgramState state;
        ModelBuilder m(state, folder + "/TRUSS");
        m.Joint(float(-6 * c), float(-6 * sn), 0, 2);
        m.Joint(float(6 * sn), float(-6 * c), 0, 2);
        m.Joint(0, 0, 0);
        m.Member(1, 3, Section{150, 25000, 8000, 200}, 0, 1, 1);
        m.Member(2, 3, Section{150, 25000, 8000, 200}, 0, 1, 1);
        m.JointLoad(3, 1, float(c), float(sn), 0);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << run.report.lines.front();
        const JointDisplacementRecord d = run.Displacement(3, 1);
        EXPECT_NEAR(d[1] * c + d[2] * sn, 6 / EA, 1e-5 * 6 / EA);
        EXPECT_NEAR(-d[1] * sn + d[2] * c, 0, 1e-5 * 6 / EA);
        EXPECT_EQ(d[3], 0.0);
        EXPECT_NEAR(run.Forces(1, 1)[Ni], 1, 1e-5);
        EXPECT_NEAR(run.Forces(2, 1)[Ni], 0, 1e-5);
    }
}

// ---- Element stiffness ----

TEST_F(SuspectedFault, HingedEndWhoseJointHasNoRotationsTakesNoTorsion)
{
    // Member A from the fixed joint 1 to joint 2 (3 m along X); member B from joint 2 to joint 3 (3 m
    // further), hinged at joint 3, which is pinned and has no other member: joint 3 has no rotation
    // equations, so B's far end turns freely about B's axis. A torque T = 0.5 tm about X at joint 2 twists
    // A alone: rx = T·3/(GJ). Keeping B's GJ/L would tie joint 2 to a fixed point by a spring that is not
    // there and halve the rotation.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(3, 0, 0);
    m.Joint(6, 0, 0, 2);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.Member(2, 3, Section{100, 20000, 5000, 3000}, 0, 0, 1);
    m.JointLoad(2, 1, 0, 0, 0, 0.5f);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_NEAR(run.Displacement(2, 1)[4], 0.5 * 3 / (G * 3000e-8), 1e-6 * 0.5 * 3 / (G * 3000e-8));
    EXPECT_NEAR(run.Forces(2, 1)[Mbi], 0, 1e-6);
}

TEST_F(SuspectedFault, HingedEndAtAJointWithRotationsStillCarriesTorsion)
{
    // The same, but joint 3 is fixed and held by a second, rigid member: there the hinge releases the
    // bending moments only, and B shares the torque with A: rx = T / (GJ/3 + GJ/3).
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(3, 0, 0);
    m.Joint(6, 0, 0, 1);
    m.Joint(6, 3, 0, 1);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.Member(2, 3, Section{100, 20000, 5000, 3000}, 0, 0, 1);
    m.Member(3, 4, Section{100, 20000, 5000, 3000});
    m.JointLoad(2, 1, 0, 0, 0, 0.5f);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_NEAR(run.Displacement(2, 1)[4], 0.5 / (2 * G * 3000e-8 / 3), 1e-5 * 0.5 / (2 * G * 3000e-8 / 3));
}

TEST_F(SuspectedFault, RisingMemberKeepsItsProfileAngleWhateverItsBearingOrJointOrder)
{
    // A cantilever rising in the Y-Z plane, 4 m in plan and 3 m up (L = 5), angle 0, strong axis Ix =
    // 20000 cm⁴ for bending in its vertical plane, a local load w = 1 t/m across it (direction Y). Its tip
    // deflects by wL⁴/(8EIx) = 625/(8 · 4200) across the member in the vertical plane: along Y by 0.6 of it
    // and along Z by -0.8 of it, not at all along X. Adding the plan bearing to the angle would turn the
    // profile a quarter turn (dx = 0) and bend it about its weak axis out of the vertical plane; entered
    // from the top joint down it would not be turned, so the same column would give two answers. (The
    // global stiffness of a sloping member holds its axial and bending terms mixed in 32-bit floats, which
    // limits the agreement to about 1e-5.)
    const double delta = 625 / (8 * E * 20000e-8);
    for (const bool fromTop : {false, true}) {
        ProgramState state;
        ModelBuilder m(state, folder + (fromTop ? "/DOWN" : "/UP"));
        m.Joint(0, 0, 0, 1);
        m.Joint(0, 4, 3);
        if (fromTop)
            m.Member(2, 1, Section{100, 20000, 5000, 3000});
        else
            m.Member(1, 2, Section{100, 20000, 5000, 3000});
        m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        const JointDisplacementRecord d = run.Displacement(2, 1);
        EXPECT_NEAR(d[1], 0, 1e-9) << fromTop;
        EXPECT_NEAR(d[2], 0.6 * delta, 2e-5 * delta) << fromTop;
        EXPECT_NEAR(d[3], -0.8 * delta, 2e-5 * delta) << fromTop;
    }
}

TEST_F(SuspectedFault, SlightlyOutOfPlumbColumnKeepsItsFullStiffness)
{
    // A column of 3 m leaning 7 mm along X (cz = 0.9999973, which rounds to 1.0 at five decimals... but
    // 12 mm gives cz = 0.999992 → 0.99999 and a rounded H of 0.00447 against the true 0.00400). A load of
    // 1 t along Y at its top bends it about its local y: dy = PL³/(3EIy). Rounded cosines would make the
    // axes non-unit and the stiffness wrong by a quarter; the axes are unit vectors, so it is right.
    const double h = std::sqrt(3.0 * 3.0 + 0.012 * 0.012);
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(0.012f, 0, 3);
    m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, 0, 0, "C");
    m.JointLoad(2, 1, 0, 1, 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double expected = h * h * h / (3 * E * 5000e-8);
    EXPECT_NEAR(run.Displacement(2, 1)[2], expected, 2e-5 * expected);
}

TEST_F(SuspectedFault, MemberTooShortToHaveALengthIsAFault)
{
    // 4 µm rounds to a length of 0 at the element length's precision (0.00001 m): the stiffness would
    // divide by 0. The member is listed like one of length 0.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(0.000004f, 0, 0);
    m.Member(1, 2, Section{});
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine("B1           Member length=0"));
}

// ---- Load cases and result files ----

TEST_F(SuspectedFault, MoreThanTwentyLoadCasesAreRefused)
{
    // The ".STF" record has fixed-end columns for 20 loadings; a load in case 21 would write past them.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{});
    m.JointLoad(2, 21, 0, 0, 1);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(s.LoadCaseCount, 21);
    EXPECT_TRUE(run.HasLine(" More than 20 load cases: 21"));
    EXPECT_EQ(run.report.lines.back(), "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ");
}

TEST_F(SuspectedFault, ResultFilesThatCannotBeCreatedFailTheRun)
{
    // The model's folder is a plain file here, so nothing can be created in it (a read-only folder does
    // the same for any user but the super-user).
    const std::string notAFolder = folder + "/plain";
    { std::ofstream(notAFolder) << "x"; }
    ModelBuilder m(s, notAFolder + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{});
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_TRUE(run.HasLine(" Cannot create the result file: " + notAFolder + "/MODEL.STF"));
    EXPECT_EQ(run.report.lines.back(), "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ");
}

TEST_F(SuspectedFault, ReadOnlyFolderFailsTheRun)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user may write into a read-only folder";
    const std::string locked = folder + "/locked";
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ModelBuilder m(s, locked + "/MODEL");
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{});
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine(" Cannot create the result file: " + locked + "/MODEL.STF"));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// ---- Analysis elements ----

TEST_F(SuspectedFault, HingeCaseTwoMeansTheSameOnASplitMember)
{
    // A beam of 6 m between two fixed supports, hinge case 2 at its first end, uniform load 2 t/m. As one
    // element case 2 is a hinge: a propped beam, moment wL²/8 = 9 tm at the held end. Split by a joint at
    // 3 m, mapping case 2 to "end free" would let the first half hang from the joint (a cantilever of 6 m
    // from the far support, 36 tm). Case 2 is a hinge on every element.
    for (const bool split : {false, true}) {
        ProgramState state;
        ModelBuilder m(state, folder + (split ? "/SPLIT" : "/WHOLE"));
        m.Joint(0, 0, 0, 1);
        m.Joint(6, 0, 0, 1);
        if (split)
            m.Joint(3, 0, 0);
        m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, 2, 0);
        m.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(state.AnalysisElementTable[1].ReleaseType, 1) << split;
        const MemberForceRecord last = run.Forces(state.AnalysisElementCount, 1);
        EXPECT_NEAR(std::fabs(last[Mxj]), 2 * 36 / 8.0, 1e-4) << split;
        EXPECT_NEAR(run.Forces(1, 1)[Mxi], 0, 1e-4) << split;
    }
}

TEST_F(SuspectedFault, MemberWithoutIxIsAHingedBarInEveryRun)
{
    // Ix = 0 marks a bar hinged at both ends. Its section ("20x40") would supply an Ix, which, kept in the
    // table, would make the second run treat it as a rigid beam: between two fixed supports under 1 t/m
    // the end moments would jump from 0 to wL²/12. Ix stays 0, so every run gives a bar; the missing area
    // is filled from the section (800 cm²) and kept.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(6, 0, 0, 1);
    m.Member(1, 2, Section{0, 0, 1000, 100});
    s.MemberTable[1].Section = "20x40";
    m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);
    for (int runNumber = 1; runNumber <= 2; ++runNumber) {
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << runNumber;
        EXPECT_EQ(s.AnalysisElementTable[1].ReleaseType, 5) << runNumber;
        EXPECT_NEAR(run.Forces(1, 1)[Mxi], 0, 1e-6) << runNumber;
        EXPECT_NEAR(run.Forces(1, 1)[Txi], 3, 1e-5) << runNumber;
        EXPECT_EQ(s.MemberTable[1].Ix, 0) << runNumber;
        EXPECT_EQ(s.MemberTable[1].Area, 800) << runNumber;
    }
}

TEST_F(SuspectedFault, HingeAtOneEndAndFreeAtTheOtherLeavesAnAxialBar)
{
    // Hinge case 1 at one end and 3 (free but for the axial force) at the other has no release type of its
    // own; keeping whatever the previous element had (here the rigid member 1) would give this member end
    // moments it cannot have. It carries the axial force only: release type 5, no end moments.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0, 1);
    m.Joint(8, 0, 0, 1);
    m.Member(1, 2, Section{});
    m.Member(2, 3, Section{}, 0, 1, 3);
    m.MemberLoad(2, 1, 2, 1, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(s.AnalysisElementTable[1].ReleaseType, 0);
    EXPECT_EQ(s.AnalysisElementTable[2].ReleaseType, 5);
    EXPECT_NEAR(run.Forces(2, 1)[Mxi], 0, 1e-6);
    EXPECT_NEAR(run.Forces(2, 1)[Mxj], 0, 1e-6);
    EXPECT_NEAR(run.Forces(2, 1)[Txi], 2, 1e-6);
}

TEST_F(SuspectedFault, HingeCasesOutsideTheKeysAreListed)
{
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{}, 0, 7, 0);
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine("B1           Hinge case invalid"));
}

TEST_F(SuspectedFault, MoreThanAHundredJointsOnOneMember)
{
    // A cantilever of 30 m with 149 joints lying on it every 0.2 m: 150 elements, and the same tip
    // deflection under 1 t/m as one element: wL⁴/(8EI) = 2.41 m (its tip turns wL³/(6EI) = 0.107 rad; with a
    // tenth of the stiffness it would turn more than a radian, beyond what a linear analysis stands for).
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(30, 0, 0);
    for (int k = 1; k <= 149; ++k)
        m.Joint(0.2f * k, 0, 0);
    m.Member(1, 2, Section{100, 200000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    EXPECT_EQ(s.AnalysisElementCount, 150);
    const double expected = std::pow(30.0, 4) / (8 * E * 200000e-8);
    EXPECT_NEAR(expected, 2.4107, 1e-4);
    EXPECT_NEAR(run.Displacement(2, 1)[3], -expected, 1e-5 * expected);
    for (std::int32_t e = 1; e < s.AnalysisElementCount; ++e)
        EXPECT_EQ(s.AnalysisElementTable[e].JointJ, s.AnalysisElementTable[e + 1].JointI);
}

TEST_F(SuspectedFault, JointOnALeaningColumnSplitsIt)
{
    // A column of 6 m fixed at its foot, leaning 0 or 2 mm along X, with a joint at mid-height lying on it
    // (1 mm off plumb when the column leans) where a beam of 5 m frames in; the beam's far end is pinned.
    // P = 1 t along X at joint 3. In plan the leaning column is 2 mm long, so joints on it cannot be 0.1 m
    // from its ends there: the test for a steep member is made in space, as for a plumb one.
    // Hand calculation (EI = 2.1e7 · 25000e-8 = 5250 tm² for both members, h = 3, L = 5): at joint 3 the
    // lower column gives 12EI/h³ = 2333.3 along X, 6EI/h² = 3500 coupling, 4EI/h = 7000 in rotation; the
    // beam EA/L = 63000 along X, and, propped by its pin, 3EI/L = 3150 in rotation, 3EI/L² = 630 to the
    // vertical, 3EI/L³ = 126 vertically, where the column adds EA/h = 105000. The upper column is unloaded.
    // kθ = 7000 + 3150 - 630² / (126 + 105000); u = P kθ / ((2333.3 + EA/L) kθ - 3500²) = 1.5594e-5 m;
    // the beam carries EA/L · u = 0.9824 t in compression, the column the rest. Left unsplit, the beam would
    // hang on a joint the column does not know: u = P L/(EA) and the column would carry nothing.
    const double EI = E * 25000e-8, EAc = E * 150e-4;
    for (const double lean : {0.0, 0.002}) {
        ProgramState state;
        ModelBuilder m(state, folder + (lean == 0 ? "/PLUMB" : "/LEANING"));
        m.Joint(0, 0, 0, 1);
        m.Joint(float(lean), 0, 6);
        m.Joint(float(lean / 2), 0, 3);
        m.Joint(5, 0, 3, 2);
        m.Member(1, 2, Section{150, 25000, 8000, 200}, 0, 0, 0, "C1");
        m.Member(3, 4, Section{150, 25000, 8000, 200}, 0, 0, 0, "B1");
        m.JointLoad(3, 1, 1, 0, 0);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << lean;
        EXPECT_EQ(state.AnalysisElementCount, 3) << lean;
        const double L = 5 - lean / 2, h = 3;
        const double axialBeam = EAc / L;
        const double rotation = 4 * EI / h + 3 * EI / L -
                                std::pow(3 * EI / (L * L), 2) / (3 * EI / (L * L * L) + EAc / h);
        const double coupling = 6 * EI / (h * h);
        const double u = rotation / ((12 * EI / (h * h * h) + axialBeam) * rotation - coupling * coupling);
        EXPECT_NEAR(run.Displacement(3, 1)[1], u, 2e-4 * u) << lean;
        const std::int32_t beam = run.ElementOf(2, 3);
        ASSERT_GT(beam, 0);
        EXPECT_NEAR(run.Forces(beam, 1)[Ni], -axialBeam * u, 2e-4) << lean;
    }
}

// ---- Member loads ----

TEST_F(SuspectedFault, PointLoadOnAJointOfItsMemberActsOnThatJoint)
{
    // A simply supported beam of 6 m (pinned, roller) with a joint at midspan lying on it, and a point load
    // P = 3 t at A1 = 3 m: exactly on that joint, the end of one element and the start of the next. It must
    // not be lost: midspan deflection PL³/(48EI), reactions P/2. The same for P at A1 = 0 and at the end of
    // a cantilever (tip deflection PL³/(3EI)).
    {
        ModelBuilder m = NewModel("MIDSPAN");
        m.Joint(0, 0, 0, 2);
        m.Joint(6, 0, 0, 3);
        m.Joint(3, 0, 0);
        m.Member(1, 2, Section{100, 20000, 5000, 3000});
        m.MemberLoad(1, 1, 2, 1, 3, 0, 3, 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        const double expected = 3 * 216 / (48 * E * 20000e-8);
        EXPECT_NEAR(run.Displacement(3, 1)[3], -expected, 1e-6 * expected);
        EXPECT_NEAR(run.Forces(1, 1)[Txi], 1.5, 1e-5);
    }
    {
        ProgramState state;
        ModelBuilder m(state, folder + "/TIP");
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 0);
        m.Member(1, 2, Section{100, 20000, 5000, 3000});
        m.MemberLoad(1, 1, 2, 1, 2, 0, 4, 0);  // at the member's end J
        m.MemberLoad(1, 2, 2, 1, 2, 0, 0, 0);  // at its end I, on the support
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        const double expected = 2 * 64 / (3 * E * 20000e-8);
        EXPECT_NEAR(run.Displacement(2, 1)[3], -expected, 1e-6 * expected);
        EXPECT_NEAR(run.Forces(1, 1)[Mxi], 8, 1e-5);
        EXPECT_NEAR(run.Forces(1, 2)[Txi], 0, 1e-6);  // the load stands on the support joint
    }
}

TEST_F(SuspectedFault, DistributedLoadEndingAtAnElementStartAddsNothingThere)
{
    // A cantilever of 4 m split at 2 m, 1.5 t/m over its first 2 m only. Tip deflection
    // w a³ (4L - a) / (24 EI) = 1.5 · 8 · 14 / (24 EI). Taking the load's zero-length remainder on the second
    // element as a point load of 1.5 t at the split would add 1.5 · 4 · 10 / (6 EI).
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Joint(2, 0, 0);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 1, 1.5f, 1.5f, 0, 2);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double expected = 1.5 * 8 * 14 / (24 * E * 20000e-8);
    EXPECT_NEAR(run.Displacement(2, 1)[3], -expected, 1e-6 * expected);
}

TEST_F(SuspectedFault, LoadPerMetreOfPlanOnASlopingMember)
{
    // A cantilever from (0,0,0) to (4,0,3): L = 5, cos α = 0.8, sin α = 0.6, under w = 1 t per metre of
    // plan acting downward. Across the member it takes w cos²α per metre of member, along it w sin α cos α.
    // Tip: δ⊥ = w cos²α L⁴/(8EI), δ∥ = w sinα cosα L²/(2EA); dx = 0.6 δ⊥ - 0.8 δ∥, dz = -0.8 δ⊥ - 0.6 δ∥;
    // rotation w cos²α L³/(6EI); support moment w Lh²/2 = 8 tm. Fixed-end moments taken on the plan span
    // are short by cos α, which moves the tip; the result must not depend on the profile angle either (a
    // square section turned by 90° is the same beam).
    const double perp = 0.64 * 625 / (8 * E * 20000e-8);
    const double along = 0.48 * 25 / (2 * E * 0.01);
    for (const float angle : {0.0f, 90.0f}) {
        ProgramState state;
        ModelBuilder m(state, folder + (angle == 0 ? "/A0" : "/A90"));
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 3);
        m.Member(1, 2, Section{100, 20000, 20000, 3000}, angle);
        m.MemberLoad(1, 1, 2, 0, 1, 1, 0, 1000);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        const JointDisplacementRecord d = run.Displacement(2, 1);
        EXPECT_NEAR(d[1], 0.6 * perp - 0.8 * along, 1e-5 * perp) << angle;
        EXPECT_NEAR(d[3], -0.8 * perp - 0.6 * along, 1e-5 * perp) << angle;
        EXPECT_NEAR(std::fabs(d[5]), 0.64 * 125 / (6 * E * 20000e-8), 1e-5 * 0.64 * 125 / (6 * E * 20000e-8))
            << angle;
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_NEAR(f[Mxi], 8, 1e-4) << angle;
        // The share of the load along the slope presses the member onto its support: compression 0.6 · 4 t.
        EXPECT_NEAR(f[Ni], -0.6 * 4, 1e-4) << angle;
    }
}

TEST_F(SuspectedFault, LoadsOnAColumnAHairOffPlumbActAsOnAPlumbOne)
{
    // A cantilever column of 3 m, fixed at its foot, with its top 0, +1 or -1 mm off plumb along X: its Z
    // direction cosine rounds to 1, so its axes are those of a plumb column (local y along global X at
    // angle 0). A load along local y of w = 1 t/m bends it about Ix = 25000 cm⁴: tip dx = wL⁴/(8EI) =
    // 81 / (8 · 5250) = +0.0019286 m and a foot moment of wL²/2 = 4.5 tm, the same for all three. A load per
    // metre of plan has nothing to act on along such a column and does nothing.
    const double EI = E * 25000e-8;
    const double tip = 81 / (8 * EI);
    MemberForceRecord plumb;
    for (const double lean : {0.0, 0.001, -0.001}) {
        ProgramState state;
        ModelBuilder m(state, folder + "/COLUMN" + std::to_string(int(lean * 1000)));
        m.Joint(0, 0, 0, 1);
        m.Joint(float(lean), 0, 3);
        m.Member(1, 2, Section{150, 25000, 8000, 200}, 0, 0, 0, "C1");
        m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);  // local y, per metre of member
        m.MemberLoad(1, 2, 2, 0, 1, 1, 0, 1000);  // per metre of plan
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run()) << lean;
        EXPECT_NEAR(run.Displacement(2, 1)[1], tip, 1e-5 * tip) << lean;
        EXPECT_NEAR(std::fabs(run.Forces(1, 1)[Mxi]), 4.5, 1e-4) << lean;
        const MemberForceRecord f = run.Forces(1, 1);
        if (lean == 0)
            plumb = f;
        // The same end forces and span extremes as the plumb column, signs included.
        for (const MemberForceField field : {Txi, Mxi, xMac, yMac, xMacx, yMacx})
            EXPECT_NEAR(f[field], plumb[field], 1e-5) << lean << " field " << int(field);
        const JointDisplacementRecord perPlan = run.Displacement(2, 2);
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(perPlan[d], 0.0) << lean << " " << d;
    }
}

// ---- Member results ----

TEST_F(SuspectedFault, MomentsAndShearsOfATurnedProfileAreARotation)
{
    // A cantilever of 4 m with a square section (Ix = Iy) under a vertical tip load of 1 t: whatever the
    // profile angle, the moment in the vertical plane is PL = 4 tm with shear 1 t, and nothing in the
    // horizontal plane. Mixing the local values with [cos, sin; sin, cos] (not a rotation) would give
    // 2.83 tm in both planes at 45°.
    for (const float angle : {0.0f, 30.0f, 45.0f, 90.0f, 200.0f}) {
        ProgramState state;
        ModelBuilder m(state, folder + "/ANGLE");
        m.Joint(0, 0, 0, 1);
        m.Joint(4, 0, 0);
        m.Member(1, 2, Section{100, 20000, 20000, 3000}, angle);
        m.JointLoad(2, 1, 0, 0, 1);
        AnalysisRun run(state);
        ASSERT_TRUE(run.Run());
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_NEAR(f[Mxi], 4, 1e-5) << angle;
        EXPECT_NEAR(f[Txi], 1, 1e-5) << angle;
        EXPECT_NEAR(f[Myi], 0, 1e-5) << angle;
        EXPECT_NEAR(f[Tyi], 0, 1e-5) << angle;
    }
}

TEST_F(SuspectedFault, SpanExtremeOfALoadPerMetreOfPlanIsPlacedAlongTheMember)
{
    // A sloping beam from (0,0,0) to (4,0,3), pinned at both ends, w = 1 t per metre of plan: the largest
    // span moment is w Lh²/8 = 2 tm at mid-length, 2.5 m along the member. Placing the plan distances on a
    // grid of member lengths would put the load over the first 4 m only and the extreme near 2 m.
    ModelBuilder m = NewModel();
    m.Joint(0, 0, 0, 2);
    m.Joint(4, 0, 3, 2);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.MemberLoad(1, 1, 2, 0, 1, 1, 0, 1000);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const MemberForceRecord f = run.Forces(1, 1);
    EXPECT_NEAR(std::fabs(f[xMac]), 2, 1e-4);
    EXPECT_NEAR(f[xMacx], 2.5, 1e-4);
}

}  // namespace
}  // namespace kiv3d
