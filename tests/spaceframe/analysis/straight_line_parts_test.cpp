// Which parts of the structure the run lays on a straight line or a plane, and where their joints go: only
// a part whose every joint lies within the typing tolerance (1 mm, or 1/500 of its shortest element) of
// one line, and whose spin about it no fixed support holds, or a part of bars hinged at both ends within it
// of one plane; each joint moved onto it in every coordinate the part's joints do not all share. The
// model's coordinates stay as typed.

#include "spaceframe/analysis/flat_parts.h"
#include "spaceframe/analysis/straight_line_parts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

struct Case {
    std::string name;
    std::vector<std::array<double, 3>> joints;  // typed (to single precision)
    std::vector<int> supports;
    std::vector<std::array<std::int32_t, 2>> elements;
    int releaseType;  // of every element
    // Where each joint stands for the run.
    std::vector<std::array<double, 3>> expected;
};

const Case cases[] = {
    // The ends share X = 3 and Y = 4, the middle joint is typed 0.5 mm off in X: it comes to X = 3.
    {"column with its middle joint off in X",
     {{3, 4, 0}, {3.0005, 4, 3}, {3, 4, 6}}, {2, 0, 3}, {{1, 2}, {2, 3}}, 0,
     {{3, 4, 0}, {3, 4, 3}, {3, 4, 6}}},
    // A beam along X at level 1.2 on a pin and rollers whose middle joint is typed 0.8 mm high.
    {"beam along X on a pin and rollers with its middle joint high",
     {{0, 0, 1.2}, {5, 0, 1.2008}, {10, 0, 1.2}}, {2, 3, 3}, {{1, 2}, {2, 3}}, 0,
     {{0, 0, 1.2}, {5, 0, 1.2}, {10, 0, 1.2}}},
    // Fixed at its ends, the spin about the line is held: a camber of 0.2 mm is a lever, kept.
    {"beam fixed at its ends with a camber of 0.2 mm",
     {{0, 0, 0}, {5, 0, 0.0002}, {10, 0, 0}}, {1, 0, 1}, {{1, 2}, {2, 3}}, 0,
     {{0, 0, 0}, {5, 0, 0.0002}, {10, 0, 0}}},
    // A camber of 3 mm over 10 m is beyond the tolerance: meant, so kept whatever the supports.
    {"beam on a pin and a roller with a camber of 3 mm",
     {{0, 0, 0}, {5, 0, 0.003}, {10, 0, 0}}, {2, 0, 3}, {{1, 2}, {2, 3}}, 0,
     {{0, 0, 0}, {5, 0, 0.003}, {10, 0, 0}}},
    // Members of 0.25 m: the tolerance is 1/500 of them, 0.5 mm; a joint 0.8 mm off is meant.
    {"short members with a joint 0.8 mm off",
     {{0, 0, 0}, {0.25, 0.0008, 0}, {0.5, 0, 0}}, {2, 0, 3}, {{1, 2}, {2, 3}}, 0,
     {{0, 0, 0}, {0.25, 0.0008, 0}, {0.5, 0, 0}}},
    // Two joints lie on their line whatever they are.
    {"one member", {{0, 0, 0}, {4.35, 1.3001, 0.7}}, {2, 3}, {{1, 2}}, 0, {{0, 0, 0}, {4.35, 1.3001, 0.7}}},
    // A beam 0.5 mm off its line carried by two columns: one part with them, neither on a line nor of bars.
    {"beam on two columns",
     {{0, 0, 0}, {0, 0, 3}, {5, 0.0005, 3}, {10, 0, 3}, {10, 0, 0}}, {2, 0, 0, 0, 2},
     {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, 0,
     {{0, 0, 0}, {0, 0, 3}, {5, 0.0005, 3}, {10, 0, 3}, {10, 0, 0}}},
    // A truss of bars in the vertical plane Y = 2 whose top joint is typed 0.6 mm off it: it comes to
    // Y = 2, keeping its X and height.
    {"bar truss with a joint off its vertical plane",
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2.0006, 2}, {4.5, 2, 2}}, {2, 0, 3, 0, 0},
     {{1, 2}, {2, 3}, {4, 5}, {1, 4}, {4, 2}, {2, 5}, {5, 3}}, 5,
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2, 2}, {4.5, 2, 2}}},
    // The same truss of members with rigid joints is held across its plane by their bending: kept.
    {"rigid-jointed truss with a joint off its vertical plane",
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2.0006, 2}, {4.5, 2, 2}}, {2, 0, 3, 0, 0},
     {{1, 2}, {2, 3}, {4, 5}, {1, 4}, {4, 2}, {2, 5}, {5, 3}}, 0,
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2.0006, 2}, {4.5, 2, 2}}},
};

