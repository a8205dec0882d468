// Loads of any size are loads: a structure carries a load of 1e-11 t as it carries 10 t, with reactions in
// proportion, and a second loading beside it is not lost. A load along a free motion is judged by its own
// kind (force or moment) and direction, never hidden by a larger load of another kind or direction at
// the same joint; and a member's load that drives a free motion names its member wherever the run meets
// the motion.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

const Section& ipe300 = testing::Ipe300;

std::string folderOf(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return FreshFolder(std::string("load_size_and_kind_") + info->name()) + "/" + name;
}

// The reaction a support's spring gives along direction d in a loading: 1e20 times its give.
double reaction(AnalysisRun& run, std::int32_t joint, int d, int loading)
{
    return -1e20 * run.Displacement(joint, loading)[d];
}

// The first line of a failed run names a joint as free, with a direction.
bool namesAFreeDirection(const std::string& line, const std::string& direction)
{
    const std::size_t free = line.find(" joint free    ");
    return free != std::string::npos && line.substr(free + 15, direction.size()) == direction;
}

TEST(LoadSizeAndKind, ALoadOfAnySizeIsCarriedBesideALoadingOf10t)
{
    // Loading 1 has loads of `size`, loading 2 10 t down at joint 2. By statics:
    // - a beam of 6 m along X on a pin (joint 1) and a roller (joint 3), the load P down at joint 2, 2 m
    //   from the pin: the supports take P · 4/6 and P · 2/6; free to spin about its line and to turn in
    //   plan, neither driven;
    // - the same beam under q down on both members: 3q at each support;
    // - a cantilever of 6 m fixed at joint 1 (no free motion), P down at its tip (joint 3): the support
    //   takes P and a moment 6P.
    // The members are ten times as stiff in bending as an IPE 300: with one, 100 t would turn the
    // cantilever's tip PL²/2EI = 100 · 36 / (2 · 2.1e7 · 8356e-8) = 1.03 rad, beyond what a linear analysis
    // stands for; ten times as stiff it turns 0.103 rad.
    const Section stiff{53.8f, 83560, 6040, 15.6f};
    struct Structure {
        const char* name;
        int firstSupport;
        bool uniform;
        double vertical1, vertical3, moment1;  // reactions per unit load (t, tm)
    };
    const Structure structures[] = {
        {"pin-roller, point load", 2, false, 4.0 / 6, 2.0 / 6, 0},
        {"pin-roller, uniform load", 2, true, 3, 3, 0},
        {"cantilever", 1, false, 1, 0, 6},
    };
    for (const Structure& st : structures)
        for (const double size : {1e-11, 1e-10, 1e-3, 1.0, 100.0}) {
            char label[80];
            std::snprintf(label, sizeof label, "%s, %g", st.name, size);
            EnglishModel model(folderOf("S" + std::to_string(&st - structures) + "_" +
                                        std::to_string(int(std::log10(size)) + 20)));
            auto& [s, m] = model;
            m.Joint(0, 0, 0, st.firstSupport);
            m.Joint(2, 0, 0);
            m.Joint(6, 0, 0, st.firstSupport == 2 ? 3 : 0);
            m.Member(1, 2, stiff);
            m.Member(2, 3, stiff);
            if (st.uniform) {
                m.MemberLoad(1, 1, 2, 1, float(size), float(size), 0, 1000);
                m.MemberLoad(2, 1, 2, 1, float(size), float(size), 0, 1000);
            } else {
                m.JointLoad(st.firstSupport == 2 ? 2 : 3, 1, 0, 0, float(size));
            }
            m.JointLoad(2, 2, 0, 0, 10);
            AnalysisRun run(s);
            ASSERT_TRUE(run.Run()) << label << ": " << run.report.lines.front();
            const double load = double(float(size));
            EXPECT_NEAR(reaction(run, 1, 3, 1), st.vertical1 * load, 1e-6 * load) << label;
            if (st.firstSupport == 2)
                EXPECT_NEAR(reaction(run, 3, 3, 1), st.vertical3 * load, 1e-6 * load) << label;
            else
                EXPECT_NEAR(std::fabs(reaction(run, 1, 5, 1)), st.moment1 * load, 1e-6 * load) << label;
            // The second loading: 10 t at 2 m.
            const double second = st.firstSupport == 2 ? 10 * 4.0 / 6 : 10;
            EXPECT_NEAR(reaction(run, 1, 3, 2), second, 1e-6 * 10) << label;
        }
}

