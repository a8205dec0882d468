// Which parts of the structure the run lays on a straight line, and where their joints go: only a part
// whose every joint lies within the geometric tolerance (1e-4 m + 1e-6 × the model's extent) of one line,
// each joint moved onto it in every coordinate the part's joints do not all share.

#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/straight_line_parts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

struct Case {
    std::string name;
    std::vector<std::array<float, 3>> joints;
    std::vector<std::array<std::int32_t, 2>> elements;
    // Where each joint stands after the lay-out (the typed place where it stays).
    std::vector<std::array<float, 3>> expected;
};

const Case cases[] = {
    // A column line whose middle joint is typed 0.05 mm off in X (tolerance 1e-4 + 6e-6 m): the ends share
    // X = 3 and Y = 4, the middle joint does not, so it comes to X = 3.
    {"column with its middle joint off in X",
     {{3, 4, 0}, {3.00005f, 4, 3}, {3, 4, 6}},
     {{1, 2}, {2, 3}},
     {{3, 4, 0}, {3, 4, 3}, {3, 4, 6}}},
    // A beam along X at level 1.2 whose middle joint is typed 0.08 mm high: it comes to 1.2.
    {"beam along X with its middle joint high",
     {{0, 0, 1.2f}, {5, 0, 1.20008f}, {10, 0, 1.2f}},
     {{1, 2}, {2, 3}},
     {{0, 0, 1.2f}, {5, 0, 1.2f}, {10, 0, 1.2f}}},
    // A camber of 0.2 mm over 10 m is beyond the tolerance (1e-4 + 1e-5 m): meant, so kept.
    {"beam with a camber of 0.2 mm over 10 m",
     {{0, 0, 0}, {5, 0, 0.0002f}, {10, 0, 0}},
     {{1, 2}, {2, 3}},
     {{0, 0, 0}, {5, 0, 0.0002f}, {10, 0, 0}}},
    // Two joints lie on their line whatever they are.
    {"one member",
     {{0, 0, 0}, {4.35f, 1.3001f, 0.7f}},
     {{1, 2}},
     {{0, 0, 0}, {4.35f, 1.3001f, 0.7f}}},
    // A beam 0.05 mm off its line carried by two columns: one part with them, not on one line.
    {"beam on two columns",
     {{0, 0, 0}, {0, 0, 3}, {5, 0.00005f, 3}, {10, 0, 3}, {10, 0, 0}},
     {{1, 2}, {2, 3}, {3, 4}, {4, 5}},
     {{0, 0, 0}, {0, 0, 3}, {5, 0.00005f, 3}, {10, 0, 3}, {10, 0, 0}}},
};

TEST(StraightLineParts, LaysOnlyPartsWithinTheToleranceOnTheirLine)
{
    for (const Case& c : cases) {
        ProgramState s;
        s.JointCount = static_cast<std::int32_t>(c.joints.size());
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            JointRecord& joint = s.JointTable[j + 1];
            joint.X = c.joints[j][0];
            joint.Y = c.joints[j][1];
            joint.Z = c.joints[j][2];
        }
        s.AnalysisElementCount = static_cast<std::int32_t>(c.elements.size());
        for (std::size_t e = 0; e < c.elements.size(); ++e) {
            s.AnalysisElementTable[e + 1].JointI = c.elements[e][0];
            s.AnalysisElementTable[e + 1].JointJ = c.elements[e][1];
        }
        TypedPlaces typed = LayStraightPartsOnTheirLines(s, GeometricTolerance(s));
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            const JointRecord& joint = s.JointTable[j + 1];
            EXPECT_EQ(joint.X, c.expected[j][0]) << c.name << ", joint " << j + 1;
            EXPECT_EQ(joint.Y, c.expected[j][1]) << c.name << ", joint " << j + 1;
            EXPECT_EQ(joint.Z, c.expected[j][2]) << c.name << ", joint " << j + 1;
        }
        // Put back, every joint is as typed to the bit.
        RestoreTypedPlaces(s, typed);
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            const JointRecord& joint = s.JointTable[j + 1];
            EXPECT_TRUE(joint.X == c.joints[j][0] && joint.Y == c.joints[j][1] && joint.Z == c.joints[j][2])
                << c.name << ", joint " << j + 1;
        }
    }
}

}  // namespace
}  // namespace kiv3d
