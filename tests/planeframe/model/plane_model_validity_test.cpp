// The one rule of what a plane-frame model may hold: each check refuses the values on the wrong side of
// its bound, naming the value, and takes the values on the right side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_new_model.h"

namespace kiv1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlaneModelValidity, EachValueCheckRefusesBeyondItsBoundAndTakesUpToIt)
{
    const struct {
        const char* name;
        PlaneValueCheck (*check)(double);
        double value;
        const char* refusal;  // the English words, nullptr when the value is taken
    } cases[] = {
        {"ModulusAboveZero", CheckElasticModulus, 1e-3, nullptr},
        {"ModulusZero", CheckElasticModulus, 0, "Modulus of elasticity 0: must be above 0"},
        {"ModulusNegative", CheckElasticModulus, -5, "Modulus of elasticity -5: must be above 0"},
        {"ModulusNaN", CheckElasticModulus, kNaN, "Modulus of elasticity NaN"},
        {"SubgradeZero", CheckSubgradeModulus, 0, nullptr},
        {"SubgradeNegative", CheckSubgradeModulus, -1000, "Modulus of subgrade reaction Ko -1000: must not be negative"},
        {"FactorNegative", CheckCombinationFactor, -1.5, nullptr},
        {"FactorInfinite", CheckCombinationFactor, kInf, "Combination factor Inf: must be a number"},
        {"AreaZero", CheckArea, 0, nullptr},
        {"AreaNegative", CheckArea, -10, "Area -10: must not be negative"},
        {"IxZero", CheckMomentOfInertia, 0, nullptr},
        {"IxNegative", CheckMomentOfInertia, -5, "Moment of inertia Ix -5: must not be negative"},
        {"WidthZero", CheckFoundationWidth, 0, nullptr},
        {"WidthNegative", CheckFoundationWidth, -1, "Foundation width -1: must not be negative"},
        {"WidthTiny", CheckFoundationWidth, -0.25, "Foundation width -.25"},
        {"LoadAtTheLimit", CheckLoad, -1e10, nullptr},
        {"LoadBeyondTheLimit", CheckLoad, 2e10, "Load 2E+10: its magnitude must not exceed 10000000000"},
        {"LargestSingleLoad", CheckLoad, std::numeric_limits<float>::max(), "Load 3.402823E+38"},
        {"PositionZero", CheckLoadPosition, 0, nullptr},
        {"PositionNegative", CheckLoadPosition, -1, "Point load position -1: must not be negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneValueCheck why = c.check(c.value);
        if (!c.refusal) {
            EXPECT_FALSE(why) << why->English;
            continue;
        }
        ASSERT_TRUE(why);
        EXPECT_NE(why->English.find(c.refusal), std::string::npos) << why->English;
        EXPECT_FALSE(why->Turkish.empty());
    }
}

TEST(PlaneModelValidity, CodesOutsideZeroToThreeAreRefused)
{
    for (int code = -2; code <= 5; ++code) {
        const bool known = code >= 0 && code <= 3;
        EXPECT_EQ(!CheckSupportCode(code), known) << code;
        EXPECT_EQ(!CheckEndCode(code), known) << code;
    }
    EXPECT_NE(CheckSupportCode(7)->English.find("Support code 7: must be 0 (none), 1 (fixed), 2 (pinned) or 3 (roller)"),
              std::string::npos);
    EXPECT_NE(CheckEndCode(9)->English.find("End code 9"), std::string::npos);
}

TEST(PlaneModelValidity, TheModelCheckNamesWhereTheFirstFaultLies)
{
    PlaneProgramState s;
    PlaneNewModel(s);
    s.JointCount = 2;
    s.MemberCount = 1;
    s.PlaneLoadTypeCount = 1;
    PlaneMemberRecord& m = s.PlaneMemberTable[1];
    m.Name = FitName("C1");
    m.JointI = 1;
    m.JointJ = 2;
    m.Area = 10;
    m.Ix = 100;
    EXPECT_FALSE(CheckPlaneModel(s));

    const struct {
        const char* name;
        void (*spoil)(PlaneProgramState&);
        const char* where;
    } cases[] = {
        {"Modulus", [](PlaneProgramState& t) { t.ElasticModulus = 0; }, "Modulus of elasticity 0"},
        {"Factor", [](PlaneProgramState& t) { t.CombinationFactors[3][2] = kNaN; }, "combination 3: Combination factor NaN"},
        {"Support", [](PlaneProgramState& t) { t.PlaneJointTable[2].Support = 7; }, "joint 2: Support code 7"},
        {"JointLoad", [](PlaneProgramState& t) { t.PlaneJointLoadTable[1].Py[4] = 2e10f; }, "joint 1: Load 2E+10"},
        {"LoadTypeQ", [](PlaneProgramState& t) { t.PlaneLoadTypeTable[1].Q = -2e10f; }, "load type 1: Load -2E+10"},
        {"LoadTypePosition", [](PlaneProgramState& t) { t.PlaneLoadTypeTable[1].A[5] = -1; }, "load type 1: Point load position -1"},
        {"EndCode", [](PlaneProgramState& t) { t.PlaneMemberTable[1].HingeJ = 4; }, "member 1 (C1): End code 4"},
        {"Width", [](PlaneProgramState& t) { t.PlaneMemberTable[1].WinklerWidth = -1; }, "member 1 (C1): Foundation width -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneProgramState spoilt = s;
        c.spoil(spoilt);
        const PlaneValueCheck why = CheckPlaneModel(spoilt);
        ASSERT_TRUE(why);
        EXPECT_NE(why->English.find(c.where), std::string::npos) << why->English;
    }
    // Rows beyond the counts are no part of the model.
    PlaneProgramState beyond = s;
    beyond.PlaneJointTable[3].Support = 7;
    beyond.PlaneMemberTable[2].Area = -1;
    beyond.PlaneLoadTypeTable[2].A[1] = -1;
    EXPECT_FALSE(CheckPlaneModel(beyond));
}

}  // namespace
}  // namespace kiv1
