// Structures with a free motion standing on skew bearings, as engineers type them: sloping continuous beams
// typed exactly near an axis, an arch and a two-bay frame on pins in skew vertical planes typed to the
// millimetre, long beams typed to the millimetre, and lines kinked beyond the typing tolerance. Each runs
// with the member forces of the same structure exact along an axis (or turned to 45°), or fails naming a
// joint and a direction; none prints a turn of radians.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"
#include "spaceframe/model/model_validity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

// The run's answers in the structure's own terms: each element's end forces as the bearing leaves them
// (axial force, torsion, and the sizes of the shear and of the bending moment at each end: a vertical
// member's section axes keep their bearing, so its shear and moment fall on other local axes on another
// bearing), each joint's vertical reaction, its moves along and across the bearing and up, and its turns,
// loading 1.
struct Answers {
    bool ran = false;
    std::string firstLine;
    std::vector<std::array<double, 8>> forces;
    std::vector<double> upward;        // vertical reactions (t)
    std::vector<std::array<double, 3>> moves;  // along, across, up (m)
    double largestTurn = 0;
};

Answers run(EnglishModel& model, const Placement& p)
{
    AnalysisRun analysis(model.s);
    Answers answers;
    answers.ran = analysis.Run();
    answers.firstLine = analysis.report.lines.empty() ? "" : analysis.report.lines.front();
    if (!answers.ran)
        return answers;
    const Point u = p.Along(), n{-u[1], u[0], 0};
    for (std::int32_t e = 1; e <= model.s.AnalysisElementCount; ++e) {
        const MemberForceRecord r = analysis.Forces(e, 1);
        // Fields: Ni Nj Txi Txj Tyi Tyj Mxi Mxj Myi Myj Mbi Mbj.
        const auto& f = r.Forces;
        answers.forces.push_back({f[0], f[1], std::hypot(f[2], f[4]), std::hypot(f[3], f[5]), std::hypot(f[6], f[8]),
                                  std::hypot(f[7], f[9]), f[10], f[11]});
    }
    for (std::int32_t j = 1; j <= model.s.JointCount; ++j) {
        const JointDisplacementRecord d = analysis.Displacement(j, 1);
        const bool held = SupportRestraints(model.s.JointTable[static_cast<std::size_t>(j)].Support)[3];
        answers.upward.push_back(held ? -1e20 * d[3] : 0.0);  // the spring's push, upward for a load down
        answers.moves.push_back({held ? 0.0 : d[1] * u[0] + d[2] * u[1], d[1] * n[0] + d[2] * n[1], held ? 0.0 : d[3]});
        answers.largestTurn = std::max(answers.largestTurn, std::hypot(d[4], d[5], d[6]));
    }
    return answers;
}

// The largest difference of the element forces and vertical reactions over the largest of the reference's.
double difference(const Answers& a, const Answers& reference)
{
    double largest = 0, worst = 0;
    for (std::size_t e = 0; e < reference.forces.size(); ++e)
        for (std::size_t k = 0; k < 8; ++k) {
            largest = std::max(largest, std::fabs(reference.forces[e][k]));
            worst = std::max(worst, std::fabs(a.forces[e][k] - reference.forces[e][k]));
        }
    for (std::size_t j = 0; j < reference.upward.size(); ++j) {
        largest = std::max(largest, std::fabs(reference.upward[j]));
        worst = std::max(worst, std::fabs(a.upward[j] - reference.upward[j]));
    }
    return worst / largest;
}

// A continuous beam of `spans` plan spans of `span` m rising `slope` per plan metre, on a pin at its first
// joint and rollers holding Z at the others, `q` t per metre of plan down on every span.
void slopingBeam(ModelBuilder& m, const Placement& p, int spans, double span, double slope, float q)
{
    for (int i = 0; i <= spans; ++i)
        joint(m, p.At(i * span, i * span * slope), i == 0 ? 2 : 3);
    for (int i = 1; i <= spans; ++i) {
        const std::int32_t member = m.Member(i, i + 1, testing::Ipe300);
        m.MemberLoad(member, 1, 2, 0, q, q, 0, 1000);
    }
}

