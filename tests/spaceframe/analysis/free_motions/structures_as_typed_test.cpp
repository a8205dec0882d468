// Structures as users type them: skew bearings and slopes in decimal degrees, decimal sizes typed to
// 0.1 mm, long chains of spans, members divided finely, very stiff members beside very soft ones, models
// far from the origin and models in kN. Each sound one runs, its reactions balancing its loads and its
// movements as worked out by hand; each mechanism, and each load along a motion the supports leave free,
// fails the run naming a joint and a direction.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace kiv3d {
namespace {

const Section& ipe300 = testing::Ipe300;
const Section& hea200 = testing::Hea200;
constexpr double E = 2.1e7;  // t/m², the new model's material

// A coordinate typed to 0.1 mm.
float typed(double v) { return static_cast<float>(std::nearbyint(v * 1e4) / 1e4); }

Point placeOf(const ProgramState& s, std::int32_t j)
{
    const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
    return {joint.X, joint.Y, joint.Z};
}

struct Case {
    const char* name;
    bool sound;
    // Builds the model; adds the member loads of loading 1 to `memberLoads` by statics.
    std::function<void(ModelBuilder&, Resultant& memberLoads)> build;
    // Hand values checked on the run.
    std::function<void(AnalysisRun&)> check;
};

// 20 spans of 3.35 m on bearing 17°, a pin at the first joint and rollers (Z only) at the others,
// 2.5 t/m down on every span; `across` pushes the 11th joint 1 t across the line.
void continuousBeam(ModelBuilder& m, Resultant& memberLoads, bool across)
{
    const double b = 17 * Degree, span = 3.35, q = 2.5;
    for (int i = 0; i <= 20; ++i)
        m.Joint(typed(5.5 + i * span * std::cos(b)), typed(2.25 + i * span * std::sin(b)), 1.2f, i == 0 ? 2 : 3);
    for (std::int32_t i = 1; i <= 20; ++i) {
        m.Member(i, i + 1, ipe300);
        m.MemberLoad(i, 1, 2, 1, float(q), float(q), 0, 1000);
        const Point a = placeOf(m.State(), i), c = placeOf(m.State(), i + 1);
        const double length = std::hypot(c[0] - a[0], c[1] - a[1]);
        memberLoads.AddForce({(a[0] + c[0]) / 2, (a[1] + c[1]) / 2, a[2]}, {0, 0, -q * length});
    }
    if (across)
        m.JointLoad(11, 1, float(-std::sin(b)), float(std::cos(b)), 0);
}

const Case cases[] = {
    {"portal on a skew bearing with a sloping beam", true,
     [](ModelBuilder& m, Resultant&) {
         const double b = 33.7 * Degree, span = 7.125, height = 3.35;
         const double x = 12.35 + span * std::cos(b), y = -4.2 + span * std::sin(b);
         m.Joint(12.35f, -4.2f, 0, 1);
         m.Joint(12.35f, -4.2f, typed(height));
         m.Joint(typed(x), typed(y), typed(height + 0.85));
         m.Joint(typed(x), typed(y), 0, 1);
         m.Member(1, 2, hea200, 0, 0, 0, "C");
         m.Member(2, 3, ipe300, 17.5f, 0, 0, "B");
         m.Member(4, 3, hea200, 0, 0, 0, "C");
         m.JointLoad(2, 1, 1.35f, 0.4f, 2.5f);
         m.JointLoad(3, 1, 0, -0.75f, 3.1f, 0.2f, 0, 0.3f);
     },
     nullptr},
    {"20 continuous spans on rollers, a pin at one end, bearing 17°", true,
     [](ModelBuilder& m, Resultant& memberLoads) { continuousBeam(m, memberLoads, false); },
     [](AnalysisRun& run) {
         // Three-moment equation over 20 equal spans: each end support takes 0.394338 wL = 3.30258 t.
         // The line may turn in plan about its pin and spin about itself: no load drives either, so no
         // joint moves across the line.
         const double across[3] = {-std::sin(17 * Degree), std::cos(17 * Degree), 0};
         for (const std::int32_t j : {1, 21})
             EXPECT_NEAR(-1e20 * run.Displacement(j, 1)[3], 3.30258, 5e-4) << j;
         for (std::int32_t j = 1; j <= 21; ++j) {
             const JointDisplacementRecord d = run.Displacement(j, 1);
             EXPECT_NEAR(d[1] * across[0] + d[2] * across[1], 0, 1e-9) << j;
         }
     }},
    {"cantilever in 50 elements on a skew slope", true,
     [](ModelBuilder& m, Resultant&) {
         const double b = 33.7 * Degree, plan = 6.35;
         for (int i = 0; i <= 50; ++i) {
             const double d = i * plan / 50;
             m.Joint(typed(d * std::cos(b)), typed(d * std::sin(b)), typed(0.3 * d), i == 0 ? 1 : 0);
         }
         for (std::int32_t i = 1; i <= 50; ++i)
             m.Member(i, i + 1, hea200);
         m.JointLoad(51, 1, 0, 0, 1.5f);
     },
     [](AnalysisRun& run) {
         // 1.5 t down at the tip of a member sloping 0.3 in its vertical plane: bending by the part across
         // it (about the strong axis), stretching by the part along it. The analysis takes each element's
         // length (0.1326 m) to 0.01 mm, up to 3.8e-5 of it: the tip moves as by hand to three times that.
         const Point tip = placeOf(run.s, 51);
         const double length = std::hypot(tip[0], tip[1], tip[2]);
         const double sine = tip[2] / length, cosine = std::sqrt(1 - sine * sine);
         const double down = 1.5 * cosine * cosine * std::pow(length, 3) / (3 * E * 3692e-8) +
                             1.5 * sine * sine * length / (E * 53.8e-4);
         EXPECT_NEAR(-run.Displacement(51, 1)[3], down, 1.2e-4 * down);
     }},
    {"very stiff and very soft members in one cantilever", true,
     [](ModelBuilder& m, Resultant&) {
         // E·A/L 3.3e5 times as large in the first member (3 m) as in the second (2 m).
         m.Joint(0, 0, 0, 1);
         m.Joint(3, 0, 0);
         m.Joint(5, 0, 0);
         m.Member(1, 2, Section{1000, 100000, 100000, 100000});
         m.Member(2, 3, Section{0.001f, 0.1f, 0.1f, 0.1f});
         m.JointLoad(3, 1, 0, 0, 0.001f);
     },
     [](AnalysisRun& run) {
         // Tip: P (∫ x² dx / EI over each part) = P (39 / EI₁ + 8/3 / EI₂).
         const double P = 0.001f;
         const double tip = P * (39 / (E * 1e-3) + 8.0 / 3 / (E * 1e-9));
         EXPECT_NEAR(-run.Displacement(3, 1)[3], tip, 1e-6 * tip);
     }},
    {"space frame 1e4 m from the origin on pins and rollers", true,
     [](ModelBuilder& m, Resultant&) {
         const float X = 10000.35f, Y = -9999.85f;
         m.Joint(X, Y, 0, 2);
         m.Joint(X + 3.35f, Y, 0, 3);
         m.Joint(X + 3.35f, Y + 2.75f, 0, 2);
         m.Joint(X, Y + 2.75f, 0, 3);
         for (std::int32_t i = 1; i <= 4; ++i)
             m.Joint(m.State().JointTable[i].X, m.State().JointTable[i].Y, 2.1f);
         for (std::int32_t i = 1; i <= 4; ++i)
             m.Member(i, i + 4, hea200, 0, 0, 0, "C");
         for (std::int32_t i = 5; i <= 8; ++i)
             m.Member(i, i == 8 ? 5 : i + 1, ipe300);
         m.JointLoad(7, 1, 0.25f, 0.15f, 4.5f);
     },
     nullptr},
    {"continuous beam loaded across its line at a roller", false,
     [](ModelBuilder& m, Resultant& memberLoads) { continuousBeam(m, memberLoads, true); }, nullptr},
    {"plane portal hinged at all four member ends", false,
     [](ModelBuilder& m, Resultant&) {
         const double x = 6.125 * std::cos(17 * Degree), y = 6.125 * std::sin(17 * Degree);
         m.Joint(0, 0, 0, 2);
         m.Joint(0, 0, 3.35f);
         m.Joint(typed(x), typed(y), 3.35f);
         m.Joint(typed(x), typed(y), 0, 2);
         m.Member(1, 2, hea200, 0, 1, 1, "C");
         m.Member(2, 3, ipe300, 0, 1, 1, "B");
         m.Member(4, 3, hea200, 0, 1, 1, "C");
         m.JointLoad(2, 1, 0, 0, 5);
         m.JointLoad(3, 1, 0, 0, 5);
     },
     nullptr},
    // The hinge at joint 3 moves alone across the beam's line, member 2-3 swinging about the cantilever's
    // tip and member 3-4 about the pin, as the joint of two bars in line does: a load down there drives it.
    // (A load at the cantilever's tip does no work along it and is carried by the cantilever.)
    {"beam fixed at one end, pinned at the other, two hinges in its span", false,
     [](ModelBuilder& m, Resultant&) {
         const double b = 33.7 * Degree;
         for (int i = 0; i <= 3; ++i)
             m.Joint(typed(i * 2.375 * std::cos(b)), typed(i * 2.375 * std::sin(b)), 0, i == 0 ? 1 : i == 3 ? 2 : 0);
         m.Member(1, 2, ipe300, 0, 0, 1);
         m.Member(2, 3, ipe300, 0, 1, 1);
         m.Member(3, 4, ipe300, 0, 1, 0);
         m.JointLoad(3, 1, 0, 0, 2);
     },
     nullptr},
    {"pin and roller on a skew slope loaded across its plane", false,
     [](ModelBuilder& m, Resultant&) {
         const double b = 33.7 * Degree;
         m.Joint(0, 0, 0, 2);
         m.Joint(typed(7.125 * std::cos(b)), typed(7.125 * std::sin(b)), 2.35f, 3);
         m.Member(1, 2, ipe300);
         m.JointLoad(2, 1, float(-0.5 * std::sin(b)), float(0.5 * std::cos(b)), 2);
     },
     nullptr},
};

TEST(StructuresAsTyped, SoundOnesStandAndMechanismsFailNamingJointAndDirection)
{
    for (const Case& c : cases) {
        EnglishModel model(FreshFolder("structures_as_typed") + "/M" + std::to_string(&c - cases));
        auto& [s, m] = model;
        Resultant memberLoads;
        c.build(m, memberLoads);
        AnalysisRun run(s);
        const bool ran = run.Run();
        if (!c.sound) {
            EXPECT_FALSE(ran) << c.name;
            ASSERT_FALSE(run.report.lines.empty()) << c.name;
            const std::string& first = run.report.lines.front();
            const std::size_t free = first.find(" joint free    ");
            ASSERT_NE(free, std::string::npos) << c.name << ": " << first;
            EXPECT_GT(first.size(), free + 15) << c.name << ", no direction: " << first;
            continue;
        }
        ASSERT_TRUE(ran) << c.name << ": " << run.report.lines.front();
        Resultant loads = testing::JointLoadResultant(s, 1);
        double total = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            loads.Force[k] += memberLoads.Force[k];
            loads.Moment[k] += memberLoads.Moment[k];
            total = std::max(total, std::fabs(loads.Force[k]));
        }
        const Resultant reactions = testing::SupportReactions(run, 1);
        // The loads are single-precision values: they balance to a few units of their last place, over
        // the lever arm of the model's place; the moments also to the rounding of each element's length
        // to 0.01 mm, which the end forces' lever arm is.
        const double reach = std::hypot(s.JointTable[1].X, s.JointTable[1].Y) + 70;
        EXPECT_LT(testing::ForceImbalance(reactions, loads), 1e-6 * total) << c.name;
        EXPECT_LT(testing::MomentImbalance(reactions, loads), 1e-6 * total * reach + 5e-6 * total * s.AnalysisElementCount)
            << c.name;
        if (c.check)
            c.check(run);
    }
}

