// Loads that do no work along a structure's free motions but for rounding leave no trace in its results.
//
// A beam of 20 m on a pin and rollers (holding Z only) is free to turn in plan about its pin and to spin
// about its line. A load along the line drives neither; typed along the bearing on joints typed to the
// millimetre (or stored in single precision 19 km out) it keeps a part across the line the run lays the
// beam on, some 1e-3 t of 20 t, which the restraint holding the turn in plan carried: the beam bent sideways
// between the load and the restraint (20 t at 33.7°: −0.36 … +0.34 mm; 200 t: 3.7 mm), turned 9e-5 rad in plan,
// and its unloaded members carried 0.00015 t of shear. The run takes that part out of the load: the beam is
// the beam meant, pushed along its line.
//
// By hand (the IPE 300 of the tests: A = 53.8 cm², E = 2.1e7 t/m²): the pin takes the load P through the
// first element alone, which shortens (or stretches) by P·L1/(E·A), 0.885 mm for 20 t over 5 m; every joint
// beyond it moves by that much along the line and nothing sideways; no other element carries anything.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr double E = 2.1e7, Area = 53.8e-4;  // t/m², m²

struct BeamCase {
    const char* name;
    int elements;
    double bearing;  // degrees in plan
    double step;     // m: coordinates typed to it (0: worked out, in single precision)
    double x0, y0;   // the pin
    double load;     // t, along the bearing at the second joint
};

const BeamCase BeamCases[] = {
    {"FourElements_Bearing33_7_ToTheMillimetre_20t", 4, 33.7, 1e-3, 0, 0, 20},
    {"FourElements_Bearing33_7_AsWorkedOut", 4, 33.7, 0, 0, 0, 20},
    {"FourElements_Bearing33_7_ToTheMillimetre_200t", 4, 33.7, 1e-3, 0, 0, 200},
    {"FourElements_Bearing33_7_AsWorkedOut_19kmOut", 4, 33.7, 0, 11400, 15200, 20},
    {"FourElements_Bearing33_7_ToTheMillimetre_19kmOut", 4, 33.7, 1e-3, 11400, 15200, 20},
    {"FourElements_Bearing0_05_ToTheMillimetre", 4, 0.05, 1e-3, 0, 0, 20},
    {"FourElements_Bearing0_05_AsWorkedOut", 4, 0.05, 0, 0, 0, 20},
    {"FourElements_Bearing0_05_ToTheMillimetre_19kmOut", 4, 0.05, 1e-3, 0, 19000, 20},
    {"FourElements_Bearing0_05_AsWorkedOut_19kmOut", 4, 0.05, 0, 0, 19000, 20},
    {"TwelveElements_Bearing89_9_AsWorkedOut_19kmAlongY", 12, 89.9, 0, 0, 19000, 20},
    {"TwelveElements_Bearing89_9_AsWorkedOut_19kmAlongX", 12, 89.9, 0, 19000, 0, 20},
    {"TwelveElements_Bearing89_9_ToTheMillimetre_19kmAlongX", 12, 89.9, 1e-3, 19000, 0, 200},
};

class BeamLoadedAlongItsLine : public ::testing::TestWithParam<BeamCase> {};

TEST_P(BeamLoadedAlongItsLine, MovesAlongItAndCarriesTheLoadInItsFirstElementAlone)
{
    const BeamCase c = GetParam();
    EnglishModel model(FreshFolder("loads_along_free_motions") + "/B");
    auto& [s, m] = model;
    const Placement p{{c.x0, c.y0, 0}, c.bearing, c.step};
    std::vector<std::int32_t> joints;
    for (int k = 0; k <= c.elements; ++k) {
        const int support = k == 0 ? 2 : (k == c.elements / 2 || k == c.elements) ? 3 : 0;
        joints.push_back(joint(m, p.At(k * 20.0 / c.elements, 0), support));
    }
    for (int k = 0; k < c.elements; ++k)
        m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], testing::Ipe300);
    const Point along = p.Along();
    m.JointLoad(joints[1], 1, float(c.load * along[0]), float(c.load * along[1]), 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();

    // The beam's line as stored (first joint to last) and the first element's length as stored.
    auto stored = [&s](std::int32_t j) {
        const JointRecord& r = s.JointTable[static_cast<std::size_t>(j)];
        return Point{double(r.X), double(r.Y), double(r.Z)};
    };
    const Point first = stored(joints.front()), last = stored(joints.back()), second = stored(joints[1]);
    const double length = std::hypot(last[0] - first[0], last[1] - first[1]);
    const Point u{(last[0] - first[0]) / length, (last[1] - first[1]) / length, 0}, n{-u[1], u[0], 0};
    const double L1 = std::hypot(second[0] - first[0], second[1] - first[1]);
    const double shortening = c.load * L1 / (E * Area);

    // Every joint beyond the first moves along the line by P·L1/(EA); sideways the joints move together
    // (the line as stored and the line laid differ by less than the typing's tilt, 1e-4), and nothing turns.
    std::vector<double> sideways;
    for (std::size_t k = 0; k < joints.size(); ++k) {
        const JointDisplacementRecord d = run.Displacement(joints[k], 1);
        const double movedAlong = d[1] * u[0] + d[2] * u[1], movedAcross = d[1] * n[0] + d[2] * n[1];
        EXPECT_NEAR(movedAlong, k == 0 ? 0.0 : shortening, 1e-6 * shortening) << "joint " << joints[k] << " along";
        EXPECT_LT(std::fabs(movedAcross), 1e-4 * shortening) << "joint " << joints[k] << " across";
        if (k > 0)
            sideways.push_back(movedAcross);
        EXPECT_NEAR(d[3], 0, 1e-9 * shortening) << "joint " << joints[k] << " Z";
        for (int turn = 4; turn <= 6; ++turn)
            EXPECT_LT(std::fabs(d[turn]), 1e-6 * shortening / L1) << "joint " << joints[k] << " turn " << turn;
    }
    const auto [low, high] = std::minmax_element(sideways.begin(), sideways.end());
    EXPECT_LT(*high - *low, 1e-6 * shortening) << "the beam bends sideways";

    // The first element carries P, the others nothing; nothing bends or twists.
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const MemberForceRecord r = run.Forces(e, 1);
        EXPECT_NEAR(std::fabs(r[Ni]), e == 1 ? c.load : 0.0, 1e-6 * c.load) << "element " << e;
        for (const MemberForceField f : {Txi, Txj, Tyi, Tyj, Mxi, Mxj, Myi, Myj, Mbi, Mbj})
            EXPECT_LT(std::fabs(r[f]), 1e-6 * c.load) << "element " << e << ", field " << f;
    }
    // The pin takes the load (its springs of 1e20 push back by 1e20 times their give), along the line.
    const JointDisplacementRecord pin = run.Displacement(joints.front(), 1);
    const double pushedAlong = -1e20 * (pin[1] * u[0] + pin[2] * u[1]), pushedAcross = -1e20 * (pin[1] * n[0] + pin[2] * n[1]);
    EXPECT_NEAR(pushedAlong, -c.load, 1e-6 * c.load);
    EXPECT_LT(std::fabs(pushedAcross), 1e-4 * c.load);
    // No restraint of a free motion carries anything but the solution's rounding.
    for (const double reaction : run.a.RestraintReactions)
        EXPECT_LT(std::fabs(reaction), 1e-9 * c.load * 20) << "a restraint carries part of the load";
}

