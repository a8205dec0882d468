// A column fixed at its foot, 3 m high, with a horizontal arm of 1 m whose area and moment of inertia are 1e8
// to 1e20 (cm², cm⁴), 1 t down at the arm's tip, as in Kiv3D. The structure is held: by statics the column
// carries 1 t and 1 tm and no shear. A pivot or residual lost to the stiffness spread is never a mechanism:
// the run either gives the statics (to 1e-4 of 1 t and 1 tm in every end force) or is refused naming the two
// members whose stiffnesses differ too much to be solved together. Values of 3.4e38 read from a model file
// (an area, a moment of inertia, a subgrade modulus) are no mechanism either. Displacements however small
// are kept as solved.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/planeframe/analysis/plane_structure_in_plane.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// A refusal that says nothing of a mechanism or of a joint moving freely, in either language.
void ExpectNoMechanism(const std::string& message)
{
    for (const char* said : {"mechanism", "move freely", "mekanizma", "serbestce"})
        EXPECT_EQ(message.find(said), std::string::npos) << message;
}

// The column (element 1) and the arm (element 2) carry the statics of the load.
void ExpectArmStatics(const PlaneFrameBuilder& b)
{
    const PlaneAnalysisElementRecord &column = b.element(1), &arm = b.element(2);
    EXPECT_NEAR(column.NormalI[1], -1, 1e-4) << "column";
    EXPECT_NEAR(column.ShearI[1], 0, 1e-4) << "shear at the foot (t)";
    EXPECT_NEAR(column.ShearJ[1], 0, 1e-4) << "column";
    EXPECT_NEAR(std::fabs(column.MomentI[1]), 1, 1e-4) << "base moment (tm)";
    EXPECT_NEAR(std::fabs(column.MomentJ[1]), 1, 1e-4) << "column";
    EXPECT_NEAR(arm.NormalI[1], 0, 1e-4) << "arm";
    EXPECT_NEAR(std::fabs(arm.ShearI[1]), 1, 1e-4) << "arm";
    EXPECT_NEAR(std::fabs(arm.MomentI[1]), 1, 1e-4) << "arm";
    EXPECT_NEAR(arm.MomentJ[1], 0, 1e-4) << "arm";
}

// A foundation beam typed rigid on its bed (Ko = 1000 t/m³, 1 m wide), without supports: two or three
// members of 0.75 m of one section (100 cm², Ix from 1e5 to 1e20 cm⁴), their outer ends rigid or free (end
// code 3), 10 t down at the middle (as two loads of 5 t on the three members). As a rigid block it settles
// P/(kL) everywhere: 10 / (1000 · 1.5) = 6.667 mm on two members, 10 / (1000 · 2.25) = 4.444 mm on three; the
// ordinary section bends a little (Hetényi: λL = 0.14 at Ix = 1e5, its middle 0.75 % below the block's). Far
// beyond its bed the solution loses the bed to the rounding of the beam's terms: the run gives the block's
// settlement to 1e-4, or is refused naming a member as too stiff for the bed it rests on, never two members of
// one section, never an internal error nor a joint out of balance without a cause.
TEST(RigidFoundationBeam, SettlesAsARigidBlockOrIsRefusedAsTooStiffForItsBed)
{
    const double P = 10, Ko = 1000;
    for (const int members : {2, 3})
        for (const int end : {0, 3})
            for (const double ix : {1e8, 1e10, 1e12, 1e13, 1e14, 1e16, 1e20}) {
                SCOPED_TRACE(::testing::Message() << members << " members, end code " << end << ", Ix = " << ix);
                PlaneFrameBuilder b;
                b.s.SubgradeModulus = Ko;
                std::vector<int> joints;
                for (int k = 0; k <= members; ++k) joints.push_back(b.joint(0.75 * k, 0));
                for (int k = 0; k < members; ++k)
                    b.member(joints[k], joints[k + 1], k == 0 ? end : 0, k == members - 1 ? end : 0, 100, ix, 1);
                if (members == 2) {
                    b.jointLoad(joints[1], 1, 0, 0, P);
                } else {
                    b.jointLoad(joints[1], 1, 0, 0, P / 2);
                    b.jointLoad(joints[2], 1, 0, 0, P / 2);
                }
                const PlaneOutcome outcome = b.run();
                const double settlement = P / (Ko * 0.75 * members);
                if (outcome.ok) {
                    for (int k = 1; k < members; ++k)
                        EXPECT_NEAR(b.displacement(joints[k]).y, settlement, 1e-4 * settlement) << "joint " << joints[k];
                    continue;
                }
                ExpectNoMechanism(outcome.message);
                EXPECT_EQ(outcome.message.find("Internal error"), std::string::npos) << outcome.message;
                EXPECT_EQ(outcome.message.find("cannot be trusted"), std::string::npos) << outcome.message;
                EXPECT_EQ(outcome.message.find("differ"), std::string::npos) << outcome.message;
                EXPECT_NE(outcome.message.find("times as stiff as the bed it rests on"), std::string::npos) << outcome.message;
                EXPECT_GE(ix, 1e14) << "refused: " << outcome.message;
            }
}

