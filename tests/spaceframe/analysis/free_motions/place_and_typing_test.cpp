// Sound structures whose supports leave a motion free, typed as engineers type them (to 0.1 mm and to
// 1 mm), standing at the origin or up to a kilometre away, with members of very different stiffness side
// by side: each runs with the support reactions of its hand calculation.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

// A support's vertical reaction (t, upward) in the hand calculation.
struct Reaction {
    std::int32_t joint;
    double value;
};

struct HandCase {
    const char* name;
    // Builds the structure; returns the reactions by hand.
    std::function<std::vector<Reaction>(ProgramState&, ModelBuilder&, const Placement&)> build;
};

const HandCase handCases[] = {
    {"six spans of 4.35 m on a pin and rollers",
     [](ProgramState&, ModelBuilder& m, const Placement& p) {
         // Three-moment equation over six equal spans: support moments 11/104, 8/104, 9/104 qL², so the
         // supports take 41/104, 118/104, 100/104 and 106/104 qL from the end inwards.
         constexpr double L = 4.35, q = 2.5;
         for (int i = 0; i <= 6; ++i)
             joint(m, p.At(i * L, 0), i == 0 ? 2 : 3);
         for (std::int32_t i = 1; i <= 6; ++i) {
             m.Member(i, i + 1, testing::Ipe300);
             m.MemberLoad(i, 1, 2, 1, float(q), float(q), 0, 1000);
         }
         const double share[7] = {41, 118, 100, 106, 100, 118, 41};
         std::vector<Reaction> r;
         for (std::int32_t j = 1; j <= 7; ++j)
             r.push_back({j, share[j - 1] / 104 * q * L});
         return r;
     }},
    {"sloping Gerber beam on a pin and three rollers, two hinges",
     [](ProgramState&, ModelBuilder& m, const Placement& p) {
         // Three spans of a = 6.2 m in plan rising 1 in 4, hinges c = 1.4 m into the middle span from both
         // of its supports, 1.8 t per metre of plan down. The hung middle piece (6.2 - 2.8 = 3.4 m) puts
         // q·3.4/2 on each cantilever tip. Each end span with its overhang, by moments about its inner
         // support: R_end · a = q·a²/2 - q·c²/2 - (q·3.4/2)·c; the inner support takes the rest of
         // q(a + c) + q·3.4/2.
         constexpr double a = 6.2, c = 1.4, q = 1.8, slope = 0.25;
         const double stations[6] = {0, a, a + c, 2 * a - c, 2 * a, 3 * a};
         const int supports[6] = {2, 3, 0, 0, 3, 3};
         for (int i = 0; i < 6; ++i)
             joint(m, p.At(stations[i], stations[i] * slope), supports[i]);
         m.Member(1, 2, testing::Hea200);
         m.Member(2, 3, testing::Hea200, 0, 0, 1);
         m.Member(3, 4, testing::Hea200);
         m.Member(4, 5, testing::Hea200, 0, 1, 0);
         m.Member(5, 6, testing::Hea200);
         for (std::int32_t member = 1; member <= 5; ++member)
             m.MemberLoad(member, 1, 2, 0, float(q), float(q), 0, 1000);
         const double hung = q * (a - 2 * c) / 2;
         const double end = (q * a * a / 2 - q * c * c / 2 - hung * c) / a;
         const double inner = q * (a + c) + hung - end;
         return std::vector<Reaction>{{1, end}, {2, inner}, {5, inner}, {6, end}};
     }},
    {"pin-roller line of E 2.1e4, 1e10, 2.1e4",
     [](ProgramState& s, ModelBuilder& m, const Placement& p) {
         // Three members of 3 m, the stiff one in the middle, between a pin and a roller: one simple span of
         // 9 m. 2 t down at 3 m and 1 t/m on the whole: the pin takes 2·6/9 + 4.5 t.
         s.MaterialTable[2] = s.MaterialTable[1];
         s.MaterialTable[2].E = 1e10f;
         s.MaterialTable[1].E = 2.1e4f;
         for (int i = 0; i <= 3; ++i)
             joint(m, p.At(3.0 * i, 0), i == 0 ? 2 : i == 3 ? 3 : 0);
         for (std::int32_t i = 1; i <= 3; ++i) {
             m.Member(i, i + 1, {1500, 312500, 112500, 264000});  // 30/50 concrete
             m.MemberLoad(i, 1, 2, 1, 1, 1, 0, 1000);
         }
         s.MemberTable[2].Material = 1;
         m.JointLoad(2, 1, 0, 0, 2);
         return std::vector<Reaction>{{1, 2.0 * 6 / 9 + 4.5}, {4, 2.0 * 3 / 9 + 4.5}};
     }},
    {"pin-jointed plane truss in a vertical plane",
     [](ProgramState&, ModelBuilder& m, const Placement& p) {
         // Two panels of 3.6 m, 2.7 m high, a pin and a roller, every bar hinged at both ends; 4 t down at
         // the top joint over the first quarter: the roller takes 4 · 1.8 / 7.2 = 1 t, the pin 3 t.
         constexpr double w = 7.2, h = 2.7;
         const std::int32_t b1 = joint(m, p.At(0, 0), 2), b2 = joint(m, p.At(w / 2, 0)), b3 = joint(m, p.At(w, 0), 3);
         const std::int32_t t1 = joint(m, p.At(w / 4, h)), t2 = joint(m, p.At(3 * w / 4, h));
         for (const auto& [i, j] : {std::pair{b1, b2}, {b2, b3}, {t1, t2}, {b1, t1}, {t1, b2}, {b2, t2}, {t2, b3}})
             m.Member(i, j, testing::Hea200, 0, 1, 1, "T");
         m.JointLoad(t1, 1, 0, 0, 4);
         return std::vector<Reaction>{{b1, 3}, {b3, 1}};
     }},
    {"plane truss of rigid chords and posts and pinned diagonals in a vertical plane",
     [](ProgramState&, ModelBuilder& m, const Placement& p) {
         // Three panels of 2.4 m, 1.8 m high, on a pin and a roller; chords and posts rigid, diagonals
         // hinged at both ends. 6 t down at the second bottom joint: the roller takes 6 · 2.4 / 7.2 = 2 t.
         constexpr double w = 2.4, h = 1.8;
         std::int32_t bottom[4], top[4];
         for (int i = 0; i < 4; ++i) {
             bottom[i] = joint(m, p.At(w * i, 0), i == 0 ? 2 : i == 3 ? 3 : 0);
             top[i] = joint(m, p.At(w * i, h));
         }
         for (int i = 0; i < 3; ++i) {
             m.Member(bottom[i], bottom[i + 1], testing::Hea200, 0, 0, 0, "C");
             m.Member(top[i], top[i + 1], testing::Hea200, 0, 0, 0, "C");
             m.Member(i < 2 ? bottom[i] : top[i], i < 2 ? top[i + 1] : bottom[i + 1], testing::Hea200, 0, 1, 1, "D");
         }
         // Posts of a square tube: a vertical member's section axes lie along X and Y whatever the plane.
         for (int i = 0; i < 4; ++i)
             m.Member(bottom[i], top[i], {37.6f, 2130, 2130, 3350}, 0, 0, 0, "P");
         m.JointLoad(bottom[1], 1, 0, 0, 6);
         return std::vector<Reaction>{{bottom[0], 4}, {bottom[3], 2}};
     }},
};

