// A column fixed at its foot, 3 m high, with a horizontal arm of 1 m whose area and moments of inertia are
// 1e8 to 1e20 (cm², cm⁴), 1 t down at the arm's tip. The structure is held: by statics the foot carries 1 t up,
// a moment of 1 tm and no shear. A stiffness spread beyond what double precision solves may lose a pivot or
// leave a residual, but that is never a free joint or a mechanism: the run either gives the statics (to 1e-4
// of 1 t and 1 tm, in every printed end force too) or is refused naming the two members whose stiffnesses
// differ too much to be solved together.

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

class StiffArm : public ::testing::TestWithParam<double> {};

TEST_P(StiffArm, GivesTheStaticsOrIsRefusedNamingTheSpreadNeverAFreeJoint)
{
    EnglishModel model(FreshFolder("stiff_arm") + "/M");
    auto& [s, m] = model;
    const std::vector<std::int32_t> joints = testing::BuildInSpace(m, test_support::ColumnWithStiffArm(GetParam()), Placement{});
    AnalysisRun run(s);
    if (!run.Run()) {
        for (const std::string& line : run.report.lines) {
            EXPECT_EQ(line.find("joint free"), std::string::npos) << line;
            EXPECT_EQ(line.find("mechanism"), std::string::npos) << line;
        }
        bool column = false, arm = false;
        for (const std::string& line : run.report.lines) {
            column = column || line.find("COL1") != std::string::npos;
            arm = arm || line.find("ARM2") != std::string::npos;
        }
        EXPECT_TRUE(column && arm) << "the refusal names neither member whose stiffnesses differ: " << run.report.lines.front();
        return;
    }
    // The foot's reactions: 1 t up, a moment of 1 tm about Y (against the load's, (1, 0, 3) × (0, 0, −1)).
    const testing::Resultant foot = testing::SupportReactions(run, 1);
    EXPECT_NEAR(foot.Force[0], 0, 1e-4) << "shear at the foot (t)";
    EXPECT_NEAR(foot.Force[1], 0, 1e-4) << "shear at the foot (t)";
    EXPECT_NEAR(foot.Force[2], 1, 1e-4);
    EXPECT_NEAR(foot.Moment[0], 0, 1e-4);
    EXPECT_NEAR(foot.Moment[1], -1, 1e-4) << "base moment (tm)";
    EXPECT_NEAR(foot.Moment[2], 0, 1e-4);
    // The printed end forces: the column carries 1 t and 1 tm over its height and no shear; the arm 1 t of
    // shear, 1 tm at the column and none at its tip.
    const MemberForceRecord column = run.Forces(run.ElementOf(1, joints[0]), 1), arm = run.Forces(run.ElementOf(2, joints[1]), 1);
    EXPECT_NEAR(std::fabs(column[Ni]), 1, 1e-4);
    for (const MemberForceField shear : {Txi, Txj, Tyi, Tyj})
        EXPECT_NEAR(column[shear], 0, 1e-4) << "column shear " << shear;
    EXPECT_NEAR(std::hypot(column[Mxi], column[Myi]), 1, 1e-4);
    EXPECT_NEAR(std::hypot(column[Mxj], column[Myj]), 1, 1e-4);
    EXPECT_NEAR(arm[Ni], 0, 1e-4);
    EXPECT_NEAR(std::hypot(arm[Txi], arm[Tyi]), 1, 1e-4);
    EXPECT_NEAR(std::hypot(arm[Mxi], arm[Myi]), 1, 1e-4);
    EXPECT_NEAR(std::hypot(arm[Mxj], arm[Myj]), 0, 1e-4);
}

std::string nameOf(const ::testing::TestParamInfo<double>& info)
{
    return "Arm1e" + std::to_string(int(std::lround(std::log10(info.param))));
}

INSTANTIATE_TEST_SUITE_P(Spreads, StiffArm, ::testing::Values(1e8, 1e10, 1e12, 1e16, 1e20), nameOf);

}  // namespace
}  // namespace kiv3d