TEST(LoadSizeAndKind, SixSpansCarry1e11TonnesPerMetreBeside2Point5)
{
    // Six spans of 4.35 m on a pin and rollers, 1.7° off X in plan, typed to 0.1 mm: loading 1 1e-11 t/m
    // on every span, loading 2 2.5 t/m. By the three-moment equation the support moments are 11/104,
    // 8/104 and 9/104 qL², so the supports take 41/104, 118/104, 100/104 and 106/104 qL from the end
    // inwards: the middle one 106/104 · 10.875 = 11.084 t under 2.5 t/m, and the seven add up to 6 qL.
    constexpr double span = 4.35;
    const double b = 1.7 / 57.29577951308232;
    const double share[7] = {41, 118, 100, 106, 100, 118, 41};
    EnglishModel model(folderOf("SIX"));
    auto& [s, m] = model;
    auto typed = [](double v) { return float(std::nearbyint(v * 1e4) / 1e4); };
    for (int i = 0; i <= 6; ++i)
        m.Joint(typed(5.5 + i * span * std::cos(b)), typed(2.25 + i * span * std::sin(b)), 1.2f, i == 0 ? 2 : 3);
    for (std::int32_t i = 1; i <= 6; ++i) {
        m.Member(i, i + 1, ipe300);
        m.MemberLoad(i, 1, 2, 1, 1e-11f, 1e-11f, 0, 1000);
        m.MemberLoad(i, 2, 2, 1, 2.5f, 2.5f, 0, 1000);
    }
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    for (const int loading : {1, 2}) {
        const double qL = (loading == 1 ? double(1e-11f) : 2.5) * span;
        double sum = 0;
        for (std::int32_t j = 1; j <= 7; ++j) {
            const double expected = share[j - 1] / 104 * qL;
            EXPECT_NEAR(reaction(run, j, 3, loading), expected, 1e-3 * expected) << "loading " << loading << ", joint " << j;
            sum += reaction(run, j, 3, loading);
        }
        // The sum is q times the length analysed: joints typed to 0.1 mm move the ends by up to 0.14 mm,
        // each element's length is kept to 0.01 mm and its load terms in single precision, so 6 qL holds
        // to 1e-5 of itself (0.26 mm of the 26.1 m).
        EXPECT_NEAR(sum, 6 * qL, 1e-5 * 6 * qL) << "loading " << loading;
    }
    EXPECT_NEAR(reaction(run, 4, 3, 2), 11.084, 1e-3);
}

// A beam of 5 m on `bearing` (degrees) in plan from a pin (joint 1) to a roller (joint 2, holding Z), with
// `loads` applied at joint 2 in that beam's axes: along it, across it in plan, down, and a torque about
// its line.
struct BeamLoads {
    float along = 0, across = 0, down = 0, torque = 0;
};

void loadedBeam(ModelBuilder& m, double bearing, const BeamLoads& loads, int firstSupport = 2,
                const Section& section = ipe300)
{
    const double b = bearing / 57.29577951308232;
    const double c = std::cos(b), s = std::sin(b);
    m.Joint(0, 0, 0, firstSupport);
    m.Joint(float(5 * c), float(5 * s), 0, 3);
    m.Member(1, 2, section);
    m.JointLoad(2, 1, float(loads.along * c - loads.across * s), float(loads.along * s + loads.across * c),
                loads.down, float(loads.torque * c), float(loads.torque * s), 0);
}

