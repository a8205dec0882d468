// The one rule of what a plane-frame model may hold: each check refuses the values on the wrong side of
// its bound, naming the value, and takes the values on the right side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_new_model.h"

namespace kiv1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A value check and a value given it.
struct CheckCase {
    const char* name;
    PlaneValueCheck (*check)(double);
    double value;
    const char* refusal;  // the English words, nullptr when the value is taken
};

// Each case's value is taken, or refused with its words in English and some words in Turkish.
template <std::size_t N>
void ExpectEachCheckedAsListed(const CheckCase (&cases)[N])
{
    for (const CheckCase& c : cases) {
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

TEST(PlaneModelValidity, EachValueCheckRefusesBeyondItsBoundAndTakesUpToIt)
{
    const CheckCase cases[] = {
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
        {"LargestSingleLoad", CheckLoad, std::numeric_limits<float>::max(), "Load 3.4028235E+38"},
        // A load just above the limit is quoted with the digits that tell it from the limit.
        {"LoadJustBeyondTheLimit", CheckLoad, static_cast<float>(1.0000001e10), "Load 1.0000001E+10: its magnitude"},
        // Coordinates within 100 km of the origin, either side, in metres as typed.
        {"CoordinateAtTheLimit", CheckCoordinate, 1e5, nullptr},
        {"NegativeCoordinateAtTheLimit", CheckCoordinate, -1e5, nullptr},
        {"CoordinateWithDecimals", CheckCoordinate, static_cast<float>(12.35), nullptr},
        {"NegativeCoordinate", CheckCoordinate, static_cast<float>(-7.25), nullptr},
        {"CoordinateBeyondTheLimit", CheckCoordinate, 100000.01, "Coordinate 100000.01: its magnitude must not exceed 100000 m"},
        {"NegativeCoordinateBeyondTheLimit", CheckCoordinate, -2e5, "Coordinate -200000"},
        {"HugeCoordinate", CheckCoordinate, 3.4e38, "Coordinate 3.4E+38"},
        {"CoordinateNaN", CheckCoordinate, kNaN, "Coordinate NaN"},
        // E at most the limit both programs hold it to: steel in t/m² (2.1e7) and kN/m² (2.06e8), concrete, a
        // member meant rigid at 480 times steel; steel typed in N/m² (2.1e11) is refused in Kiv3D's words.
        {"SteelInTonnesPerSquareMetre", CheckElasticModulus, 2.1e7, nullptr},
        {"SteelInKilonewtonsPerSquareMetre", CheckElasticModulus, 2.06e8, nullptr},
        {"Concrete", CheckElasticModulus, 3.2e6, nullptr},
        {"ModulusAtTheLimit", CheckElasticModulus, 1e10, nullptr},
        {"SteelInNewtonsPerSquareMetre", CheckElasticModulus, 2.1e11, "Modulus of elasticity 210000000000: must not exceed 1E+10"},
        {"ModulusJustBeyondTheLimit", CheckElasticModulus, 1.0001e10, "Modulus of elasticity 10001000000: must not exceed 1E+10"},
        // E, Ko and the factors are stored in double precision but must stay inside the single range that
        // every other number of the model keeps to.
        {"ModulusBeyondSingle", CheckElasticModulus, 1e39, "Modulus of elasticity 1E+39: must not exceed 1E+10"},
        {"ModulusOverflowed", CheckElasticModulus, std::numeric_limits<double>::max(), "Modulus of elasticity 1.79769313486232E+308"},
        {"SubgradeBeyondSingle", CheckSubgradeModulus, 1e300, "Modulus of subgrade reaction Ko 1E+300: must not be negative nor above 3.4028235E+38"},
        {"FactorBeyondSingle", CheckCombinationFactor, -1e39, "Combination factor -1E+39: must be a number whose magnitude is at most 3.4028235E+38"},
        {"PositionZero", CheckLoadPosition, 0, nullptr},
        // A place before the member's start, as one past its end, is judged against each member the load type
        // loads (the analysis: within the typing of the start it is the start), as Kiv3D judges it.
        {"PositionNegative", CheckLoadPosition, -1, nullptr},
        {"PositionNaN", CheckLoadPosition, kNaN, "Point load position NaN: must be a number"},
    };
    ExpectEachCheckedAsListed(cases);
}

// The values of a library profile (mm, %, kg/m) as its page stores them into "KIV1.PRO".
TEST(PlaneModelValidity, ProfileValuesAreSizesAndWeightsAProfileCanHave)
{
    const CheckCase cases[] = {
        {"ThicknessWithDecimals", CheckProfileThickness, static_cast<float>(7.1), nullptr},
        {"ThicknessZero", CheckProfileThickness, 0, nullptr},
        {"ThicknessAtTheLargestSize", CheckProfileThickness, 32767, nullptr},
        {"ThicknessNegative", CheckProfileThickness, -1, "Plate thickness -1: must lie between 0 and 32767 mm"},
        {"ThicknessHuge", CheckProfileThickness, 3.4e38, "Plate thickness 3.4E+38"},
        {"SlopeOfAChannel", CheckProfileSlope, 8, nullptr},
        {"SlopeAtTheLimit", CheckProfileSlope, 100, nullptr},
        {"SlopeNegative", CheckProfileSlope, -8, "Flange slope -8: must lie between 0 and 100 %"},
        {"SlopeSteep", CheckProfileSlope, 100.5, "Flange slope 100.5"},
        {"WeightWithDecimals", CheckProfileWeight, static_cast<float>(42.2), nullptr},
        {"WeightAtTheMembersLimit", CheckProfileWeight, 32767, nullptr},
        {"WeightNegative", CheckProfileWeight, -0.5, "Weight -.5: must lie between 0 and 32767 kg/m"},
        {"WeightHuge", CheckProfileWeight, 1e10, "Weight 1E+10"},
    };
    ExpectEachCheckedAsListed(cases);
    for (const int size : {0, 300, 32767}) EXPECT_FALSE(CheckProfileSize(size)) << size;
    ASSERT_TRUE(CheckProfileSize(-300));
    EXPECT_NE(CheckProfileSize(-300)->English.find("Size -300: must not be negative"), std::string::npos);
}

// A refusal quotes the value as the user typed it, where it was typed.
TEST(PlaneModelValidity, ARefusalQuotesTheValueAsTyped)
{
    const PlaneValueCheck why = QuotingTyped(CheckLoad(static_cast<float>(1.0000001e10)), "  1.0000001e10 ");
    ASSERT_TRUE(why);
    EXPECT_EQ(why->English, "Load 1.0000001e10: its magnitude must not exceed 10000000000");
    EXPECT_EQ(why->Turkish, "Yuk 1.0000001e10: buyuklugu en fazla 10000000000 olabilir");
    EXPECT_FALSE(QuotingTyped(CheckLoad(5), "5"));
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
        {"Factor", [](PlaneProgramState& t) { t.CombinationFactors[3][2] = kNaN; }, "combination 3, load case 2: Combination factor NaN"},
        {"Support", [](PlaneProgramState& t) { t.PlaneJointTable[2].Support = 7; }, "joint 2: Support code 7"},
        {"JointLoad", [](PlaneProgramState& t) { t.PlaneJointLoadTable[1].Py[4] = 2e10f; }, "joint 1: Load 2E+10"},
        {"LoadTypeQ", [](PlaneProgramState& t) { t.PlaneLoadTypeTable[1].Q = -2e10f; }, "load type 1: Load -2E+10"},
        {"LoadTypePosition", [](PlaneProgramState& t) { t.PlaneLoadTypeTable[1].A[5] = kNaN; }, "load type 1: Point load position NaN"},
        {"ModulusInNewtons", [](PlaneProgramState& t) { t.ElasticModulus = 2.1e11; }, "Modulus of elasticity 210000000000: must not exceed 1E+10"},
        {"EndCode", [](PlaneProgramState& t) { t.PlaneMemberTable[1].HingeJ = 4; }, "member 1 (C1): End code 4"},
        {"CoordinateX", [](PlaneProgramState& t) { t.PlaneJointTable[2].X = 3.4e38f; }, "joint 2: X: Coordinate 3.4E+38"},
        {"CoordinateY", [](PlaneProgramState& t) { t.PlaneJointTable[1].Y = -1.5e5f; }, "joint 1: Y: Coordinate -150000"},
        {"HugeModulus", [](PlaneProgramState& t) { t.ElasticModulus = 1e300; }, "Modulus of elasticity 1E+300"},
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
    beyond.PlaneJointTable[3].X = 1e30f;
    beyond.PlaneMemberTable[2].Area = -1;
    beyond.PlaneLoadTypeTable[2].A[1] = -1;
    EXPECT_FALSE(CheckPlaneModel(beyond));
}

}  // namespace
}  // namespace kiv1
