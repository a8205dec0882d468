// The free motions and mechanisms found from a structure's geometry and supports alone, at bearings from
// half a degree to 87° off the X axis (where a direction without stiffness lies a few degrees off an axis,
// a pivot taken one by one leaves it the rounding divided by the square of that angle): the count of free
// motions is what the structure's kinematics give by hand, whatever the members' moduli, and a mechanism is
// found at the joint that moves.

#include "tests/spaceframe/analysis/helpers/recording_report.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kiv3d {
namespace {

struct Case {
    const char* name;
    // Builds the structure along the plan direction (c, s).
    std::function<void(ModelBuilder&, double c, double s)> build;
    std::size_t motions;  // free motions by hand
    std::int32_t mechanismJoint;  // 0: none
};

const Section section{100, 20000, 5000, 3000};

// A beam 6 m long along (c, s): its foot (joint 1) held by `foot`, its far end (joint 2) on a roller.
void BeamOnARoller(ModelBuilder& m, double c, double s, int foot)
{
    m.Joint(0, 0, 0, foot);
    m.Joint(float(6 * c), float(6 * s), 0, 3);
    m.Member(1, 2, section);
}

// A portal 6 m wide along (c, s) and 4 m high: its feet (joints 1, 2) pinned, its knees joints 3 and 4;
// columns 1-3 and 2-4 and beam 3-4, members hinged at both ends (pinned bars) or rigid.
void PortalOnTwoPins(ModelBuilder& m, double c, double s, bool pinnedBars)
{
    m.Joint(0, 0, 0, 2);
    m.Joint(float(6 * c), float(6 * s), 0, 2);
    m.Joint(0, 0, 4);
    m.Joint(float(6 * c), float(6 * s), 4);
    for (const auto& [i, j] : {std::pair{1, 3}, {2, 4}, {3, 4}}) {
        if (pinnedBars)
            m.Member(i, j, section, 0, 1, 1);
        else
            m.Member(i, j, section);
    }
}

const Case cases[] = {
    // A beam on a pin and a roller: it turns in plan about the pin and spins about its line.
    {"beam on a pin and a roller", [](ModelBuilder& m, double c, double s) { BeamOnARoller(m, c, s, 2); }, 2, 0},
    // Two pinned bars in one line meeting at joint 2: it moves across their line both ways on its own (the
    // bars' lengths hold it along the line).
    {"two pinned bars in one line",
     [](ModelBuilder& m, double c, double s) {
         m.Joint(0, 0, 0, 2);
         m.Joint(float(3 * c), float(3 * s), 0);
         m.Joint(float(6 * c), float(6 * s), 0, 2);
         m.Member(1, 2, section, 0, 1, 1);
         m.Member(2, 3, section, 0, 1, 1);
     },
     2, 0},
    // A continuous beam fixed at one end: nothing is free.
    {"beam fixed at one end on a roller", [](ModelBuilder& m, double c, double s) { BeamOnARoller(m, c, s, 1); }, 0, 0},
    // A Gerber beam: pin, roller, hinge, roller. It folds in plan at its hinge and turns about its pin as
    // one body; each piece spins about the line (the hinge holds the torsion: one spin for the whole line).
    {"Gerber beam on rollers",
     [](ModelBuilder& m, double c, double s) {
         m.Joint(0, 0, 0, 2);
         m.Joint(float(5 * c), float(5 * s), 0, 3);
         m.Joint(float(6.5 * c), float(6.5 * s), 0);
         m.Joint(float(10 * c), float(10 * s), 0, 3);
         m.Member(1, 2, section);
         m.Member(2, 3, section, 0, 0, 1);
         m.Member(3, 4, section);
     },
     3, 0},
    // A portal of pinned bars on two pins: its knees sway together along the beam, the columns turning
    // about their pins; besides, each knee moves across the frame's plane on its own.
    {"portal of pinned bars", [](ModelBuilder& m, double c, double s) { PortalOnTwoPins(m, c, s, true); }, 3, 3},
    // Braced, the sway is held; the knees still move across the plane on their own.
    {"braced portal of pinned bars",
     [](ModelBuilder& m, double c, double s) {
         PortalOnTwoPins(m, c, s, true);
         m.Member(1, 4, section, 0, 1, 1);
     },
     2, 0},
    // A rigid portal on two pins turns about the line of its feet as one body.
    {"rigid portal on two pins", [](ModelBuilder& m, double c, double s) { PortalOnTwoPins(m, c, s, false); }, 1, 0},
};

TEST(FreeMotionFinder, CountsTheFreeMotionsAndFindsMechanismsAtAnyBearing)
{
    const std::string folder = FreshFolder("free_motion_finder");
    for (const Case& k : cases)
        for (const double degrees : {0.0, 0.5, 3.0, 17.0, 45.0, 87.0})
            for (const float E : {2.1e7f, 1e10f}) {
                const std::string what = std::string(k.name) + " at " + std::to_string(degrees) + "°, E " + std::to_string(E);
                EnglishModel model(folder + "/M");
                auto& [s, m] = model;
                m.Material(E, 0.25f);
                k.build(m, std::cos(degrees / 57.29577951308232), std::sin(degrees / 57.29577951308232));
                AnalysisState a;
                testing::RecordingReport report;
                BuildAnalysisElements(s, a, report);
                PlaceJointsAndFindFreeMotions(s, a);
                EXPECT_EQ(a.FreeMotions.Motions.size(), k.motions) << what;
                if (k.mechanismJoint == 0) {
                    EXPECT_TRUE(a.FreeMotions.Mechanisms.empty()) << what;
                } else {
                    ASSERT_EQ(a.FreeMotions.Mechanisms.size(), 1u) << what;
                    const std::int32_t j = a.FreeMotions.Mechanisms.front().Joint;
                    EXPECT_TRUE(j == k.mechanismJoint || j == k.mechanismJoint + 1) << what << ": joint " << j;
                }
                // Each motion is 1 on its own restraint and 0 on every other restraint of its part.
                for (const FreeMotion& motion : a.FreeMotions.Motions)
                    for (const FreeMotion& other : a.FreeMotions.Motions)
                        for (const MotionTerm& t : motion.Terms)
                            if (t.Joint == other.RestraintJoint && t.Direction == other.RestraintDirection) {
                                EXPECT_EQ(t.Value, &motion == &other ? 1.0 : 0.0) << what;
                            }
            }
}

}  // namespace
}  // namespace kiv3d
