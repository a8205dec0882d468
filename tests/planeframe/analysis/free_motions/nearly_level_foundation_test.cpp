// Foundation beams without supports whose joints were typed a millimetre or so off a level (or plumb)
// line: where moving each joint by the typing precision t puts them on a level line (their heights within
// 2t of each other) they are the level beam meant, which carries vertical loads and rests along its line,
// and their results are those of the level beam's closed forms. Beyond it the line slopes, and a vertical
// load drives its slide and is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, k = Ko * Width;

double ToTheMillimetre(double v) { return std::round(v * 1000) / 1000; }

// A beam of `members` equal members from (x0, y0) over `length` along X, its far end `rise` higher.
// The joints between are typed on the line between the ends, to the millimetre when `typed`.
// `noise` (m) shifts every second joint up: a level typed to 1 mm from two references.
struct Beam {
    const char* name;
    double x0, y0, length;
    int members;
    double rise;
    bool typed;
    double noise;
    bool level;  // within the typing precision of a level line: it runs
};

struct Built {
    std::vector<int> joints, members;
    int foot = 0, top = 0;
};

Built Build(PlaneFrameBuilder& b, const Beam& c, double ix, bool column)
{
    Built out;
    for (int i = 0; i <= c.members; ++i) {
        const double f = static_cast<double>(i) / c.members;
        double y = c.y0 + c.rise * f;
        if (c.typed && i > 0 && i < c.members) y = ToTheMillimetre(y);
        if (i % 2 == 1) y += c.noise;
        out.joints.push_back(b.joint(ToTheMillimetre(c.x0 + c.length * f), y, 0));
    }
    for (int i = 0; i < c.members; ++i) out.members.push_back(b.member(out.joints[i], out.joints[i + 1], 0, 0, 100, ix, Width));
    if (column) {
        // Vertical, 3 m high, at the middle joint (an end joint for a single member).
        out.foot = out.joints[static_cast<std::size_t>(c.members / 2)];
        const PlaneJointRecord& f = b.s.PlaneJointTable[out.foot];
        out.top = b.joint(f.X, f.Y + 3);
        b.member(out.foot, out.top);
    }
    return out;
}

const std::vector<Beam>& Beams()
{
    static const std::vector<Beam> beams = {
        {"level, 10 m, one member", 0, 0, 10, 1, 0, false, 0, true},
        {"one end 0.15 mm higher, 10 m, one member", 0, 0, 10, 1, 0.00015, false, 0, true},
        {"end rise 0.1 mm, 12 m, three members, 500 m out", 487.321, -312.654, 12, 3, 0.0001, false, 0, true},
        {"end rise 0.5 mm, 40 m, five members", 0, 0, 40, 5, 0.0005, false, 0, true},
        {"end rise 0.9 mm, 2 m, two members, 400 m out", -401.5, 399.25, 2, 2, 0.0009, false, 0, true},
        {"end rise 0.9 mm, joints between typed to 1 mm, 25 m, four members, 250 m out", 250.123, 137.777, 25, 4, 0.0009, true, 0, true},
        {"typed to 1 mm at a level from two references, 16 m, four members, 500 m out", -499.9, -480.004, 16, 4, 0, false, 0.001,
         true},
        {"end rise 1.5 mm, 10 m, one member", 0, 0, 10, 1, 0.0015, false, 0, true},
        {"end rise 1.9 mm, 10 m, one member", 0, 0, 10, 1, 0.0019, false, 0, true},
        // Beyond the typing: its slope (3e-4) gives 10 t down 3e-3 t along it, more than the typing of its
        // line (2t/L of the load, 2e-3 t) and of the load's two components (7.1e-4 t) allow.
        {"end rise 3 mm, 10 m, one member", 0, 0, 10, 1, 0.003, false, 0, false},
        {"end rise 5 mm, 20 m, three members typed to 1 mm, 300 m out", 312.5, -77.25, 20, 3, 0.005, true, 0, false},
        {"a 1:100 slope, 8 m, two members", 0, 0, 8, 2, 0.08, true, 0, false},
        {"a 1:1000 slope, 3 m, three members, 500 m out", 499.5, 490.0, 3, 3, 0.003, true, 0, false},
    };
    return beams;
}