TEST(SkewStructures, ExactSlopingBeamNearAnAxisGivesTheForcesOfTheBeamAt45Degrees)
{
    // Four equal plan spans of 4.35 m under 2 t per metre of plan: the supports take 11/28, 32/28, 26/28,
    // 32/28, 11/28 of qL whatever the slope (the vertical loads and reactions bend it as the level beam of
    // the plan spans). Near an axis and at 45° the member forces are the same.
    const std::string folder = FreshFolder("skew_sloping_beam");
    const double qL = 2 * 4.35, shares[5] = {11.0 / 28, 32.0 / 28, 26.0 / 28, 32.0 / 28, 11.0 / 28};
    int runs = 0;
    for (const double slope : {1e-5, 1e-3, 0.3}) {
        EnglishModel turned(folder + "/R" + std::to_string(runs++));
        const Placement at45{{0, 0, 0}, 45, 0};
        slopingBeam(turned.m, at45, 4, 4.35, slope, 2);
        const Answers reference = run(turned, at45);
        ASSERT_TRUE(reference.ran) << reference.firstLine;
        for (const double bearing : {0.3, 1.0, 5.0, 87.0}) {
            const std::string what = "bearing " + std::to_string(bearing) + "°, slope " + std::to_string(slope);
            EnglishModel model(folder + "/B" + std::to_string(runs++));
            const Placement p{{0, 0, 0}, bearing, 0};
            slopingBeam(model.m, p, 4, 4.35, slope, 2);
            const Answers answers = run(model, p);
            ASSERT_TRUE(answers.ran) << what << ": " << answers.firstLine;
            EXPECT_LT(difference(answers, reference), 1e-4) << what;
            for (std::size_t j = 0; j < 5; ++j)
                EXPECT_NEAR(answers.upward[j], shares[j] * qL, 1e-4 * qL) << what << ", joint " << j + 1;
            EXPECT_LT(answers.largestTurn, 0.01) << what;
        }
    }
}

TEST(SkewStructures, TorqueAboutASlopingBeamsLineFailsAtEveryBearing)
{
    // Four plan spans of 5 m rising 0.02 per plan metre, on a pin and rollers, 20 t per metre of plan down
    // and 100 t down at the middle joint: the rollers hold no spin about the line. A torque of 0.01 tm about
    // the bearing at the middle joint does 0.01 × cos(1.15°) of work along a unit spin; the loads' rounding
    // there is some 1e-6 of the end moments (20 · 25 / 12 = 41.7 tm at each end joint) times the unit turn,
    // 1e-4. The torque drives the spin at every bearing; without it the beam runs, its supports taking
    // 11/28, 32/28, 26/28, 32/28 and 11/28 of qL.
    const std::string folder = FreshFolder("skew_torque_about_line");
    const double qL = 20 * 5.0, shares[5] = {11.0 / 28, 32.0 / 28, 26.0 / 28, 32.0 / 28, 11.0 / 28};
    int runs = 0;
    for (const double bearing : {0.0, 1.0, 30.0, 45.0, 87.0})
        for (const double step : {0.0, 1e-3})
            for (const bool torque : {false, true}) {
                const std::string what = "bearing " + std::to_string(bearing) + "°, typed to " +
                                         std::to_string(step * 1000) + " mm" + (torque ? ", torque" : "");
                EnglishModel model(folder + "/T" + std::to_string(runs++));
                const Placement p{{12.5, 3.2, 0}, bearing, step};
                slopingBeam(model.m, p, 4, 5, 0.02, 20);
                const Point u = p.Along();
                model.m.JointLoad(3, 1, 0, 0, 100, torque ? float(0.01 * u[0]) : 0.0f, torque ? float(0.01 * u[1]) : 0.0f, 0);
                const Answers answers = run(model, p);
                if (torque) {
                    EXPECT_FALSE(answers.ran) << what << ": the beam turned " << answers.largestTurn << " rad";
                    EXPECT_NE(answers.firstLine.find(" joint free"), std::string::npos) << what << ": " << answers.firstLine;
                    continue;
                }
                ASSERT_TRUE(answers.ran) << what << ": " << answers.firstLine;
                // Typed to 1 mm, a plan span is up to 1 mm off its 5 m: its reactions some 2e-4 off the shares.
                const double within = (step > 0 ? 1e-3 : 1e-4) * qL;
                EXPECT_NEAR(answers.upward[2], shares[2] * qL + 100, within) << what;
                for (const std::size_t j : {0u, 1u, 3u, 4u})
                    EXPECT_NEAR(answers.upward[j], shares[j] * qL, within) << what << ", joint " << j + 1;
            }
}

