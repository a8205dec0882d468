// A point load typed a little beyond an end of its member, by one rule in both programs: within the millimetre
// the place is typed to (and the single precision of the member's ends, which 19 km out adds some 2.3 mm) it
// stands at that end, and a 2 m cantilever bends at its tip as the hand gives; further out it stands nowhere on
// the member and both programs refuse the run naming the load. Horizontal, sloping (3:4) and vertical
// cantilevers alike; each drawn from its fixed end (the place past the tip is the member's length and more) or
// from its tip (the place is before the member's start, below 0); the load placed along the member across it,
// or placed in plan and acting downward (Kiv1's load over the horizontal projection, Kiv3D's load per metre of
// plan), which a vertical member has no plan place for: both programs refuse it. Units: m, t; cm², cm⁴.
//
// By hand, for a cantilever of length L at slope α (cos c, sin s): a load P across it moves the tip PL³/3EI; a
// vertical load P moves it P·c·L³/3EI across and P·s·L/EA along the member.

#include "platform/mechanics/member_load_place.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include "platform/textfile/number_format.h"

#include <cmath>
#include <optional>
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
    double past;     // m past the tip, in the load's measure (along the member or in plan)
    double originX;  // m: where the fixed end stands
    bool runs;       // else both programs refuse the load; where they run it stands at the tip
};
const Place kPlaces[] = {
    {"AtTheTip", 0, 0, true},
    {"FiftyMicronsPastTheTip", 0.05e-3, 0, true},
    {"HalfAMillimetrePastTheTip", 0.5e-3, 0, true},
    {"NineTenthsOfAMillimetrePastTheTip", 0.9e-3, 0, true},
    {"AMillimetreAndATenthPastTheTip", 1.1e-3, 0, false},
    {"OneAndAHalfMillimetresPastTheTip", 1.5e-3, 0, false},
    {"TwoMillimetresPastTheTip", 2e-3, 0, false},
    {"FiveMillimetresPastTheTip", 5e-3, 0, false},
    // 19 km out each end stands to 19000 · 2⁻²⁴ = 1.1 mm: the member's length is known to 2.3 mm less.
    {"TwoMillimetresPastTheTip19kmOut", 2e-3, 19000, true},
    {"FiveMillimetresPastTheTip19kmOut", 5e-3, 19000, false},
};

struct Drawing {
    const char* name;
    bool fromTip;  // the member's joint I at its tip: the place past the tip lies before the member's start
};
const Drawing kDrawings[] = {{"", false}, {"DrawnFromTheTip", true}};

struct Measure {
    const char* name;
    bool inPlan;  // placed in plan and acting downward; else placed along the member and acting across it
};
const Measure kMeasures[] = {{"", false}, {"InPlan", true}};

struct Case {
    Slope slope;
    Place place;
    Drawing drawing;
    Measure measure;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Slope& slope : kSlopes)
        for (const Place& place : kPlaces)
            for (const Drawing& drawing : kDrawings)
                for (const Measure& measure : kMeasures)
                    cases.push_back({slope, place, drawing, measure});
    return cases;
}

// The place a refusal quotes, read from its line after `before`: it must be the place typed, so that typing
// what the message says is refused again (a rounding to the millimetre would name a place within the reach).
void ExpectQuotedAsTyped(const std::string& line, const std::string& before, double at, double reach, double tolerance)
{
    const auto from = line.find(before);
    ASSERT_NE(from, std::string::npos) << line;
    const std::string rest = line.substr(from + before.size());
    const std::optional<double> quoted = platform::textfile::parseNumberItem(rest.substr(0, rest.find(' ')));
    ASSERT_TRUE(quoted.has_value()) << line;
    EXPECT_EQ(float(*quoted), float(at)) << line;
    EXPECT_TRUE(platform::mechanics::PlaceBeyondMember(*quoted, reach, tolerance)) << line;
}

class LoadPastAMemberEnd : public ::testing::TestWithParam<Case> {};

