// Foundation structures an engineer checks by hand that Kiv1 refuses: a frame on two parallel sloping
// foundation runs under a moment, and a foundation beam typed rigid on short members. Units: m, t; sections
// in cm², cm⁴; Ko in t/m³.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1;
constexpr double Degree = 0.017453292519943295;

// A frame on two foundation runs from (x0, y0) and (x0 + gap, y0), each of `members` members of `length` m up
// a slope of `slope` degrees (1e5 cm⁴, 1 m wide), a column 4 m high from the last joint of each run and a
// beam between the column tops; every coordinate typed to the millimetre. M at the first column's top.
void FrameOnTwoRuns(PlaneFrameBuilder& b, double x0, double y0, double slope, int members, double length, double gap, double M)
{
    b.s.SubgradeModulus = Ko;
    const double c = std::cos(slope * Degree), s = std::sin(slope * Degree);
    auto typed = [](double v) { return std::nearbyint(v * 1000) / 1000; };
    std::vector<int> tops;
    for (int run = 0; run < 2; ++run) {
        int previous = 0;
        for (int i = 0; i <= members; ++i) {
            const int j = b.joint(typed(x0 + gap * run + i * length * c), typed(y0 + i * length * s));
            if (previous != 0) b.member(previous, j, 0, 0, 100, 1e5, Width);
            previous = j;
        }
        const int top = b.joint(typed(x0 + gap * run + members * length * c), typed(y0 + members * length * s + 4));
        b.member(previous, top);
        tops.push_back(top);
    }
    b.member(tops[0], tops[1]);
    b.jointLoad(tops[0], 1, M, 0, 0);
}

// The frame on two parallel runs slides freely along them (the beds hold only across the runs) and a moment
// does no work along a slide: it runs, at rest along the slope, the moment carried by the beds. Typed to
// the millimetre the runs are parallel to single precision, and the run lays them on parallel lines. Two
// such frames were refused "The structure is unstable: its supports let it move as a whole (joint 1 along
// X), and loading 1 loads it that way":
//  - runs of one 2.35 m member at 0.05° from the origin, (0, 0)–(2.35, 0.002) and (12, 0)–(14.35, 0.002):
//    as stored their joints stand some 4e-10 m off parallel lines, below the millionth of the tolerance
//    (1e-9 m) a laying once had to move a joint by, so they were left as stored; the slide the search
//    finds then turns the frame by 5.4e-12 rad for a unit slide, and the moment's 5 tm do 2.7e-11 tm of work
//    along it, more than the rounding the judgement of loads allows (1e4 units of double precision of
//    reach / shortest element, 5e-12 tm);
//  - runs of two 5 m members at −25°, 19 km out, which single precision stores kinked by some 7e-6 m (each
//    the other moved by exactly 12 m): the search laid the first run on its line alone, which left the
//    slide held only by the second run's kink, below what the search tells from free, and a part once laid
//    is not laid again, so the slide it then found turned with that kink. The runs on lines of one
//    direction are offered before each run on its own.
// Each must give, to a hundredth of M, the bending moments at the column tops of the same frame whose runs
// stand exactly level (at the origin), or typed at the origin on the same slope (which runs today).
struct SlopedRuns {
    const char* name;
    double x0, y0, slope;
    int members;
    double length, gap;
    double referenceSlope;  // the frame it is compared with, from the origin
};

const SlopedRuns Cases[] = {
    {"OneMemberAtFiveHundredthsOfADegree", 0, 0, 0.05, 1, 2.35, 12, 0},
    {"TwoMembersDownTwentyFiveDegreesNineteenKilometresOut", 19000, 250.5, -25, 2, 5, 12, -25},
};

class FrameOnParallelSlopingRuns : public ::testing::TestWithParam<int> {};