TEST(LoadSizeAndKind, ALoadAlongAFreeMotionFailsBesideALargerLoadOfAnotherKindOrDirection)
{
    // The beam may spin about its line and turn in plan about the pin. A torque of 0.012 tm about its
    // line drives the spin, whatever force acts beside it; 10 t across the beam drives the turn (50 tm
    // about the pin, which nothing holds), whatever force acts down beside it, or along it beyond the tilt
    // the typing gives a thrust (2t/L = 4e-4 of it on 5 m typed to the millimetre): beside 1e4 t along, at
    // any bearing, as 1000 t across beside 1e6 t along. (10 t across beside 1e6 t along is a thrust typed
    // 1e-5 off the line, which the typing does not place: at any bearing it is carried along the line.)
    // Each fails naming a free direction: a torque about the line (RX, RY), a force across it where the run
    // meets the turn.
    struct Case {
        const char* name;
        BeamLoads loads;
        std::vector<std::string> directions;  // one of them is named
        std::vector<double> bearings;
    };
    const std::vector<double> anyBearing{0, 30, 90, 123.4, 180};
    // Where the run meets the turn: the roller's move, its turn in plan, or (on a line that single
    // precision leaves 1e-16 off an axis, where the turn and the spin share their equations) a turn about
    // the line.
    const std::vector<std::string> across{"X", "Y", "RZ", "RX", "RY"};
    const Case cases[] = {
        {"torque beside 10 t down", {0, 0, 10, 0.012f}, {"RX", "RY"}, anyBearing},
        {"torque beside 1e4 t along", {1e4f, 0, 0, 0.012f}, {"RX", "RY"}, anyBearing},
        {"torque beside 1e6 t down", {0, 0, 1e6f, 0.012f}, {"RX", "RY"}, anyBearing},
        {"10 t across beside 1e6 t down", {0, 10, 1e6f, 0}, across, anyBearing},
        {"10 t across beside 1e4 t along", {1e4f, 10, 0, 0}, across, anyBearing},
        {"1000 t across beside 1e6 t along", {1e6f, 1000, 0, 0}, across, anyBearing},
    };
    for (const Case& c : cases)
        for (const double bearing : c.bearings) {
            const std::string label = std::string(c.name) + " at " + std::to_string(bearing) + "°";
            EnglishModel model(folderOf("F" + std::to_string(&c - cases) + "_" + std::to_string(int(bearing))));
            auto& [s, m] = model;
            loadedBeam(m, bearing, c.loads);
            AnalysisRun run(s);
            EXPECT_FALSE(run.Run()) << label;
            ASSERT_FALSE(run.report.lines.empty()) << label;
            const std::string& first = run.report.lines.front();
            bool named = false;
            for (const std::string& d : c.directions)
                named = named || namesAFreeDirection(first, d);
            EXPECT_TRUE(named) << label << ": " << first;
        }
}