// An arch of six elements on two pins, on a parabola of span 12 m and rise 3 m, `p` giving its plane.
void arch(ModelBuilder& m, const Placement& p)
{
    for (int i = 0; i <= 6; ++i) {
        const double x = 2.0 * i;
        joint(m, p.At(x, 4 * 3 * x * (12 - x) / 144), i == 0 || i == 6 ? 2 : 0);
    }
    for (int i = 1; i <= 6; ++i)
        m.Member(i, i + 1, testing::Hea200);
    const Point u = p.Along();
    m.JointLoad(3, 1, float(u[0]), float(u[1]), 0);  // 1 t in its plane
    m.JointLoad(4, 1, 0, 0, 5);                        // 5 t down at the crown
}

// A two-bay frame on three pinned bases, bays of 6 m, `height` m high, rigid joints, 3 t down at each top and
// 2 t/m on the beams; with `push`, 1 t along the bearing at the first top. The columns are square tubes:
// a vertical member's section axes keep their bearing whatever the frame's, so only a section alike about
// both axes makes the frame on a skew bearing the same structure as along X.
void twoBayFrame(ModelBuilder& m, const Placement& p, bool push, double height = 4)
{
    for (int i = 0; i < 3; ++i) {
        joint(m, p.At(6.0 * i, 0), 2);
        joint(m, p.At(6.0 * i, height));
    }
    for (int i = 0; i < 3; ++i)
        m.Member(2 * i + 1, 2 * i + 2, Section{37.6f, 2130, 2130, 3350}, 0, 0, 0, "C");
    for (int i = 0; i < 2; ++i) {
        const std::int32_t beam = m.Member(2 * i + 2, 2 * i + 4, testing::Ipe300, 0, 0, 0, "B");
        m.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    }
    for (int i = 0; i < 3; ++i)
        m.JointLoad(2 * i + 2, 1, 0, 0, 3);
    if (push) {
        const Point u = p.Along();
        m.JointLoad(2, 1, float(u[0]), float(u[1]), 0);
    }
}

TEST(SkewStructures, ArchAndFrameOnPinsInSkewPlanesTypedToTheMillimetreRunAsAlongAnAxis)
{
    // Each turns about the line of its pins, which nothing holds and no load in its plane drives. Typed to
    // 1 mm and 0.1 mm in skew vertical planes, near the origin and a kilometre out (typed exactly there:
    // single precision), they give the member forces and vertical reactions of the same structure typed
    // exactly along X, and they move along and across their plane as along X: across it no more than the
    // part of the loads the millimetres tilt out of it moves them (a 1e-4 tilt of 1 t moves the arch's crown
    // some 1e-5 m across its plane; nothing turns about the line of the pins).
    const std::string folder = FreshFolder("skew_arch_frame");
    struct Build {
        const char* name;
        std::function<void(ModelBuilder&, const Placement&)> build;
    };
    const Build builds[] = {
        {"arch", [](ModelBuilder& m, const Placement& p) { arch(m, p); }},
        {"two-bay frame", [](ModelBuilder& m, const Placement& p) { twoBayFrame(m, p, false); }},
        {"two-bay frame pushed in its plane", [](ModelBuilder& m, const Placement& p) { twoBayFrame(m, p, true); }},
        {"two-bay frame 4.15 m high", [](ModelBuilder& m, const Placement& p) { twoBayFrame(m, p, false, 4.15); }},
    };
    const Placement placements[] = {
        {{0, 0, 0}, 22.8, 1e-3}, {{0, 0, 0}, 31, 1e-4},   {{0, 0, 0}, 31, 1e-3},
        {{705.3, -702.4, 3.1}, 31, 0}, {{-12.5, 40.1, 0}, 89.95, 1e-3}, {{0, 0, 0}, 0.05, 1e-4},
        // Standing on a podium 12.6 m up, and at a site level of +120 m 5 km out: single precision leaves a
        // column 4.15 m high 0.4 and 1.5 µm off its length rounded to 0.01 mm.
        {{0, 0, 12.6}, 45, 0}, {{3517.25, -4012.8, 120}, 45, 0}, {{3517.25, -4012.8, 120}, 30, 1e-3},
    };
    int runs = 0;
    for (const Build& b : builds) {
        EnglishModel exact(folder + "/X" + std::to_string(runs++));
        const Placement alongX{};
        b.build(exact.m, alongX);
        const Answers reference = run(exact, alongX);
        ASSERT_TRUE(reference.ran) << b.name << ": " << reference.firstLine;
        double largestMove = 0;
        for (const auto& move : reference.moves)
            largestMove = std::max({largestMove, std::fabs(move[0]), std::fabs(move[2])});
        for (const Placement& p : placements) {
            const std::string what = std::string(b.name) + " at " + std::to_string(p.bearing) + "°, typed to " +
                                      std::to_string(p.step * 1000) + " mm, " + std::to_string(p.origin[0]) + " m out";
            EnglishModel model(folder + "/S" + std::to_string(runs++));
            b.build(model.m, p);
            const Answers answers = run(model, p);
            ASSERT_TRUE(answers.ran) << what << ": " << answers.firstLine;
            EXPECT_LT(difference(answers, reference), 5e-3) << what;
            for (std::size_t j = 0; j < answers.moves.size(); ++j) {
                EXPECT_LT(std::fabs(answers.moves[j][1]), 1e-2 * largestMove + 1e-9) << what << ", joint " << j + 1 << " across";
                EXPECT_NEAR(answers.moves[j][0], reference.moves[j][0], 5e-3 * largestMove + 1e-9) << what << ", joint " << j + 1;
                EXPECT_NEAR(answers.moves[j][2], reference.moves[j][2], 5e-3 * largestMove + 1e-9) << what << ", joint " << j + 1;
            }
            EXPECT_LT(answers.largestTurn, 0.01) << what;
        }
    }
}

