// A run whose results are no finite numbers within the single range of the result records (of a loading
// or of a combination), whose joints move beyond what a linear analysis stands for, or whose joints lie
// beyond the model's rule, fails like any failed run and leaves no results; a sound run beside it succeeds
// with the hand value.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// A 10 m cantilever along X, fixed at joint 1, of 1 cm² and `ix` cm⁴, with a tip load of `py` t downward
// (Kiv1's Py acts downward).
struct Cantilever {
    explicit Cantilever(double e, double ix, double py)
    {
        b.s.ElasticModulus = e;
        tip = b.joint(10, 0);
        b.member(b.joint(0, 0, 1), tip, 0, 0, 1, ix);  // from the root (joint 2) to the tip
        b.jointLoad(tip, 1, 0, 0, py);
    }
    PlaneFrameBuilder b;
    int tip = 0;
};

TEST(ResultsInRange, ARunWhoseResultsAreNotFiniteFails)
{
    const struct {
        const char* name;
        double e, ix, py;
        double factor;  // of combination 1 on loading 1
        const char* words;
    } cases[] = {
        // 1e10 · 1000 / (3 · 1.2e-38 · 1e-8) = 2.8e58 m: a double, but no single-precision number (E at the
        // foot of the range the model's rule takes).
        {"BeyondSingle", 1.2e-38, 1, 1e10, 1, "loading 1"},
        // Steel, 10000 cm⁴ (EI = 210 t·m²), 2 t: δ = 2 · 1000 / 630 = 3.17 m; combination 1 takes 3e38 of it.
        {"CombinationBeyondSingle", 2100000, 10000, 2, 3e38, "combination 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cantilever frame(c.e, c.ix, c.py);
        frame.b.s.CombinationFactors[1][1] = c.factor;
        const PlaneOutcome outcome = frame.b.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("not finite"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(c.words), std::string::npos) << outcome.message;
        EXPECT_EQ(frame.b.s.AnalysisElementCount, 0) << "a failed run leaves no results";
        EXPECT_EQ(frame.b.s.EquationCount, 0);
    }
}

TEST(ResultsInRange, MovementsBeyondALinearAnalysisFailAndThoseWithinStand)
{
    // The 10 m cantilever's tip moves δ = P L³ / (3 EI) and turns θ = P L² / (2 EI) = 1.5 δ / L. A linear
    // analysis holds while no joint moves more than the structure is large (10 m) nor turns more than a
    // radian, in every loading and every combination.
    const struct {
        const char* name;
        double e, ix, py, factor;
        double tipDeflection;  // m, downward, by hand
        const char* words;     // of the refusal; none: the run stands
    } cases[] = {
        // The largest load on steel: 1e10 · 1000 / (3 · 2.1e6 · 1e-8) = 1.5873e14 m.
        {"LargestLoad", 2100000, 1, 1e10, 1, 1e10 * 1000 / (3 * 2100000 * 1e-8),
         "Joint 1 moves 1.5873e+14 m in loading 1: a linear analysis does not hold for a movement beyond the "
         "structure's size (10 m)."},
        // 2 t on 10000 cm⁴ steel: 2 · 1000 / 630 = 3.1746 m (0.476 rad), combined 1e37 times.
        {"LargeFactor", 2100000, 10000, 2, 1e37, 2.0 * 1000 / 630,
         "Joint 1 moves 3.1746e+37 m in combination 1: a linear analysis does not hold for a movement beyond "
         "the structure's size (10 m)."},
        // Combined three times: 9.5238 m, within the 10 m, but a turn of 1.4286 rad.
        {"TripleFactor", 2100000, 10000, 2, 3, 2.0 * 1000 / 630,
         "Joint 1 turns 1.4286 rad in combination 1: a linear analysis does not hold for a turn beyond a radian."},
        // Alone and combined twice: 3.1746 m and 6.3492 m, turns of 0.47619 and 0.95238 rad.
        {"WithinReach", 2100000, 10000, 2, 2, 2.0 * 1000 / 630, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cantilever frame(c.e, c.ix, c.py);
        frame.b.s.CombinationFactors[1][1] = c.factor;
        if (c.words) {
            const PlaneOutcome outcome = frame.b.run();
            ASSERT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find(c.words), std::string::npos) << outcome.message;
            EXPECT_EQ(frame.b.s.AnalysisElementCount, 0) << "a failed run leaves no results";
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(frame.b.runOk());
        EXPECT_NEAR(frame.b.displacement(frame.tip).y, c.tipDeflection, 1e-6 * c.tipDeflection);
        EXPECT_NEAR(std::fabs(frame.b.displacement(frame.tip).rotation), 1.5 * c.tipDeflection / 10, 1e-6);
        // The root moment P·L.
        EXPECT_NEAR(std::fabs(frame.b.element(1).MomentI[1]), c.py * 10, 1e-5 * c.py * 10);
    }
    // The same refusal in Turkish.
    Cantilever frame(2100000, 1, 1e10);
    frame.b.s.LanguageFlag = 0;
    const PlaneOutcome outcome = frame.b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("1 nolu dugum 1. yuklemede 1.5873e+14 m yer degistiriyor: dogrusal hesap yapinin "
                                   "boyutundan (10 m) buyuk harekette gecerli degil."),
              std::string::npos)
        << outcome.message;
}

// A joint beyond 100 km (a coordinate of 3.4e38 m once gave a "successful" run with NaN combinations)
// never reaches the solver: the run refuses it in the model rule's words.
TEST(ResultsInRange, AJointBeyondTheCoordinateLimitRefusesTheRun)
{
    Cantilever frame(2100000, 10000, 2);
    frame.b.s.PlaneJointTable[frame.tip].X = 3.4e38f;
    const PlaneOutcome outcome = frame.b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("joint 1: X: Coordinate 3.4E+38: its magnitude must not exceed 100000 m"), std::string::npos)
        << outcome.message;
    EXPECT_EQ(frame.b.s.AnalysisElementCount, 0);
}

}  // namespace
}  // namespace kiv1
