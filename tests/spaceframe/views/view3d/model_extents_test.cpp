#include "spaceframe/views/view3d/model_extents.h"

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view3d/scene_state.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kiv3d {
namespace {

struct P {
    float X, Y, Z;
};

struct ExtentsCase {
    const char* name;
    std::vector<P> joints;
    std::array<double, 6> ends;   // least X, greatest X, least Y, greatest Y, least Z, greatest Z
    std::array<float, 3> shift;   // scene x, y, z
};

class ModelExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(ModelExtentsTest, BoxAndShift)
{
    const ExtentsCase& c = GetParam();
    ProgramState s;
    View3DState view;
    for (const P& p : c.joints) {
        ++s.JointCount;
        s.JointTable[s.JointCount].X = p.X;
        s.JointTable[s.JointCount].Y = p.Y;
        s.JointTable[s.JointCount].Z = p.Z;
    }
    ComputeModelExtents(s, view);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(s.LineEnds[k], c.ends[k]) << c.name << " end " << k;
    EXPECT_FLOAT_EQ(view.SceneShiftX, c.shift[0]) << c.name;
    EXPECT_FLOAT_EQ(view.SceneShiftY, c.shift[1]) << c.name;
    EXPECT_FLOAT_EQ(view.SceneShiftZ, c.shift[2]) << c.name;
}

// Shifts: x = −(maxX + minX)/2, y = −maxZ/2, z = −(maxY + minY)/2.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelExtentsTest,
    ::testing::Values(
        ExtentsCase{"no joints", {}, {0, 20, 0, 20, 0, 20}, {-10, -10, -10}},
        ExtentsCase{"one joint", {{5, 3, 0}}, {5, 5, 3, 3, 0, 0}, {-5, 0, -3}},
        ExtentsCase{"building 0..12", {{0, 0, 0}, {10, 6, 12}}, {0, 10, 0, 6, 0, 12}, {-5, -6, -3}},
        // The lower bound of the height does not enter the shift.
        ExtentsCase{"raised building 2..14", {{0, 0, 2}, {10, 6, 14}}, {0, 10, 0, 6, 2, 14}, {-5, -7, -3}},
        // Wholly beyond −1000 m and beyond +1000 m: the box is the model's own.
        ExtentsCase{"far west", {{-1500, 0, 0}, {-1200, 10, 5}}, {-1500, -1200, 0, 10, 0, 5}, {1350, -2.5, -5}},
        ExtentsCase{"far east", {{1200, 2000, 0}, {1500, 2010, 5}}, {1200, 1500, 2000, 2010, 0, 5},
                    {-1350, -2.5, -2005}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SceneColours, GridAndBackground)
{
    View3DState view;
    view.GridColour = {};
    view.BackgroundColour = {};
    InitSceneColours(view);
    EXPECT_FLOAT_EQ(view.GridColour.R, 0.1f);
    EXPECT_FLOAT_EQ(view.GridColour.G, 0.05f);
    EXPECT_FLOAT_EQ(view.GridColour.B, 0.1f);
    EXPECT_FLOAT_EQ(view.BackgroundColour.R, 0.3f);
    EXPECT_FLOAT_EQ(view.BackgroundColour.G, 0.6f);
    EXPECT_FLOAT_EQ(view.BackgroundColour.B, 0.7f);
}

}  // namespace
}  // namespace kiv3d
