// Foundation beams far stiffer than their bed, as an engineer types a "rigid" footing: 10 m long, 1 m wide,
// Ix from 1e12 to 1e20 cm⁴ (Kiv1's E = 2.1e6 t/m²), on Ko = 1, 100 and 1e4 t/m³, 10 t down at x = 7 m. Split
// into two and more members, their outer ends free (end code 3) or rigid (0), floating or pinned at x = 0.
//
// By hand, the rigid block on a bed k = Ko·b:
//   floating: it settles P/(kL) at its middle and turns θ = 12·P·(a − L/2)/(kL³) (the bed's moment about the
//     middle, k·θ·L³/12, against P·(a − L/2)): w(x) = P/(kL) + θ·(x − L/2). At Ko = 100: −0.002, 0.0148, 0.022 m
//     at x = 0, 7, 10, θ = 0.0024. The moment at the load: the bed under 0..a about a,
//     M = k·(w̄·a²/2 + θ·(a³/6 − L/2·a²/2)) = 100·(0.01·24.5 − 0.0024·65.33) = 8.82 tm, whatever Ko.
//   pinned at x = 0: it turns about the pin, k·φ·L³/3 = P·a, w(x) = φ·x, φ = 0.21/Ko; the moment at the load
//     is the bed beyond it, k·φ·∫₇¹⁰ x·(x − 7) dx = 0.21·40.5 = 8.505 tm.
// The beam's own bending leaves at most 1.4e-9 m of these at Ix = 1e12 (less as 1/Ix). A run gives these
// numbers, to the last printed digit (1e-8 m) or the balance the results are held to (BalanceRatio of the
// settlement), or is refused naming the beam and its bed; a beam no more than StiffnessSpreadLimit stiffer
// than its bed, and one whose free ends leave its bed all that holds it, always runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/mechanics/analysis_thresholds.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Length = 10, LoadAt = 7, P = 10, Width = 1, E = 2.1e6;

struct Shape {
    const char* name;
    std::vector<double> joints;  // x of the joints, 0 .. 10, one at 7
    int endCode;                 // at both outer ends
    bool oneMember;              // one member with the other joints lying on it
    bool pinned;                 // a pin at x = 0
    bool alwaysRuns;             // its free ends leave the bed all that holds it: no plain terms to lose it in
};

const Shape Shapes[] = {
    {"TwoMembersFreeEnds", {0, 7, 10}, 3, false, false, true},
    {"OneMemberSplitAtTheLoadFreeEnds", {0, 7, 10}, 3, true, false, true},
    {"TwoMembersRigidEnds", {0, 7, 10}, 0, false, false, false},
    {"FourMembersFreeEnds", {0, 2.5, 5, 7, 10}, 3, false, false, false},
    {"FiveMembersRigidEnds", {0, 2, 4, 7, 8.5, 10}, 0, false, false, false},
    {"PinnedTwoMembersFreeFarEnd", {0, 7, 10}, 3, false, true, false},
};

struct Case {
    int shape;
    double ko, ix;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (int shape = 0; shape < static_cast<int>(std::size(Shapes)); ++shape)
        for (const double ko : {1.0, 100.0, 1e4})
            for (const double ix : {1e12, 1e14, 1e16, 1e18, 1e20}) cases.push_back({shape, ko, ix});
    return cases;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << Shapes[c.shape].name << ", Ko " << c.ko << ", Ix " << c.ix;
}

class FloatingBeamStifferThanItsBed : public ::testing::TestWithParam<Case> {};