TEST_P(FrameOnParallelSlopingRuns, RunsUnderAMomentAsTheFrameOnRunsAtTheOrigin)
{
    const SlopedRuns& c = Cases[GetParam()];
    const double M = 5;
    PlaneFrameBuilder reference;
    FrameOnTwoRuns(reference, 0, 0, c.referenceSlope, c.members, c.length, c.gap, M);
    const PlaneOutcome referenceRun = reference.run();
    ASSERT_TRUE(referenceRun.ok) << "the frame at the origin: " << referenceRun.message;

    PlaneFrameBuilder b;
    FrameOnTwoRuns(b, c.x0, c.y0, c.slope, c.members, c.length, c.gap, M);
    const PlaneOutcome outcome = b.run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // The beam (the last member) at each column top.
    const int beam = b.s.AnalysisElementCount, referenceBeam = reference.s.AnalysisElementCount;
    EXPECT_NEAR(b.element(beam).MomentI[1], reference.element(referenceBeam).MomentI[1], 1e-2 * M);
    EXPECT_NEAR(b.element(beam).MomentJ[1], reference.element(referenceBeam).MomentJ[1], 1e-2 * M);
}

std::string nameOf(const ::testing::TestParamInfo<int>& info) { return Cases[info.param].name; }

INSTANTIATE_TEST_SUITE_P(Frames, FrameOnParallelSlopingRuns, ::testing::Range(0, 2), nameOf);

// A foundation beam typed rigid: two members of 0.75 m of one section (100 cm², Ix = 1e14 or 1e16 cm⁴) on a
// bed of Ko = 1000 t/m³, 1 m wide, without supports, 10 t down at its middle joint. As a rigid block it
// settles P/(kL) = 10 / (1000 · 1.5) = 6.667 mm everywhere (the slide along it is free and undriven). Its
// bending stiffness, 12EI/l³ = 12 · 2.1e7 · 1e6 m⁴ / 0.75³ = 6e14 t/m at 1e14 cm⁴, stands some 1e12 times
// above its bed's k·b·l = 750 t/m: beyond what double precision solves together. Kiv1 refuses it, but as
// "Joint 1 is not in equilibrium along Y in loading 1 (by 6.1035e-05 t): the results cannot be trusted."
// at 1e14 and "Internal error of the analysis: joint 3 lost its stiffness in rotation in the solution,
// where no free motion was found." at 1e16, naming no member: the stiffness spread is judged between
// members only, and here every member has the same section, the soft side being the bed. (With free outer
// ends, on three members, the refusal blames "members M2 and M3 differ 8e+10 times" though the two have
// the same section.) The rigid block's settlement, or a refusal naming the member too stiff for its bed.
TEST(RigidFoundationBeamOnShortMembers, SettlesAsARigidBlockOrIsRefusedNamingTheMember)
{
    const double P = 10, L = 1.5;
    for (const double ix : {1e14, 1e16}) {
        SCOPED_TRACE(::testing::Message() << "Ix = " << ix);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        const int first = b.joint(0, 0), middle = b.joint(0.75, 0), last = b.joint(1.5, 0);
        b.member(first, middle, 0, 0, 100, ix, Width);
        b.member(middle, last, 0, 0, 100, ix, Width);
        b.jointLoad(middle, 1, 0, 0, P);
        const PlaneOutcome outcome = b.run();
        if (outcome.ok) {
            for (const int j : {first, middle, last})
                EXPECT_NEAR(b.displacement(j).y, P / (Ko * Width * L), 1e-3 * P / (Ko * Width * L)) << "joint " << j;
            continue;
        }
        EXPECT_EQ(outcome.message.find("cannot be trusted"), std::string::npos) << outcome.message;
        EXPECT_EQ(outcome.message.find("Internal error"), std::string::npos) << outcome.message;
        EXPECT_TRUE(outcome.message.find("M1") != std::string::npos || outcome.message.find("M2") != std::string::npos) << outcome.message;
    }
}

}  // namespace
}  // namespace kiv1