TEST(SkewStructures, LongBeamsTypedToTheMillimetreRunAsTheBeamAlongAnAxis)
{
    // A 20-span beam at 27° (rounding X and Y to 1 mm leaves middle joints 1.07 mm off the line through the
    // ends, 0.7 mm off the line that fits best) under 2 t/m of plan; a six-span beam at 36.87° (a 3:4 slope
    // in plan, its joints within single precision of their line) with 0.5 t/m on its third span alone.
    // Each runs with the member forces and reactions of the same beam typed exactly along X.
    const std::string folder = FreshFolder("skew_long_beams");
    struct Beam {
        const char* name;
        int spans;
        double bearing;
        int loadedSpan;  // 0: every span
        float q;
    };
    const Beam beams[] = {{"20 spans", 20, 27, 0, 2}, {"six spans, one loaded", 6, 36.8699, 3, 0.5f}};
    int runs = 0;
    for (const Beam& beam : beams) {
        auto build = [&beam](ModelBuilder& m, const Placement& p) {
            for (int i = 0; i <= beam.spans; ++i)
                joint(m, p.At(4.35 * i, 0), i == 0 ? 2 : 3);
            for (int i = 1; i <= beam.spans; ++i) {
                const std::int32_t member = m.Member(i, i + 1, testing::Ipe300, 0, 0, 0, "M");
                if (beam.loadedSpan == 0 || beam.loadedSpan == i)
                    m.MemberLoad(member, 1, 2, 1, beam.q, beam.q, 0, 1000);
            }
        };
        EnglishModel exact(folder + "/X" + std::to_string(runs++));
        build(exact.m, Placement{});
        const Answers reference = run(exact, Placement{});
        ASSERT_TRUE(reference.ran) << beam.name << ": " << reference.firstLine;
        for (const double step : {1e-3, 1e-4}) {
            const std::string what = std::string(beam.name) + " typed to " + std::to_string(step * 1000) + " mm";
            EnglishModel model(folder + "/S" + std::to_string(runs++));
            const Placement p{{3.217, -8.441, 2.5}, beam.bearing, step};
            build(model.m, p);
            const Answers answers = run(model, p);
            ASSERT_TRUE(answers.ran) << what << ": " << answers.firstLine;
            EXPECT_LT(difference(answers, reference), 5e-3) << what;
            EXPECT_LT(answers.largestTurn, 0.01) << what;
        }
    }
}