TEST_P(FloatingBeamStifferThanItsBed, GivesTheRigidBlockOrIsRefusedNamingTheBeamAndItsBed)
{
    const Case c = GetParam();
    const Shape& shape = Shapes[c.shape];
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = static_cast<float>(c.ko);
    std::vector<int> joints;
    for (const double x : shape.joints) joints.push_back(b.joint(x, 0, shape.pinned && x == 0 ? 2 : 0));
    const int n = static_cast<int>(joints.size()), farEnd = shape.pinned ? 0 : shape.endCode;
    if (shape.oneMember)
        b.member(joints.front(), joints.back(), shape.endCode, shape.endCode, 1e4, c.ix, Width);
    else
        for (int i = 0; i + 1 < n; ++i)
            b.member(joints[i], joints[i + 1], i == 0 ? farEnd : 0, i + 2 == n ? shape.endCode : 0, 1e4, c.ix, Width);
    const int loaded = joints[std::find(shape.joints.begin(), shape.joints.end(), LoadAt) - shape.joints.begin()];
    b.jointLoad(loaded, 1, 0, 0, P);

    const double k = c.ko * Width;
    double mean = 0, theta = 0, moment = 0;
    if (shape.pinned) {
        theta = 3 * P * LoadAt / (k * Length * Length * Length);
        moment = 8.505;
    } else {
        mean = P / (k * Length);
        theta = 12 * P * (LoadAt - Length / 2) / (k * Length * Length * Length);
        moment = 8.82;
    }
    auto block = [&](double x) { return shape.pinned ? theta * x : mean + theta * (x - Length / 2); };
    double largest = 0;
    for (const double x : shape.joints) largest = std::max(largest, std::fabs(block(x)));

    const PlaneOutcome outcome = b.run();
    // How much stiffer than its bed the beam is: the largest 12EI/l³ of its members over the bed under it, k·l.
    double spread = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double l = shape.joints[i + 1] - shape.joints[i];
        spread = std::max(spread, 12 * E * c.ix / 1e8 / (l * l * l) / (k * l));
    }
    if (!outcome.ok) {
        EXPECT_FALSE(shape.alwaysRuns) << outcome.message;
        EXPECT_GT(spread, platform::mechanics::thresholds::StiffnessSpreadLimit) << outcome.message;
        EXPECT_NE(outcome.message.find("member M"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("bed"), std::string::npos) << outcome.message;
        EXPECT_EQ(outcome.message.find("mechanism"), std::string::npos) << outcome.message;
        return;
    }
    const double tolerance = 5e-9 + platform::mechanics::thresholds::BalanceRatio * largest;
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(b.displacement(joints[i]).y, block(shape.joints[i]), tolerance) << "settlement at x = " << shape.joints[i];
    // It turns clockwise as the model is drawn (Y up): its far end sinks.
    EXPECT_NEAR(b.displacement(loaded).rotation, -theta, 5e-9 + platform::mechanics::thresholds::BalanceRatio * theta);
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
        if (b.element(e).JointJ != loaded) continue;
        EXPECT_NEAR(std::fabs(b.s.ElementEndForces[e][1].MomentJ), moment, 1e-4 * moment) << "moment at the load";
    }
}

std::string NameOf(const ::testing::TestParamInfo<Case>& info)
{
    auto number = [](double v) {
        const int exponent = static_cast<int>(std::lround(std::log10(v)));
        return "1e" + std::to_string(exponent);
    };
    return std::string(Shapes[info.param.shape].name) + "_Ko" + number(info.param.ko) + "_Ix" + number(info.param.ix);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingBeamStifferThanItsBed, ::testing::ValuesIn(Cases()), NameOf);

// The beam of the table at Ko = 100 and Ix = 1e16 cm⁴, as typed with free ends: the numbers by hand above.
TEST(FloatingBeamStifferThanItsBed, TheBeamOfTheReportSettlesAsTheRigidBlock)
{
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = 100;
    const int a = b.joint(0, 0), mid = b.joint(7, 0), c = b.joint(10, 0);
    b.member(a, mid, 3, 0, 1e4, 1e16, Width);
    b.member(mid, c, 0, 3, 1e4, 1e16, Width);
    b.jointLoad(mid, 1, 0, 0, P);
    b.runOk();
    EXPECT_NEAR(b.displacement(a).y, -0.002, 1e-9);
    EXPECT_NEAR(b.displacement(mid).y, 0.0148, 1e-9);
    EXPECT_NEAR(b.displacement(c).y, 0.022, 1e-9);
    EXPECT_NEAR(b.element(1).MomentJ[1], 8.82, 1e-4);
}

}  // namespace
}  // namespace kiv1