TEST_P(LoadPastAMemberEnd, StandsAtTheEndOrIsRefusedAlikeInBothPrograms)
{
    const Case& c = GetParam();
    const bool inPlan = c.measure.inPlan, noPlanPlace = inPlan && c.slope.cos == 0;
    const bool runs = c.place.runs && !noPlanPlace;
    const double tipX = c.place.originX + L * c.slope.cos, tipY = L * c.slope.sin;
    // The place as typed: from the member's joint I, in the load's measure.
    const double reach = inPlan ? L * c.slope.cos : L;
    const double at = c.drawing.fromTip ? -c.place.past : reach + c.place.past;
    SCOPED_TRACE(::testing::Message() << "load at " << at << " m");
    // The member as both programs store its ends (19 km out, to a millimetre or so).
    const double storedDx = double(float(tipX)) - float(c.place.originX), storedDy = float(tipY);
    const double stored = std::hypot(storedDx, storedDy);
    // The tip's movement by hand: across the member from the load's part across it, along it from the rest.
    auto tipMovement = [&](double EI, double EA) {
        const double across = inPlan ? P * storedDx / stored : P, along = inPlan ? P * storedDy / stored : 0;
        return std::hypot(across * stored * stored * stored / (3 * EI), along * stored / EA);
    };

    // Kiv1: a load type of kind 0 (across the member) or 1 (over the horizontal projection), its point load P
    // at the place. A place below 0 is judged as one past the end: Kiv1 refused it as typed ("must not be
    // negative", and a file holding it as damaged) where Kiv3D stood it at the start.
    kiv1::testing_support::PlaneFrameBuilder b;
    const int fixed = b.joint(c.place.originX, 0, 1), tip = b.joint(tipX, tipY);
    const int member = c.drawing.fromTip ? b.member(tip, fixed) : b.member(fixed, tip);
    b.memberLoad(member, 1, b.loadType(inPlan ? 1 : 0, 0, {{P, at}}));
    const kiv1::PlaneOutcome outcome = b.run();
    // Both programs' words for a place off the member.
    const std::string off = at < 0 ? " m lies before the member's start" : " m lies past the member's end (member ";
    ASSERT_EQ(outcome.ok, runs) << "Kiv1: " << outcome.message;
    if (noPlanPlace) {
        EXPECT_NE(outcome.message.find("cannot act on a vertical member"), std::string::npos) << outcome.message;
    } else if (!runs) {
        EXPECT_NE(outcome.message.find(off), std::string::npos) << outcome.message;
        ExpectQuotedAsTyped(outcome.message, "point load 1 at ", at, reach, platform::mechanics::LoadPlaceTolerance(c.place.originX + L));
    } else {
        const double tip1 = std::hypot(b.displacement(tip).x, b.displacement(tip).y);
        const double hand1 = tipMovement(b.EI(), b.EA());
        EXPECT_NEAR(tip1, hand1, 1e-6 * hand1) << "Kiv1";
    }

    // Kiv3D: the same cantilever in the X-Z plane, a local load across it (direction Y) or a load per metre of
    // plan (downward), of P at the place.
    kiv3d::testing::EnglishModel model(kiv3d::testing::FreshFolder("load_past_end") + "/M");
    auto& [s, m] = model;
    const auto fixed3 = m.Joint(float(c.place.originX), 0, 0, 1), tip3 = m.Joint(float(tipX), 0, float(tipY));
    const kiv3d::testing::Section section{100, 10000, 10000, 10000};
    const auto member3 = c.drawing.fromTip ? m.Member(tip3, fixed3, section) : m.Member(fixed3, tip3, section);
    m.MemberLoad(member3, 1, 2, inPlan ? 0 : 1, float(P), 0, float(at), 0);
    kiv3d::testing::AnalysisRun run(s);
    const bool ran = run.Run();
    ASSERT_EQ(ran, runs) << "Kiv3D: " << run.report.lines.front();
    if (noPlanPlace) {
        EXPECT_TRUE(run.HasLine("the member has no plan length to place it on")) << run.report.lines.front();
    } else if (!ran) {
        ExpectQuotedAsTyped(run.report.lines.front(), " point load at ", at, reach, platform::mechanics::LoadPlaceTolerance(c.place.originX + L));
        EXPECT_TRUE(run.HasLine(off)) << run.report.lines.front();
        EXPECT_TRUE(run.HasLine(", load case 1")) << run.report.lines.front();
    } else {
        const kiv3d::JointDisplacementRecord d = run.Displacement(tip3, 1);
        const double E = 2.1e7, EI = E * 1e4 * 1e-8, EA = E * 100 * 1e-4;
        const double hand3 = tipMovement(EI, EA);
        EXPECT_NEAR(std::hypot(d[1], d[2], d[3]), hand3, 1e-5 * hand3) << "Kiv3D";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadPastAMemberEnd, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.slope.name) + info.param.place.name + info.param.drawing.name +
                                    info.param.measure.name;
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