INSTANTIATE_TEST_SUITE_P(Placements, BeamLoadedAlongItsLine, ::testing::ValuesIn(BeamCases),
                         [](const ::testing::TestParamInfo<BeamCase>& info) { return std::string(info.param.name); });

// Loads that balance each other along a free motion keep themselves: the same beam of 20 m in four elements
// on a pin and rollers at 33.7° typed to the millimetre, 2 t across its line at 5 m and 1 t back at 10 m. Their
// moments about the pin cancel (2 · 5 = 1 · 10), so they do not drive its turn in plan, each doing far more
// work along it than its rounding. By hand: the pin takes the 1 t they leave; the beam bends in plan as a
// free body, 1 t times the distance between the loads (5 m, as stored) at the first load, nothing beyond the
// second; along its line it carries only what the typing's tilt (1e-4) gives their directions. Only the
// rounding of their work along the turn is taken out.
TEST(LoadsThatBalanceAlongAFreeMotion, KeepThemselves)
{
    EnglishModel model(FreshFolder("loads_balanced_along_free_motion") + "/B");
    auto& [s, m] = model;
    const Placement p{{0, 0, 0}, 33.7, 1e-3};
    std::vector<std::int32_t> joints;
    for (int k = 0; k <= 4; ++k)
        joints.push_back(joint(m, p.At(k * 5.0, 0), k == 0 ? 2 : k == 2 || k == 4 ? 3 : 0));
    for (int k = 0; k < 4; ++k)
        m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], testing::Ipe300);
    const Point along = p.Along(), across{-along[1], along[0], 0};
    m.JointLoad(joints[1], 1, float(2 * across[0]), float(2 * across[1]), 0);
    m.JointLoad(joints[2], 1, float(-1 * across[0]), float(-1 * across[1]), 0);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    // The pin's push back, across the line.
    const JointDisplacementRecord pin = run.Displacement(joints.front(), 1);
    EXPECT_NEAR(-1e20 * (pin[1] * across[0] + pin[2] * across[1]), -1.0, 1e-6);
    EXPECT_NEAR(-1e20 * (pin[1] * along[0] + pin[2] * along[1]), 0.0, 2e-4);
    // The bending moments in plan at the elements' ends (the beam bends about its vertical axis).
    const JointRecord &a = s.JointTable[static_cast<std::size_t>(joints[1])], &b = s.JointTable[static_cast<std::size_t>(joints[2])];
    const double between = std::fabs((double(b.X) - double(a.X)) * along[0] + (double(b.Y) - double(a.Y)) * along[1]);
    const double moments[4][2] = {{0, between}, {between, 0}, {0, 0}, {0, 0}};
    for (std::int32_t e = 1; e <= 4; ++e) {
        const MemberForceRecord r = run.Forces(e, 1);
        EXPECT_NEAR(std::hypot(r[Mxi], r[Myi]), moments[e - 1][0], 1e-6 * 5) << "element " << e << " at I";
        EXPECT_NEAR(std::hypot(r[Mxj], r[Myj]), moments[e - 1][1], 1e-6 * 5) << "element " << e << " at J";
        EXPECT_LT(std::fabs(r[Ni]), 2e-4) << "element " << e;
    }
}

}  // namespace
}  // namespace kiv3d