TEST(LoadSizeAndKind, LargeLoadsThatDriveNoFreeMotionAreCarried)
{
    // The same beam and loads where nothing drives a free motion: the pin takes a force along the line,
    // the roller a force down at it, and a fixed end (in place of the pin) a torque about the line and
    // the moment about the vertical of the force across, 10 t × 5 m = 50 tm (worked out from the load and
    // coordinates as stored in single precision, whose rounding turns a part of 1e6 t across the line).
    // Reactions by statics. The beam is massive (A = 5380 cm², I and J 100 times an IPE 300's): an IPE 300
    // would lengthen 1e6 / (EA / L) = 1e6 / 22596 = 44 m under 1e6 t along, a result beyond what a linear
    // analysis stands for; this one lengthens 0.44 m.
    const Section massive{5380, 835600, 60400, 1560};
    struct Case {
        const char* name;
        BeamLoads loads;
        int firstSupport;
        double pinAlong, rollerDown, fixedTorque, fixedTurn;
    };
    const Case cases[] = {
        {"1e6 t along, 10 t down", {1e6f, 0, 10, 0}, 2, 1e6, 10, 0, 0},
        {"1e4 t along, 0.012 tm torque, fixed", {1e4f, 0, 0, 0.012f}, 1, 1e4, 0, 0.012, 0},
        {"1e6 t along, 10 t across, fixed", {1e6f, 10, 0, 0}, 1, 1e6, 0, 0, 50},
    };
    for (const double bearing : {0.0, 30.0, 123.4})
        for (const Case& c : cases) {
            const std::string label = std::string(c.name) + " at " + std::to_string(bearing) + "°";
            EnglishModel model(folderOf("C" + std::to_string(&c - cases) + "_" + std::to_string(int(bearing))));
            auto& [s, m] = model;
            loadedBeam(m, bearing, c.loads, c.firstSupport, massive);
            AnalysisRun run(s);
            ASSERT_TRUE(run.Run()) << label << ": " << run.report.lines.front();
            const double b = bearing / 57.29577951308232;
            const double along = reaction(run, 1, 1, 1) * std::cos(b) + reaction(run, 1, 2, 1) * std::sin(b);
            EXPECT_NEAR(along, -c.pinAlong, 1e-6 * c.pinAlong) << label;
            EXPECT_NEAR(reaction(run, 2, 3, 1), c.rollerDown, 1e-6 * 1e6) << label;
            if (c.firstSupport == 1) {
                const double torque = reaction(run, 1, 4, 1) * std::cos(b) + reaction(run, 1, 5, 1) * std::sin(b);
                EXPECT_NEAR(torque, -c.fixedTorque, 1e-6) << label;
                const JointRecord& tip = s.JointTable[2];
                const JointLoadRecord& load = s.JointLoadTable[1];
                const double turn = double(tip.X) * load.Py - double(tip.Y) * load.Px;
                EXPECT_NEAR(turn, c.fixedTurn, 0.5) << label;
                EXPECT_NEAR(reaction(run, 1, 6, 1), -turn, 1e-6 * 1e6) << label;
            }
        }
}

TEST(LoadSizeAndKind, AMembersLoadDrivingAFreeMotionNamesItsMember)
{
    // A beam of 6 m along X on a pin (joint 1) and a roller (joint 3), joint 2 at 3 m: a uniform load of
    // 1 t/m across the beam in plan on one member turns it about the pin. Whichever joint the run meets
    // the turn at, the line names the member whose load drives it, as a point load's line does.
    for (const int loaded : {1, 2})
        for (const bool point : {false, true}) {
            const std::string label = "member " + std::to_string(loaded) + (point ? ", point load" : ", uniform load");
            EnglishModel model(folderOf("M" + std::to_string(loaded) + (point ? "P" : "U")));
            auto& [s, m] = model;
            m.Joint(0, 0, 0, 2);
            m.Joint(3, 0, 0);
            m.Joint(6, 0, 0, 3);
            m.Member(1, 2, ipe300, 0, 0, 0, "B");
            m.Member(2, 3, ipe300, 0, 0, 0, "B");
            if (point)
                m.MemberLoad(loaded, 1, 1, 1, 3, 0, 1.5f, 0);
            else
                m.MemberLoad(loaded, 1, 1, 1, 1, 1, 0, 1000);
            AnalysisRun run(s);
            EXPECT_FALSE(run.Run()) << label;
            ASSERT_FALSE(run.report.lines.empty()) << label;
            const std::string& first = run.report.lines.front();
            EXPECT_NE(first.find(" joint free    "), std::string::npos) << label << ": " << first;
            EXPECT_NE(first.find(", member B" + std::to_string(loaded)), std::string::npos) << label << ": " << first;
        }
}

}  // namespace
}  // namespace kiv3d