TEST(StraightAndFlatParts, LaysOnlyPartsMeantStraightOrFlatOnTheirLineOrPlane)
{
    for (const Case& c : cases) {
        ProgramState s;
        s.JointCount = static_cast<std::int32_t>(c.joints.size());
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            JointRecord& joint = s.JointTable[j + 1];
            joint.X = float(c.joints[j][0]);
            joint.Y = float(c.joints[j][1]);
            joint.Z = float(c.joints[j][2]);
            joint.Support = static_cast<std::uint8_t>(c.supports[j]);
        }
        s.AnalysisElementCount = static_cast<std::int32_t>(c.elements.size());
        for (std::size_t e = 0; e < c.elements.size(); ++e) {
            s.AnalysisElementTable[e + 1].JointI = c.elements[e][0];
            s.AnalysisElementTable[e + 1].JointJ = c.elements[e][1];
            s.AnalysisElementTable[e + 1].ReleaseType = static_cast<std::uint8_t>(c.releaseType);
        }
        JointPlaces places = TypedJointPlaces(s);
        LayStraightPartsOnTheirLines(s, places);
        LayPinJointedPartsOnTheirPlanes(s, places);
        for (std::size_t j = 0; j < c.joints.size(); ++j)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(places[j + 1][k], double(float(c.expected[j][k])), 1e-12)
                    << c.name << ", joint " << j + 1 << ", coordinate " << k;
        // The model keeps every joint as typed, to the bit.
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            const JointRecord& joint = s.JointTable[j + 1];
            EXPECT_TRUE(joint.X == float(c.joints[j][0]) && joint.Y == float(c.joints[j][1]) &&
                        joint.Z == float(c.joints[j][2]))
                << c.name << ", joint " << j + 1;
        }
    }
}

TEST(StraightAndFlatParts, LineAKilometreOutLiesOnItsLineInDouble)
{
    // A pin-roller line of five joints on a skew bearing near (-700, 700, 12), each coordinate rounded to
    // single precision (up to 3e-5 m): laid on its line, every joint stands on it to double precision.
    ProgramState s;
    s.JointCount = 5;
    const double b = 0.6435, start[3] = {-705.3, 702.4, 12.1};
    for (std::int32_t j = 1; j <= 5; ++j) {
        JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        joint.X = float(start[0] + 4.35 * (j - 1) * std::cos(b));
        joint.Y = float(start[1] + 4.35 * (j - 1) * std::sin(b));
        joint.Z = float(start[2]);
        joint.Support = j == 1 ? 2 : 3;
    }
    s.AnalysisElementCount = 4;
    for (std::int32_t e = 1; e <= 4; ++e) {
        s.AnalysisElementTable[static_cast<std::size_t>(e)].JointI = e;
        s.AnalysisElementTable[static_cast<std::size_t>(e)].JointJ = e + 1;
    }
    JointPlaces places = TypedJointPlaces(s);
    ASSERT_EQ(LayStraightPartsOnTheirLines(s, places), 1);
    const Vector3 along = Minus(places[5], places[1]);
    for (std::int32_t j = 2; j <= 4; ++j) {
        const Vector3 offset = Minus(places[static_cast<std::size_t>(j)], places[1]);
        EXPECT_LT(Norm(Cross(offset, along)) / Norm(along), 1e-11) << "joint " << j;
        EXPECT_EQ(places[static_cast<std::size_t>(j)][2], double(float(start[2]))) << "joint " << j;
    }
}

}  // namespace
}  // namespace kiv3d
