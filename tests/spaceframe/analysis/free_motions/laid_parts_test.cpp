// Which parts of the structure the run lays on a straight line or a plane, and where their joints go: a
// part with a free motion whose every joint lies within the typing tolerance (1 mm, or 1/500 of its shortest
// element) of one line or plane (along or across an axis before any other), each joint moved onto it in
// every coordinate the part's joints do not all share, by as little as the farthest allows; a part without
// a free motion, or one beyond the tolerance, stays as typed. The model's coordinates stay as typed.

#include "tests/spaceframe/analysis/helpers/recording_report.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/run_analysis.h"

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
    bool pinned;  // every member hinged at both ends
    // Where each joint stands for the run (to 1e-7 m: the typed values are single precision).
    std::vector<std::array<double, 3>> expected;
};

const Case cases[] = {
    // A pin and a roller holding Z leave the column free to turn about its foot. The middle joint typed
    // 0.5 mm off in X: the plumb line X = 3 the other two share moves it by 0.5 mm, within the tolerance;
    // Y = 4 is shared and kept.
    {"column with its middle joint off in X",
     {{3, 4, 0}, {3.0005, 4, 3}, {3, 4, 6}}, {2, 0, 3}, {{1, 2}, {2, 3}}, false,
     {{3, 4, 0}, {3, 4, 3}, {3, 4, 6}}},
    // A beam along X on a pin and rollers (free to turn in plan) whose middle joint is typed 0.8 mm high:
    // laid level at the height its ends share, 1.2.
    {"beam along X on a pin and rollers with its middle joint high",
     {{0, 0, 1.2}, {5, 0, 1.2008}, {10, 0, 1.2}}, {2, 3, 3}, {{1, 2}, {2, 3}}, false,
     {{0, 0, 1.2}, {5, 0, 1.2}, {10, 0, 1.2}}},
    // Its middle joint 1.6 mm high: 1.6 mm off the height its ends share, beyond the tolerance, but within
    // 0.8 mm of the level half way: laid there.
    {"beam along X on a pin and rollers with its middle joint 1.6 mm high",
     {{0, 0, 1.2}, {5, 0, 1.2016}, {10, 0, 1.2}}, {2, 3, 3}, {{1, 2}, {2, 3}}, false,
     {{0, 0, 1.2008}, {5, 0, 1.2008}, {10, 0, 1.2008}}},
    // Fixed at its ends it has no free motion: a camber of 0.2 mm is a lever, kept.
    {"beam fixed at its ends with a camber of 0.2 mm",
     {{0, 0, 0}, {5, 0, 0.0002}, {10, 0, 0}}, {1, 0, 1}, {{1, 2}, {2, 3}}, false,
     {{0, 0, 0}, {5, 0, 0.0002}, {10, 0, 0}}},
    // A camber of 3 mm over 10 m stands 2 mm off its best line: beyond the tolerance, meant, so kept.
    {"beam on a pin and a roller with a camber of 3 mm",
     {{0, 0, 0}, {5, 0, 0.003}, {10, 0, 0}}, {2, 0, 3}, {{1, 2}, {2, 3}}, false,
     {{0, 0, 0}, {5, 0, 0.003}, {10, 0, 0}}},
    // Members of 0.25 m: the tolerance is 1/500 of them, 0.5 mm; a joint 0.8 mm off the line its neighbours
    // share is within 0.4 mm of the line half way, Y = 0.0004: laid there. A joint 1.2 mm off is 0.6 mm from
    // any line: meant.
    {"short members with a joint 0.8 mm off",
     {{0, 0, 0}, {0.25, 0.0008, 0}, {0.5, 0, 0}}, {2, 0, 3}, {{1, 2}, {2, 3}}, false,
     {{0, 0.0004, 0}, {0.25, 0.0004, 0}, {0.5, 0.0004, 0}}},
    {"short members with a joint 1.2 mm off",
     {{0, 0, 0}, {0.25, 0.0012, 0}, {0.5, 0, 0}}, {2, 0, 3}, {{1, 2}, {2, 3}}, false,
     {{0, 0, 0}, {0.25, 0.0012, 0}, {0.5, 0, 0}}},
    // Two joints lie on their line whatever they are.
    {"one member", {{0, 0, 0}, {4.35, 1.3001, 0.7}}, {2, 3}, {{1, 2}}, false, {{0, 0, 0}, {4.35, 1.3001, 0.7}}},
    // A beam 0.5 mm off its line carried by two columns on pins: the frame turns about the line of its
    // feet, and its joints lie within 0.25 mm of the plane Y = 0.00025: laid on it.
    {"beam on two columns",
     {{0, 0, 0}, {0, 0, 3}, {5, 0.0005, 3}, {10, 0, 3}, {10, 0, 0}}, {2, 0, 0, 0, 2},
     {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, false,
     {{0, 0.00025, 0}, {0, 0.00025, 3}, {5, 0.00025, 3}, {10, 0.00025, 3}, {10, 0.00025, 0}}},
    // The same beam on fixed feet has no free motion: kept.
    {"beam on two fixed columns",
     {{0, 0, 0}, {0, 0, 3}, {5, 0.0005, 3}, {10, 0, 3}, {10, 0, 0}}, {1, 0, 0, 0, 1},
     {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, false,
     {{0, 0, 0}, {0, 0, 3}, {5, 0.0005, 3}, {10, 0, 3}, {10, 0, 0}}},
    // A truss of bars in the vertical plane Y = 2 whose top joint is typed 0.6 mm off it, on a pin and a
    // roller (free to turn about the line of its supports): within 0.3 mm of the plane Y = 2.0003, laid on
    // it, heights kept.
    {"bar truss with a joint off its vertical plane",
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2.0006, 2}, {4.5, 2, 2}}, {2, 0, 3, 0, 0},
     {{1, 2}, {2, 3}, {4, 5}, {1, 4}, {4, 2}, {2, 5}, {5, 3}}, true,
     {{0, 2.0003, 0}, {3, 2.0003, 0}, {6, 2.0003, 0}, {1.5, 2.0003, 2}, {4.5, 2.0003, 2}}},
    // The same truss with every joint pinned has no free motion: kept.
    {"bar truss pinned at every joint with a joint off its vertical plane",
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2.0006, 2}, {4.5, 2, 2}}, {2, 2, 2, 2, 2},
     {{1, 2}, {2, 3}, {4, 5}, {1, 4}, {4, 2}, {2, 5}, {5, 3}}, true,
     {{0, 2, 0}, {3, 2, 0}, {6, 2, 0}, {1.5, 2.0006, 2}, {4.5, 2, 2}}},
    // Three pinned feet of a space frame typed 0.4 mm off one line, its two top joints well off it on either
    // side: the feet alone are laid on the line within 0.2 mm of all three (two of them sharing the line Y = 0
    // along X makes it no nearer than any other bearing), each top then turning about it.
    {"space frame on three pinned feet nearly on a line",
     {{0, 0, 0}, {4, 0.0004, 0}, {8, 0, 0}, {4, 3, 3}, {4, -3, 3}}, {2, 2, 2, 0, 0},
     {{1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}}, false,
     {{0, 0.0002, 0}, {4, 0.0002, 0}, {8, 0.0002, 0}, {4, 3, 3}, {4, -3, 3}}},
};