TEST(StructuresAsTyped, AModelInKilonewtonsMovesAsTheSameModelInTonnes)
{
    // A skew sloping cantilever in two members: in t and t/m² (E = 2.1e7), and in kN and kN/m² with E and
    // the loads 9.81 times as large. Every movement is the same.
    JointDisplacementRecord moves[2];
    for (const int kN : {0, 1}) {
        const float g = kN ? 9.81f : 1.0f;
        EnglishModel model(FreshFolder("structures_as_typed_kN") + "/M" + std::to_string(kN));
        auto& [s, m] = model;
        m.Material(float(E) * g, 0.3f);
        m.Joint(0, 0, 0, 1);
        m.Joint(2.35f, 1.85f, 0.4f);
        m.Joint(4.7f, 3.7f, 0.8f);
        m.Member(1, 2, ipe300);
        m.Member(2, 3, ipe300);
        m.JointLoad(3, 1, 0.35f * g, -0.25f * g, 1.5f * g);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << run.report.lines.front();
        moves[kN] = run.Displacement(3, 1);
        const Resultant reactions = testing::SupportReactions(run, 1);
        EXPECT_NEAR(reactions.Force[2], 1.5 * g, 1e-5 * g);
    }
    for (int d = 1; d <= 6; ++d)
        EXPECT_NEAR(moves[1][d], moves[0][d], 1e-6 * std::fabs(moves[0][d]) + 1e-12) << d;
    EXPECT_GT(std::fabs(moves[0][3]), 1e-3);
}

}  // namespace
}  // namespace kiv3d