class StiffArm : public ::testing::TestWithParam<double> {};

TEST_P(StiffArm, GivesTheStaticsOrIsRefusedNamingTheSpreadNeverAMechanism)
{
    PlaneFrameBuilder b;
    testing_support::BuildInPlane(b, test_support::ColumnWithStiffArm(GetParam()), 0, 0);
    const PlaneOutcome outcome = b.run();
    if (!outcome.ok) {
        ExpectNoMechanism(outcome.message);
        EXPECT_NE(outcome.message.find("COL1"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("ARM2"), std::string::npos) << outcome.message;
        return;
    }
    ExpectArmStatics(b);
}

std::string nameOf(const ::testing::TestParamInfo<double>& info)
{
    return "Arm1e" + std::to_string(int(std::lround(std::log10(info.param))));
}

INSTANTIATE_TEST_SUITE_P(Spreads, StiffArm, ::testing::Values(1e8, 1e10, 1e12, 1e16, 1e20), nameOf);

TEST(TinyDisplacement, IsKeptAsSolvedNotClearedToZero)
{
    // A cantilever 1 m long, fixed at its foot, with 1e-18 t down at its tip: PL³/(3EI) = 1e-18 / 630 m.
    PlaneFrameBuilder b;
    const int foot = b.joint(0, 0, 1), tip = b.joint(1, 0);
    b.member(foot, tip);
    b.jointLoad(tip, 1, 0, 0, 1e-18);
    b.runOk();
    const double P = double(1e-18f), deflection = P / (3 * b.EI());
    EXPECT_NEAR(b.displacement(tip).y, deflection, 1e-6 * deflection);
    EXPECT_NEAR(std::fabs(b.displacement(tip).rotation), P / (2 * b.EI()), 1e-6 * P / (2 * b.EI()));
}

// The stiff arm with one value of 3.4e38, or a foundation beam on a bed of 3.4e38, saved and read back: the
// reader refuses the value, or the run refuses it, or the run gives the statics; never a mechanism.
struct HugeValue {
    const char* name;
    std::function<void(PlaneFrameBuilder&)> build;
    bool arm;  // the stiff arm, whose statics a run must give
};

const HugeValue HugeValues[] = {
    {"Area", [](PlaneFrameBuilder& b) {
         testing_support::BuildInPlane(b, test_support::ColumnWithStiffArm(1e4), 0, 0);
         b.s.PlaneMemberTable[2].Area = 3.4e38f;
     }, true},
    {"MomentOfInertia", [](PlaneFrameBuilder& b) {
         testing_support::BuildInPlane(b, test_support::ColumnWithStiffArm(1e4), 0, 0);
         b.s.PlaneMemberTable[2].Ix = 3.4e38f;
     }, true},
    {"SubgradeModulus", [](PlaneFrameBuilder& b) {
         // A level foundation beam of two 5 m members on a pin and a roller, 10 t down at its middle.
         const int a = b.joint(0, 0, 2), c = b.joint(5, 0), e = b.joint(10, 0, 3);
         b.member(a, c, 0, 0, 100, 1e5, 1);
         b.member(c, e, 0, 0, 100, 1e5, 1);
         b.s.SubgradeModulus = 3.4e38f;
         b.jointLoad(c, 1, 0, 0, 10);
     }, false},
};

class HugeValueFromAFile : public ::testing::TestWithParam<int> {};

TEST_P(HugeValueFromAFile, IsNoMechanism)
{
    const HugeValue& huge = HugeValues[GetParam()];
    PlaneFrameBuilder typed;
    huge.build(typed);
    const std::filesystem::path file = test_support::ScratchFolderOfThisTest("stiffness_spread") / "HUGE.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(typed.s, file).ok);
    PlaneFrameBuilder b;
    const PlaneOutcome read = PlaneReadModelFile(b.s, file);
    if (!read.ok) {
        ExpectNoMechanism(read.message);
        return;
    }
    const PlaneOutcome outcome = b.run();
    if (!outcome.ok) {
        ExpectNoMechanism(outcome.message);
        return;
    }
    if (huge.arm)
        ExpectArmStatics(b);
}

std::string hugeName(const ::testing::TestParamInfo<int>& info) { return HugeValues[info.param].name; }

INSTANTIATE_TEST_SUITE_P(Values, HugeValueFromAFile, ::testing::Range(0, 3), hugeName);

}  // namespace
}  // namespace kiv1