// The run's places of the joints for a model built from the case.
JointPlaces runPlaces(ProgramState& s)
{
    AnalysisState a;
    testing::RecordingReport report;
    BuildAnalysisElements(s, a, report);
    PlaceJointsAndFindFreeMotions(s, a);
    return a.Places;
}

TEST(LaidParts, LaysOnlyPartsWithAFreeMotionMeantStraightOrFlatOnTheirBestLineOrPlane)
{
    const std::string folder = FreshFolder("laid_parts");
    for (const Case& c : cases) {
        EnglishModel model(folder + "/M");
        auto& [s, m] = model;
        for (std::size_t j = 0; j < c.joints.size(); ++j)
            m.Joint(float(c.joints[j][0]), float(c.joints[j][1]), float(c.joints[j][2]), c.supports[j]);
        for (const auto& [i, j] : c.elements)
            m.Member(i, j, testing::Ipe300, 0, c.pinned ? 1 : 0, c.pinned ? 1 : 0);
        const JointPlaces places = runPlaces(s);
        ASSERT_GE(places.size(), c.joints.size() + 1) << c.name;
        for (std::size_t j = 0; j < c.joints.size(); ++j)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(places[j + 1][k], c.expected[j][k], 1e-7) << c.name << ", joint " << j + 1 << ", coordinate " << k;
        // The model keeps every joint as typed, to the bit.
        for (std::size_t j = 0; j < c.joints.size(); ++j) {
            const JointRecord& joint = s.JointTable[j + 1];
            EXPECT_TRUE(joint.X == float(c.joints[j][0]) && joint.Y == float(c.joints[j][1]) &&
                        joint.Z == float(c.joints[j][2]))
                << c.name << ", joint " << j + 1;
        }
    }
}

TEST(LaidParts, LineAKilometreOutLiesOnItsLineInDouble)
{
    // A pin-roller line of five joints on a skew bearing near (-700, 700, 12), each coordinate rounded to
    // single precision (up to 3e-5 m): laid on its line, every joint stands on it to double precision.
    EnglishModel model(FreshFolder("laid_parts_far") + "/M");
    auto& [s, m] = model;
    const double b = 0.6435, start[3] = {-705.3, 702.4, 12.1};
    for (std::int32_t j = 1; j <= 5; ++j)
        m.Joint(float(start[0] + 4.35 * (j - 1) * std::cos(b)), float(start[1] + 4.35 * (j - 1) * std::sin(b)),
                float(start[2]), j == 1 ? 2 : 3);
    for (std::int32_t e = 1; e <= 4; ++e)
        m.Member(e, e + 1, testing::Ipe300);
    const JointPlaces places = runPlaces(s);
    const Vector3 along = Minus(places[5], places[1]);
    for (std::int32_t j = 2; j <= 4; ++j) {
        const Vector3 offset = Minus(places[static_cast<std::size_t>(j)], places[1]);
        EXPECT_LT(Norm(Cross(offset, along)) / Norm(along), 1e-11) << "joint " << j;
        EXPECT_EQ(places[static_cast<std::size_t>(j)][2], double(float(start[2]))) << "joint " << j;
    }
}

}  // namespace
}  // namespace kiv3d