TEST(SkewStructures, LineKinkedBeyondTheToleranceCarriesTheTorqueOrFailsButNeverSpins)
{
    // A pin-roller line of 13 joints 1 m apart whose unsupported middle joint is typed 1.2 or 2 mm off the
    // line in plan (1.1 and 1.8 mm off the line that fits best: beyond the 1 mm tolerance, so meant), 10 t
    // down there. The spin about the line of the ends moves that joint alone, which nothing holds: the load
    // drives it with a torque of P·e, and the run fails naming a joint and direction. Or, where single
    // precision leaves the other joints off that line, their rollers hold the spin through those levers:
    // the run then carries the torque and nothing turns radians.
    const std::string folder = FreshFolder("skew_kinked_line");
    int runs = 0;
    for (const double kink : {0.0012, 0.002, 0.005})
        for (const double bearing : {0.0, 33.0, 90.0}) {
            const std::string what = "kink " + std::to_string(kink * 1000) + " mm at " + std::to_string(bearing) + "°";
            EnglishModel model(folder + "/K" + std::to_string(runs++));
            auto& [s, m] = model;
            const Placement p{{10.5, -3.25, 1.2}, bearing, 0};
            for (int i = 0; i <= 12; ++i)
                joint(m, p.At(i, 0, i == 6 ? kink : 0), i == 0 ? 2 : i == 6 ? 0 : 3);
            for (int i = 1; i <= 12; ++i)
                m.Member(i, i + 1, testing::Ipe300);
            m.JointLoad(7, 1, 0, 0, 10);
            AnalysisRun analysis(s);
            if (!analysis.Run()) {
                EXPECT_TRUE(analysis.HasLine(" joint free")) << what << ": " << analysis.report.lines.front();
                continue;
            }
            double largestTurn = 0;
            for (std::int32_t j = 1; j <= s.JointCount; ++j) {
                const JointDisplacementRecord d = analysis.Displacement(j, 1);
                largestTurn = std::max(largestTurn, std::hypot(d[4], d[5], d[6]));
            }
            EXPECT_LT(largestTurn, 0.01) << what;
            Resultant loads = testing::JointLoadResultant(s, 1);
            const Resultant reactions = testing::SupportReactions(analysis, 1);
            EXPECT_LT(testing::MomentImbalance(reactions, loads), 1e-3 * 10 * 20) << what;
        }
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

TEST(SkewStructures, LongPinJointedTrussRunsAtAnyBearing)
{
    // A pin-jointed truss of 120 panels 2 m long and 2 m high (chords, posts and diagonals falling towards
    // the supports), on a pin and rollers at every tenth bottom joint, 1 t down at each bottom joint: 242
    // joints, more unknowns than the free-motion search takes as one dense matrix. Near an axis and skew,
    // typed exactly and to 1 mm, every joint's move across the plane is a free motion of its own, which no
    // load drives: the run succeeds, the supports carry the 121 t, and each span of ten panels shares it as
    // the truss along X does (its reactions to 0.5 %).
    const std::string folder = FreshFolder("skew_long_truss");
    const int panels = 120;
    auto build = [&](ModelBuilder& m, const Placement& p) {
        const Section bar{20, 500, 500, 10};
        for (int i = 0; i <= panels; ++i) {
            joint(m, p.At(2.0 * i, 0), i == 0 ? 2 : i % 10 == 0 ? 3 : 0);
            joint(m, p.At(2.0 * i, 2));
        }
        for (int i = 0; i <= panels; ++i) {
            const std::int32_t bottom = 2 * i + 1, top = 2 * i + 2;
            m.Member(bottom, top, bar, 0, 1, 1, "P");
            if (i < panels) {
                m.Member(bottom, bottom + 2, bar, 0, 1, 1, "C");
                m.Member(top, top + 2, bar, 0, 1, 1, "C");
                const bool rising = i % 10 < 5;
                m.Member(rising ? bottom : top, rising ? top + 2 : bottom + 2, bar, 0, 1, 1, "D");
            }
            m.JointLoad(bottom, 1, 0, 0, 1);
        }
    };
    EnglishModel exact(folder + "/X");
    build(exact.m, Placement{});
    const Answers reference = run(exact, Placement{});
    ASSERT_TRUE(reference.ran) << reference.firstLine;
    double total = 0;
    for (const double r : reference.upward)
        total += r;
    EXPECT_NEAR(total, panels + 1, 1e-6 * (panels + 1));
    int runs = 0;
    for (const double bearing : {0.05, 1.0, 31.0, 89.95})
        for (const double step : {0.0, 1e-3}) {
            const std::string what = "bearing " + std::to_string(bearing) + "°, typed to " + std::to_string(step * 1000) + " mm";
            EnglishModel model(folder + "/S" + std::to_string(runs++));
            const Placement p{{-40.5, 12.25, 0}, bearing, step};
            build(model.m, p);
            const Answers answers = run(model, p);
            ASSERT_TRUE(answers.ran) << what << ": " << answers.firstLine;
            double largest = 0;
            for (const double r : reference.upward)
                largest = std::max(largest, std::fabs(r));
            for (std::size_t j = 0; j < answers.upward.size(); ++j)
                EXPECT_NEAR(answers.upward[j], reference.upward[j], 5e-3 * largest) << what << ", joint " << j + 1;
        }
}

}  // namespace
}  // namespace kiv3d
