// Two halves of 5 m in line between pins, hinged at the middle joint, pulled along their line there: nothing
// holds that joint across the line but the halves' turns about the pins, a free motion of the middle joint
// (with the inner joints of the halves where each half is split in two). The line rises over its 10 m by
// nothing, by a share of twice the typing tolerance (2t = 2 mm: a rise up to it may be meant level and is
// laid so), by just over it, or slopes at 0.003° to 33.7°; typed as worked out (single precision) or to the
// millimetre. By hand, at every slope: the halves carry N = P/2 = 10 t, in tension before the load and in
// compression after it; the middle joint moves along the line by (P/2)·5/(EA) = 10·5/(2.1e7·53.8e-4) =
// 0.4426 mm and across it by no more than the tilt the laying gives the line (2t/10 m) times that; nothing
// bends. A load 1e-5 or 1e-4 rad off the typed line runs alike: it stands within the typing's 2t over the
// 5 m lever (4e-4 rad) of every line the halves may be meant on. A load 3e-3 rad off drives the free motion
// at every slope and is refused naming the middle joint.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Degree = 0.017453292519943295;
constexpr double E = 2.1e7, Load = 20, Area = 53.8, Ix = 8356, Length = 10;

struct Slope {
    const char* name;
    double rise;  // m over the 10 m, where `degrees` is 0
    double degrees = 0;
};
const Slope Slopes[] = {
    {"level", 0},          {"rising 1 mm", 1e-3},       {"rising 1.9 mm", 1.9e-3},     {"rising 1.99 mm", 1.99e-3}, {"rising 2 mm", 2e-3},
    {"rising 2.01 mm", 2.01e-3}, {"rising 2.1 mm", 2.1e-3}, {"rising 3 mm", 3e-3},       {"at 0.003°", 0, 0.003},     {"at 0.01°", 0, 0.01},
    {"at 0.05°", 0, 0.05},  {"at 33.7°", 0, 33.7},       {"falling 1.99 mm", -1.99e-3}, {"falling 2.1 mm", -2.1e-3},
};

double AngleOf(const Slope& s) { return s.degrees != 0 ? s.degrees * Degree : std::atan2(s.rise, Length); }

struct Outcome {
    bool ran = false;
    std::string message;
    double along = 0, across = 0;  // the middle joint's move, along and across the typed line
    std::vector<double> axial, moments;
};

// The chain of `split` elements a half at the slope, typed to `step` (0: as worked out), its load `off`
// rad off its line.
Outcome Chain(const Slope& slope, int split, double step, double off)
{
    PlaneFrameBuilder b;
    b.s.ElasticModulus = E;
    const double a = AngleOf(slope), l = std::hypot(Length, slope.rise);
    auto typed = [step](double v) { return step > 0 ? std::nearbyint(v / step) * step : v; };
    const int n = 2 * split;
    std::vector<int> joints;
    for (int k = 0; k <= n; ++k) {
        const double s = slope.degrees != 0 ? Length * k / n : l * k / n;
        joints.push_back(b.joint(typed(s * std::cos(a)), typed(s * std::sin(a)), k == 0 || k == n ? 2 : 0));
    }
    for (int k = 0; k < n; ++k)
        b.member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], k == split ? 1 : 0, k + 1 == split ? 1 : 0, Area, Ix);
    // The program's loads run down in y.
    b.jointLoad(joints[static_cast<std::size_t>(split)], 1, 0, Load * std::cos(a + off), -Load * std::sin(a + off));
    Outcome o;
    const PlaneOutcome run = b.run();
    o.ran = run.ok;
    o.message = run.message;
    if (!run.ok)
        return o;
    const JointDisplacement d = b.displacement(joints[static_cast<std::size_t>(split)]);
    const double x = d.x, y = -d.y;
    o.along = x * std::cos(a) + y * std::sin(a);
    o.across = -x * std::sin(a) + y * std::cos(a);
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e) {
        o.axial.push_back(b.element(e).NormalI[1]);
        o.moments.push_back(std::max(std::fabs(double(b.element(e).MomentI[1])), std::fabs(double(b.element(e).MomentJ[1]))));
    }
    return o;
}