// The level beam's length: its joints' span along X, as typed.
double Span(const PlaneFrameBuilder& b, const Built& beam)
{
    return double(b.s.PlaneJointTable[beam.joints.back()].X) - double(b.s.PlaneJointTable[beam.joints.front()].X);
}

// A run of a beam beyond the typing precision of a level (or plumb) line, which a load drives along it:
// refused with `said` in its message, leaving no results.
void ExpectRefused(const PlaneFrameBuilder& b, const PlaneOutcome& outcome, const char* said = "move as a whole (joint ")
{
    ASSERT_FALSE(outcome.ok) << "the beam slides along its line under the load";
    EXPECT_NE(outcome.message.find(said), std::string::npos) << outcome.message;
    EXPECT_EQ(b.s.AnalysisElementCount, 0) << "a refused run leaves no results";
}

// A load on every beam of Beams(): the level beam's closed form where the beam lies within the typing
// precision of a level line, else the refusal.
struct BeamLoad {
    const char* name;
    double size;  // q (t/m) or P (t)
    double ix;    // cm⁴
    bool column;  // a column 3 m high stands on the beam (see Build)
    std::function<void(PlaneFrameBuilder&, const Built&, double size)> load;
    const char* refusal;  // in the message of a sloping beam's refusal
    std::function<void(const PlaneFrameBuilder&, const Built&, const Beam&, const BeamLoad&)> check;
};