const Placement placements[] = {
    {{0, 0, 0}, 17, 0},
    {{0, 0, 0}, 33.7, 1e-4},
    {{0, 0, 0}, 1.7, 1e-3},
    {{41.37, -39.82, 2.5}, 121.3, 1e-4},
    {{-289.14, -215.06, -11.3}, 36.9, 1e-4},
    {{-289.14, -215.06, -11.3}, 211.4, 1e-3},
    {{498.2, 476.9, 18.7}, 307.5, 1e-4},
    {{-705.3, 702.4, -3.9}, 66.6, 1e-3},
};

std::string describe(const Placement& p)
{
    return "at (" + std::to_string(p.origin[0]) + ", " + std::to_string(p.origin[1]) + ", " +
           std::to_string(p.origin[2]) + "), bearing " + std::to_string(p.bearing) + "°, typed to " +
           std::to_string(p.step * 1000) + " mm";
}

TEST(PlaceAndTyping, FreeStructuresRunWithTheirHandReactionsWhereverTheyStand)
{
    const std::string folder = FreshFolder("place_and_typing");
    int runs = 0;
    for (const HandCase& c : handCases)
        for (const Placement& p : placements) {
            const std::string what = std::string(c.name) + " " + describe(p);
            EnglishModel model(folder + "/R" + std::to_string(runs++));
            auto& [s, m] = model;
            const std::vector<Reaction> expected = c.build(s, m, p);
            AnalysisRun run(s);
            if (!run.Run()) {
                ADD_FAILURE() << what << ": " << run.report.lines.front();
                continue;
            }
            double largest = 0;
            for (const Reaction& r : expected)
                largest = std::max(largest, std::fabs(r.value));
            for (const Reaction& r : expected)
                EXPECT_NEAR(-1e20 * run.Displacement(r.joint, 1)[3], r.value, 1e-3 * largest)
                    << what << ", joint " << r.joint;
            // The loads lie in the structure's vertical plane: no joint moves across it or turns about the
            // line of its bearing (the free motions), beyond what rounding leaves.
            const double b = p.bearing * Degree;
            for (std::int32_t j = 1; j <= s.JointCount; ++j) {
                const JointDisplacementRecord d = run.Displacement(j, 1);
                EXPECT_LT(std::fabs(-d[1] * std::sin(b) + d[2] * std::cos(b)), 1e-6) << what << ", joint " << j;
                EXPECT_LT(std::fabs(d[4] * std::cos(b) + d[5] * std::sin(b)), 1e-4) << what << ", joint " << j;
            }
        }
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

// Two members of 3 m whose middle joint stands `kink` (m) off the line of the ends in plan, on a bearing
// of 23.4°, 250 m out; 10 t down at the kink. `support` at both ends (1 fixed) or a pin and a roller.
struct KinkedLine {
    ProgramState& s;
    ModelBuilder& m;
    KinkedLine(EnglishModel& model, double kink, bool fixedEnds) : s(model.s), m(model.m)
    {
        const Placement p{{251.37, -188.42, 6.3}, 23.4, 0};
        joint(m, p.At(0, 0), fixedEnds ? 1 : 2);
        joint(m, p.At(3, 0, kink));
        joint(m, p.At(6, 0), fixedEnds ? 1 : 3);
        m.Member(1, 2, testing::Ipe300);
        m.Member(2, 3, testing::Ipe300);
        m.JointLoad(2, 1, 0, 0, 10);
    }
};

TEST(PlaceAndTyping, LineFixedAtItsEndsAndKinkedIsAnalysedAsTypedEitherSideOfTheMillimetre)
{
    // No free motion is near: the kink is a lever. The load P at a kink e off the line of the fixed ends
    // turns it by P·e, which the two equal ends share: P·e/2 each about the line (0.2 mm: 1e-3 tm). The
    // kink is the one the single-precision coordinates hold, 250 m out (within some 1e-5 m of it), on
    // either side of the millimetre the typing tolerance takes.
    const std::string folder = FreshFolder("place_and_typing_kinked_fixed");
    constexpr double P = 10;
    int runs = 0;
    for (const double kink : {0.0002, 0.0009, 0.0015, 0.005}) {
        const std::string what = "kink " + std::to_string(kink * 1000) + " mm";
        EnglishModel model(folder + "/K" + std::to_string(runs++));
        KinkedLine line(model, kink, true);
        auto place = [&](std::int32_t j) {
            const JointRecord& r = model.s.JointTable[static_cast<std::size_t>(j)];
            return Point{double(r.X), double(r.Y), double(r.Z)};
        };
        const Point a = place(1), k = place(2), c = place(3);
        const Point ac{c[0] - a[0], c[1] - a[1], c[2] - a[2]}, ak{k[0] - a[0], k[1] - a[1], k[2] - a[2]};
        const double e = std::fabs(ac[0] * ak[1] - ac[1] * ak[0]) / std::hypot(ac[0], ac[1]);
        ASSERT_NEAR(e, kink, 2e-5) << what;
        AnalysisRun run(model.s);
        ASSERT_TRUE(run.Run()) << what << ": " << run.report.lines.front();
        const double b = 23.4 * Degree;
        for (const std::int32_t end : {1, 3}) {
            const JointDisplacementRecord d = run.Displacement(end, 1);
            const double torque = -1e20 * (d[4] * std::cos(b) + d[5] * std::sin(b));
            EXPECT_NEAR(std::fabs(torque), P * e / 2, 0.02 * P * e / 2) << what << ", end " << end;
            EXPECT_NEAR(-1e20 * d[3], P / 2, 1e-4) << what << ", end " << end;
        }
    }
}

TEST(PlaceAndTyping, KinkedPinRollerLineRunsAsStraightOrFailsButNeverSpins)
{
    // A pin and a roller leave the spin about the line of the ends free. Within the typing tolerance t
    // (1 mm) of one line the line is the straight line it was meant to be: it runs with P/2 at each end and
    // nothing turns about it. A middle joint e off the line through the ends has a line passing e/2 from
    // each joint: within the tolerance, 1 mm and a unit of single precision of the joints' 320 m from the
    // origin (1.02 mm), up to e = 2t = 2.04 mm. Beyond it the kink is meant, and the load at it drives that
    // free spin: the run fails naming the joint and direction. On neither side does a joint turn radians.
    const std::string folder = FreshFolder("place_and_typing_kinked_pinned");
    struct Case {
        double kink;  // m
        bool runs;
    };
    const Case cases[] = {{0, true},      {0.0003, true},  {0.0009, true}, {0.0014, true}, {0.0017, true},
                          {0.0019, true}, {0.0022, false}, {0.005, false}, {0.05, false}};
    int runs = 0;
    for (const Case& c : cases) {
        EnglishModel model(folder + "/K" + std::to_string(runs++));
        KinkedLine line(model, c.kink, false);
        AnalysisRun run(model.s);
        const bool ran = run.Run();
        const std::string what = "kink " + std::to_string(c.kink * 1000) + " mm";
        EXPECT_EQ(ran, c.runs) << what << ": " << run.report.lines.front();
        if (!ran) {
            EXPECT_TRUE(run.HasLine(" joint free")) << what;
            continue;
        }
        for (const std::int32_t end : {1, 3})
            EXPECT_NEAR(-1e20 * run.Displacement(end, 1)[3], 5, 1e-4) << what << ", end " << end;
        for (std::int32_t j = 1; j <= 3; ++j) {
            const JointDisplacementRecord d = run.Displacement(j, 1);
            EXPECT_LT(std::hypot(d[4], d[5], d[6]), 0.05) << what << ", joint " << j;
        }
    }
}

}  // namespace
}  // namespace kiv3d
