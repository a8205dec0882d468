// A point load typed a little beyond an end of its member, by one rule in both programs: within the millimetre
// the place is typed to (and the single precision of the member's ends, which 19 km out adds some 2.3 mm) it
// stands at that end, and a 2 m cantilever bends at its tip by PL³/3EI; further out it stands nowhere on the
// member and both programs refuse the run naming the load. Horizontal, sloping (3:4) and vertical
// cantilevers alike. (Before a member's start the models differ: Kiv1 takes no negative place at all, Kiv3D
// one within the same reach, fixed_end_forces_test.) Units: m, t; sections in cm², cm⁴.

#include "platform/mechanics/member_load_place.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double L = 2, P = 0.5;

struct Slope {
    const char* name;
    double cos, sin;  // of the member from its fixed end to its tip, in the frame's plane
};
const Slope kSlopes[] = {{"Horizontal", 1, 0}, {"Sloping", 0.8, 0.6}, {"Vertical", 0, 1}};

struct Place {
    const char* name;
    double at;       // m from the fixed end along the member
    double originX;  // m: where the fixed end stands
    bool runs;       // else both programs refuse the load; where they run it stands at the tip
};
const Place kPlaces[] = {
    {"AtTheTip", L, 0, true},
    {"FiftyMicronsPastTheTip", L + 0.05e-3, 0, true},
    {"HalfAMillimetrePastTheTip", L + 0.5e-3, 0, true},
    {"NineTenthsOfAMillimetrePastTheTip", L + 0.9e-3, 0, true},
    {"OneAndAHalfMillimetresPastTheTip", L + 1.5e-3, 0, false},
    {"TwoMillimetresPastTheTip", L + 2e-3, 0, false},
    {"FiveMillimetresPastTheTip", L + 5e-3, 0, false},
    // 19 km out each end stands to 19000 · 2⁻²⁴ = 1.1 mm: the member's length is known to 2.3 mm less.
    {"TwoMillimetresPastTheTip19kmOut", L + 2e-3, 19000, true},
    {"FiveMillimetresPastTheTip19kmOut", L + 5e-3, 19000, false},
};

struct Case {
    Slope slope;
    Place place;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Slope& slope : kSlopes)
        for (const Place& place : kPlaces)
            cases.push_back({slope, place});
    return cases;
}

class LoadPastAMemberEnd : public ::testing::TestWithParam<Case> {};

TEST_P(LoadPastAMemberEnd, StandsAtTheEndOrIsRefusedAlikeInBothPrograms)
{
    const Case& c = GetParam();
    const double tipX = c.place.originX + L * c.slope.cos, tipY = L * c.slope.sin;
    SCOPED_TRACE(::testing::Message() << "load at " << c.place.at << " m");
    // The member's length as both programs store its ends (19 km out, to a millimetre or so).
    const double stored = std::hypot(double(float(tipX)) - float(c.place.originX), double(float(tipY)));
    const double cube = stored * stored * stored;

    // Kiv1: a load type of kind 0 (across the member), its point load P at the place.
    kiv1::testing_support::PlaneFrameBuilder b;
    const int fixed = b.joint(c.place.originX, 0, 1), tip = b.joint(tipX, tipY);
    const int member = b.member(fixed, tip);
    b.memberLoad(member, 1, b.loadType(0, 0, {{P, c.place.at}}));
    const kiv1::PlaneOutcome outcome = b.run();
    ASSERT_EQ(outcome.ok, c.place.runs) << "Kiv1: " << outcome.message;
    if (!c.place.runs) {
        EXPECT_NE(outcome.message.find("point load 1 at "), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("lies beyond the member"), std::string::npos) << outcome.message;
    } else {
        const double tip1 = std::hypot(b.displacement(tip).x, b.displacement(tip).y);
        const double hand1 = P * cube / (3 * b.EI());
        EXPECT_NEAR(tip1, hand1, 1e-6 * P * cube / (3 * b.EI())) << "Kiv1";
    }

    // Kiv3D: the same cantilever in the X-Z plane, a local load across it (direction Y) of P at the place.
    kiv3d::testing::EnglishModel model(kiv3d::testing::FreshFolder("load_past_end") + "/M");
    auto& [s, m] = model;
    const auto fixed3 = m.Joint(float(c.place.originX), 0, 0, 1), tip3 = m.Joint(float(tipX), 0, float(tipY));
    const auto member3 = m.Member(fixed3, tip3, kiv3d::testing::Section{100, 10000, 10000, 10000});
    m.MemberLoad(member3, 1, 2, 1, float(P), 0, float(c.place.at), 0);
    kiv3d::testing::AnalysisRun run(s);
    const bool ran = run.Run();
    ASSERT_EQ(ran, c.place.runs) << "Kiv3D: " << run.report.lines.front();
    if (!ran) {
        EXPECT_TRUE(run.HasLine("load outside the member")) << run.report.lines.front();
        EXPECT_TRUE(run.HasLine(", load case 1")) << run.report.lines.front();
    } else {
        const kiv3d::JointDisplacementRecord d = run.Displacement(tip3, 1);
        const double EI = 2.1e7 * 1e4 * 1e-8;
        const double hand3 = P * cube / (3 * EI);
        EXPECT_NEAR(std::hypot(d[1], d[2], d[3]), hand3, 1e-5 * P * cube / (3 * EI)) << "Kiv3D";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadPastAMemberEnd, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.slope.name) + info.param.place.name;
                         });

TEST(LoadPlaceTolerance, IsTheTypedMillimetreAndTheSinglePrecisionOfBothEnds)
{
    // By hand: 1 mm at the origin; 19 km out 1 mm + 2 · 19000 · 2⁻²⁴ = 3.265 mm.
    EXPECT_DOUBLE_EQ(platform::mechanics::LoadPlaceTolerance(0), 1e-3);
    EXPECT_NEAR(platform::mechanics::LoadPlaceTolerance(19000), 1e-3 + 2 * 19000 / 16777216.0, 1e-12);
    // A place within it beyond an end is that end; a member within it of vertical has no plan length.
    using platform::mechanics::PlaceBeyondMember;
    EXPECT_FALSE(PlaceBeyondMember(2.0009, 2, 1e-3));
    EXPECT_TRUE(PlaceBeyondMember(2.0011, 2, 1e-3));
    EXPECT_FALSE(PlaceBeyondMember(-0.0009, 2, 1e-3));
    EXPECT_TRUE(PlaceBeyondMember(-0.0011, 2, 1e-3));
    EXPECT_TRUE(PlaceBeyondMember(std::nan(""), 2, 1e-3));
    EXPECT_DOUBLE_EQ(platform::mechanics::PlaceOnMember(2.0009, 2), 2);
    EXPECT_DOUBLE_EQ(platform::mechanics::PlaceOnMember(-0.0009, 2), 0);
    EXPECT_TRUE(platform::mechanics::WithoutPlanLength(0.0009, 1e-3));
    EXPECT_FALSE(platform::mechanics::WithoutPlanLength(0.0011, 1e-3));
}

}  // namespace