const BeamLoad beamLoads[] = {
    // q over the plan settles the beam by q/k without sliding or bending.
    {"uniform load settles by q/k without sliding or bending", 2, 1e5, false,
     [](PlaneFrameBuilder& b, const Built& beam, double q) {
         const int type = b.loadType(1, q);  // over the plan: vertical whatever the slope
         for (const int m : beam.members) b.memberLoad(m, 1, type);
     },
     "move as a whole (joint ",
     [](const PlaneFrameBuilder& b, const Built& beam, const Beam& c, const BeamLoad& l) {
         const double q = l.size;
         for (const int j : beam.joints) {
             EXPECT_NEAR(b.displacement(j).y, q / k, 1e-4 * q / k) << j;
             EXPECT_NEAR(b.displacement(j).x, 0, 1e-9 * q / k) << "nothing drives the beam along its line, joint " << j;
         }
         for (const int m : beam.members) EXPECT_NEAR(b.element(m).MomentI[1], 0, 1e-5 * q * c.length * c.length);
     }},
    // P at the near end of a free beam of length L: w(0) = 2Pλ/k·(sinh x cosh x − sin x cos x)/D at the
    // load, w(L) = 2Pλ/k·(sinh x cos x − cosh x sin x)/D at the far end, x = λL, D = sinh²x − sin²x.
    {"end load gives the finite beam on an elastic foundation", 10, 1e5, false,
     [](PlaneFrameBuilder& b, const Built& beam, double P) { b.jointLoad(beam.joints.front(), 1, 0, 0, P); },
     "loading 1 loads it that way",
     [](const PlaneFrameBuilder& b, const Built& beam, const Beam&, const BeamLoad& l) {
         const double P = l.size, ix = l.ix;
         const double lambda = std::pow(k / (4 * b.EI(ix)), 0.25), x = lambda * Span(b, beam);
         const double D = std::sinh(x) * std::sinh(x) - std::sin(x) * std::sin(x);
         const double w0 = 2 * P * lambda / k * (std::sinh(x) * std::cosh(x) - std::sin(x) * std::cos(x)) / D;
         const double wL = 2 * P * lambda / k * (std::sinh(x) * std::cos(x) - std::cosh(x) * std::sin(x)) / D;
         EXPECT_NEAR(b.displacement(beam.joints.front()).y, w0, 1e-3 * w0);
         EXPECT_NEAR(b.displacement(beam.joints.back()).y, wL, 1e-3 * w0);
         for (const int j : beam.joints) EXPECT_NEAR(b.displacement(j).x, 0, 1e-9 * w0) << j;
     }},
    // V down a vertical column standing at s from the centre of a rigid beam (Ix = 1e14 cm⁴): the foot
    // sinks by V/kL·(1 + 12s²/L²) and the beam turns by θ = V·s/(kL³/12). The column carries V alone.
    // The turn sways the top against the foot by θ·h; the movements along the beam average zero, so
    // the beam's joints move together by the part of that sway the top leaves them. Where the column
    // stands at the centre, the rigid beam's rounding leaves a turn of some 1e-6 of sink/L.
    {"column with a vertical load on a rigid beam", 10, 1e14, true,
     [](PlaneFrameBuilder& b, const Built& beam, double V) { b.jointLoad(beam.top, 1, 0, 0, V); },
     "move as a whole (joint ",
     [](const PlaneFrameBuilder& b, const Built& beam, const Beam&, const BeamLoad& l) {
         const double V = l.size, h = 3;
         const double L = Span(b, beam);
         const double s = double(b.s.PlaneJointTable[beam.foot].X) - double(b.s.PlaneJointTable[beam.joints.front()].X) - L / 2;
         const double sink = V / (k * L) * (1 + 12 * s * s / (L * L)), theta = V * s / (k * L * L * L / 12);
         EXPECT_NEAR(b.displacement(beam.foot).y, sink, 1e-3 * sink);
         EXPECT_NEAR(std::fabs(b.displacement(beam.foot).rotation), std::fabs(theta), 1e-3 * std::fabs(theta) + 1e-4 * sink / L);
         EXPECT_NEAR(std::fabs(b.element(static_cast<int>(beam.members.size()) + 1).NormalI[1]), V, 1e-4 * V);
         const double sway = b.displacement(beam.top).x - b.displacement(beam.foot).x;
         EXPECT_NEAR(std::fabs(sway), std::fabs(theta) * h, 1e-3 * std::fabs(theta) * h + 1e-4 * sink * h / L);
         const double n = static_cast<double>(b.s.JointCount);
         for (const int j : beam.joints) EXPECT_NEAR(b.displacement(j).x, -sway / n, 1e-3 * std::fabs(sway) + 1e-9 * sink) << j;
     }},
};

TEST(NearlyLevelFoundationBeam, EachLoadGivesTheLevelBeamsClosedFormOrIsRefused)
{
    for (const BeamLoad& l : beamLoads)
        for (const Beam& c : Beams()) {
            SCOPED_TRACE(std::string(l.name) + ": " + c.name);
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = Ko;
            const Built beam = Build(b, c, l.ix, l.column);
            l.load(b, beam, l.size);
            const PlaneOutcome outcome = b.run();
            if (!c.level) {
                ExpectRefused(b, outcome, l.refusal);
                continue;
            }
            ASSERT_TRUE(outcome.ok) << outcome.message;
            l.check(b, beam, c, l);
        }
}