std::string Describe(const Slope& slope, int split, double step, double off)
{
    return std::string(slope.name) + ", " + std::to_string(2 * split) + " elements, " + (step > 0 ? "to 1 mm" : "as worked out") + ", load " +
           std::to_string(off) + " rad off its line";
}

// The chain, each half of `split` elements, at every slope, typing and load.
void ExpectOneVerdictAtEverySlope(int split)
{
    const double move = Load / 2 * 5 / (E * Area * 1e-4);
    for (const double step : {0.0, 1e-3})
        for (const double off : {0.0, 1e-5, 1e-4, 3e-3}) {
            const bool runs = off < 1e-3;
            std::string otherVerdicts;
            for (const Slope& slope : Slopes) {
                SCOPED_TRACE(Describe(slope, split, step, off));
                const Outcome o = Chain(slope, split, step, off);
                if (o.ran != runs) {
                    otherVerdicts += "\n  " + Describe(slope, split, step, off) + (o.ran ? ": runs" : ": refused: " + o.message);
                    continue;
                }
                if (!o.ran) {
                    EXPECT_NE(o.message.find(std::to_string(split + 1)), std::string::npos) << "names the middle joint: " << o.message;
                    continue;
                }
                // Typed to the millimetre a half's length changes by up to 1.4 mm (its ends' rounding) and
                // the laid line may stand 2t/10 m off the typed one; results are kept in single precision.
                EXPECT_NEAR(o.along, move, (1e-5 + (step > 0 ? 1.5e-3 / 5 : 0)) * move);
                EXPECT_NEAR(o.across, 0, (1e-5 + 2 * 1e-3 / Length) * move);
                for (std::size_t e = 0; e < o.axial.size(); ++e) {
                    EXPECT_NEAR(o.axial[e], e < std::size_t(split) ? Load / 2 : -Load / 2, 1e-5 * Load) << "element " << e + 1;
                    EXPECT_LT(o.moments[e], 1e-4 * Load) << "element " << e + 1 << " bends";
                }
            }
            EXPECT_TRUE(otherVerdicts.empty()) << (runs ? "runs" : "is refused") << " elsewhere, but:" << otherVerdicts;
        }
}

TEST(ChainNearLevel, PulledAlongItsLineRunsWithStaticsAtEverySlopeAndIsRefusedOffItEverywhere) { ExpectOneVerdictAtEverySlope(1); }

// The same chain with each half split in two at its middle (a joint no hinge releases) is the same structure,
// but its free motion moves the halves' inner joints too, and no program takes that as a joint moving alone:
// it is refused as a mechanism, as the README says, alike at every slope and pulled along its line or not.
TEST(ChainNearLevel, HalvesSplitInTwoAreRefusedAlikeAtEverySlope)
{
    std::string otherVerdicts;
    for (const Slope& slope : Slopes)
        for (const double off : {0.0, 1e-5}) {
            const Outcome o = Chain(slope, 2, 0, off);
            if (o.ran) otherVerdicts += "\n  " + Describe(slope, 2, 0, off) + ": runs";
        }
    EXPECT_TRUE(otherVerdicts.empty()) << "refused at some slopes, but:" << otherVerdicts;
}

// A load off the typed line by 3e-4 rad stands within the typing's 2t over the 5 m lever (4e-4 rad) and
// runs; one 6e-4 rad off stands beyond it and is refused; at every slope, the rises up to 2 mm that are laid
// level, rising or falling, among them.
TEST(ChainNearLevel, ALoadNearTheTypingsAllowanceGetsOneVerdictAtEverySlope)
{
    for (const auto& [off, runs] : {std::pair{3e-4, true}, std::pair{6e-4, false}}) {
        std::string otherVerdicts;
        for (const Slope& slope : Slopes) {
            const Outcome o = Chain(slope, 1, 0, off);
            if (o.ran != runs)
                otherVerdicts += "\n  " + Describe(slope, 1, 0, off) + (o.ran ? ": runs" : ": refused: " + o.message);
        }
        EXPECT_TRUE(otherVerdicts.empty()) << "a load " << off << " rad off its line " << (runs ? "runs" : "is refused") << " elsewhere, but:"
                                           << otherVerdicts;
    }
}

}  // namespace
}  // namespace kiv1