// A beam typed nearly plumb: the same rule about a vertical line. A horizontal load across it runs
// (the foundation takes it by P/kL) and a vertical one slides it and is refused.
TEST(NearlyLevelFoundationBeam, NearlyPlumbBeamCarriesLoadsAcrossIt)
{
    struct Plumb {
        const char* name;
        double lean;  // m, the top's offset in X
        bool plumb;
    };
    const double P = 6, L = 9;
    // 5 mm over 9 m: 3 t across at each of two joints does 3 · 5.6e-4 along the line there, beyond the line's
    // typing (3 · 2e-3/9) and the load's digits (7.1e-4) at each.
    for (const Plumb& c : {Plumb{"plumb", 0, true}, Plumb{"top 0.4 mm over", 0.0004, true}, Plumb{"top 5 mm over", 0.005, false}}) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        const int j1 = b.joint(120.5, 0), j2 = b.joint(120.5 + c.lean / 3, 3), j3 = b.joint(120.5 + 2 * c.lean / 3, 6),
                  j4 = b.joint(120.5 + c.lean, 9);
        for (const auto& [i, j] : {std::pair{j1, j2}, std::pair{j2, j3}, std::pair{j3, j4}}) b.member(i, j, 0, 0, 100, 1e14, Width);
        // Across the beam at its middle, split over the two middle joints: the rigid beam shifts by P/kL.
        b.jointLoad(j2, 1, 0, P / 2, 0);
        b.jointLoad(j3, 1, 0, P / 2, 0);
        const PlaneOutcome outcome = b.run();
        if (!c.plumb) {
            ExpectRefused(b, outcome);
            continue;
        }
        ASSERT_TRUE(outcome.ok) << outcome.message;
        for (const int j : {j1, j2, j3, j4}) {
            EXPECT_NEAR(b.displacement(j).x, P / (k * L), 1e-4 * P / (k * L)) << j;
            EXPECT_NEAR(b.displacement(j).y, 0, 1e-9 * P / (k * L)) << j;
        }
    }
}

// A rigid foundation beam held only vertically at its left end (a roller), typed with its far end a
// fraction of a millimetre higher: its slide along the line is free once it lies level, and a uniform
// load q turns it about the roller, q·L²/2 = k·θ·L³/3: the far end sinks by θ·L = 1.5·q/k.
TEST(NearlyLevelFoundationBeam, RigidBeamOnARollerTurnsAboutIt)
{
    struct Rise {
        const char* name;
        double rise;
    };
    const double q = 3;
    const Rise rises[] = {{"level", 0}, {"far end 0.5 mm higher", 0.0005}, {"far end 0.9 mm higher, the middle joint typed level", 0.0009}};
    for (const Rise& c : rises) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        const int j1 = b.joint(37.25, 12.5, 3), j2 = b.joint(42.25, 12.5 + (c.rise < 0.0008 ? c.rise / 2 : 0)), j3 = b.joint(47.25, 12.5 + c.rise);
        const int type = b.loadType(1, q);
        b.memberLoad(b.member(j1, j2, 0, 0, 100, 1e14, Width), 1, type);
        b.memberLoad(b.member(j2, j3, 0, 0, 100, 1e14, Width), 1, type);
        const PlaneOutcome outcome = b.run();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        EXPECT_NEAR(b.displacement(j1).y, 0, 1e-9 * q / k);
        EXPECT_NEAR(b.displacement(j2).y, 0.75 * q / k, 1e-3 * q / k);
        EXPECT_NEAR(b.displacement(j3).y, 1.5 * q / k, 1e-3 * q / k);
        for (const int j : {j1, j2, j3}) EXPECT_NEAR(b.displacement(j).x, 0, 1e-9 * q / k) << j;
    }
}

// The level the run lays such a beam on: the height more than half of its joints share, so that one
// joint typed a millimetre off moves alone, else their mean height. The joints keep their X.
TEST(NearlyLevelFoundationBeam, TheLevelIsTheHeightMostJointsShareElseTheMean)
{
    struct Heights {
        const char* name;
        std::vector<double> y;
        double level;
    };
    const std::vector<Heights> cases = {
        {"one joint of five typed 0.8 mm high", {4.25, 4.25, 4.2508, 4.25, 4.25}, double(float(4.25))},
        {"two of five at one height, three at another", {4.251, 4.25, 4.251, 4.25, 4.251}, double(float(4.251))},
        {"three heights, none shared by most", {4.25, 4.2504, 4.2508},
         (double(float(4.25)) + double(float(4.2504)) + double(float(4.2508))) / 3},
    };
    for (const Heights& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        std::vector<int> joints;
        for (std::size_t i = 0; i < c.y.size(); ++i) joints.push_back(b.joint(-20 + 2.5 * static_cast<double>(i), c.y[i]));
        for (std::size_t i = 0; i + 1 < joints.size(); ++i) b.member(joints[i], joints[i + 1], 0, 0, 100, 1e5, Width);
        b.jointLoad(joints[1], 1, 0, 0, 5);
        b.runOk();
        ASSERT_EQ(b.s.AnalysisJointPlaces.size(), joints.size() + 1);
        for (std::size_t i = 0; i < joints.size(); ++i) {
            EXPECT_EQ(b.s.AnalysisJointPlaces[static_cast<std::size_t>(joints[i])][1], c.level) << i;
            EXPECT_EQ(b.s.AnalysisJointPlaces[static_cast<std::size_t>(joints[i])][0], -20 + 2.5 * static_cast<double>(i)) << i;
        }
    }
}

// Free ends (end code 3 where a beam ends without a support) leave the end joints without unknowns of
// their own, but the end members still lie where those joints were typed: a level beam typed to 1 mm
// with its ends so coded is the level beam meant all the same. Under q over its whole plan it settles
// by q/k at every joint, free ends included, without bending or moving along its line; a 1:100 slope
// so coded slides under the same load and is refused.
TEST(NearlyLevelFoundationBeam, FreeEndsAreLaidOnTheLevelWithTheRest)
{
    struct Heights {
        const char* name;
        std::vector<double> y;
        bool level;
    };
    const std::vector<Heights> cases = {
        {"exactly level", {0, 0, 0, 0}, true},
        {"every second joint typed 1 mm high", {0, 0.001, 0, 0.001}, true},
        {"only the right free end typed 1 mm high", {0, 0, 0, 0.001}, true},
        {"only the left free end typed 0.6 mm low, 300 m out", {-0.0006, 0, 0, 0}, true},
        {"a 1:100 slope", {0, 0.033, 0.067, 0.1}, false},
    };
    const double q = 2;
    for (const Heights& c : cases) {
        for (const bool column : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (column ? ", with a column" : ""));
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = Ko;
            const double x0 = c.y[0] < 0 ? 300 : 0, y0 = c.y[0] < 0 ? 300 : 0;
            std::vector<int> joints;
            for (std::size_t i = 0; i < c.y.size(); ++i)
                joints.push_back(b.joint(x0 + std::round(10000.0 * static_cast<double>(i) / 3) / 1000, y0 + c.y[i]));
            std::vector<int> members;
            for (std::size_t i = 0; i + 1 < joints.size(); ++i)
                members.push_back(b.member(joints[i], joints[i + 1], i == 0 ? 3 : 0, i + 2 == joints.size() ? 3 : 0, 100, 1e5, Width));
            const int type = b.loadType(1, q);
            for (const int m : members) b.memberLoad(m, 1, type);
            if (column) {
                // An unloaded column on joint 2 changes nothing of the settlement.
                const PlaneJointRecord& foot = b.s.PlaneJointTable[joints[1]];
                b.member(joints[1], b.joint(foot.X, foot.Y + 3));
            }
            const PlaneOutcome outcome = b.run();
            if (!c.level) {
                ExpectRefused(b, outcome);
                continue;
            }
            ASSERT_TRUE(outcome.ok) << outcome.message;
            for (const int j : joints) {
                EXPECT_NEAR(b.displacement(j).y, q / k, 1e-4 * q / k) << j;
                EXPECT_NEAR(b.displacement(j).x, 0, 1e-6 * q / k) << j;
            }
            for (const int m : members) EXPECT_NEAR(b.element(m).MomentI[1], 0, 1e-4 * q * 10 * 10);
        }
    }
}

}  // namespace
}  // namespace kiv1
