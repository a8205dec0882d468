// A 50 m beam ending in a 5 cm element, cut into elements at joints typed at no round place along it, or
// typed as several members in line, and the same 19 km out: a propped cantilever whatever way it is typed.
// Fixed at A, propped at C at the end of the 5 cm element B-C, 10 t down at 18.73 m (a member point load) and
// 20 t down at B. A straight line of elements carries no axial force under loads square to it, and beam
// theory gives the prop's reaction R = sum P a^2 (3L - a) / (2 L^3) and the fixing moment
// M = sum P a b (L + b) / (2 L^2), a the load's distance from A, b = L - a, L the span A-C as the model holds
// it (single precision: 19 km out the 5 cm element holds 4.88 cm).
// Units: m, t; cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

const Section Beam{286, 231000, 10820, 400};

struct Case {
    std::string name;
    double x0;                       // m: where A stands along X
    std::vector<double> cuts;        // m from A: joints lying on the 50 m member
    std::vector<double> pieces;      // m from A: the 50 m member typed as members in line, cut here
};

TEST(LongBeamSplit, CarriesNoAxialForceAndThePropAndFixingOfBeamTheoryHoweverItIsCut)
{
    const Case cases[] = {
        {"one member", 0, {}, {}},
        {"joints lying on it", 0, {11.868f, 30.5667f, 42.3107f}, {}},
        {"members in line", 0, {}, {23.7417f, 37.2109f}},
        {"one member 19 km out", 19000, {}, {}},
        {"joints lying on it 19 km out", 19000, {11.868f, 30.5667f, 42.3107f}, {}},
        {"members in line 19 km out", 19000, {}, {23.7417f, 37.2109f}},
    };
    const double P1 = 10, a1 = 18.73, P2 = 20;
    const std::string folder = FreshFolder("long_beam_split");
    for (const Case& c : cases) {
        EnglishModel model(folder + "/L");
        auto& [s, m] = model;
        auto held = [&c](double x) { return double(float(c.x0 + x)) - c.x0; };  // where the model holds it
        const std::int32_t A = m.Joint(float(c.x0), 0, 6, 1);
        for (const double x : c.cuts) m.Joint(float(c.x0 + x), 0, 6);
        std::vector<std::int32_t> line{A};
        for (const double x : c.pieces) line.push_back(m.Joint(float(c.x0 + x), 0, 6));
        const std::int32_t B = m.Joint(float(c.x0 + 50), 0, 6);
        const std::int32_t C = m.Joint(float(c.x0 + 50.05), 0, 6, 2);
        line.push_back(B);
        std::vector<std::int32_t> members;
        for (std::size_t k = 0; k + 1 < line.size(); ++k) members.push_back(m.Member(line[k], line[k + 1], Beam));
        m.Member(B, C, Beam);
        // The point load on the member (or piece) it stands on, typed from that member's start; it acts at the
        // start as held plus the place typed.
        double loadAt = 0;
        for (std::size_t k = 0; k < members.size(); ++k) {
            const double start = k == 0 ? 0.0 : c.pieces[k - 1], end = k < c.pieces.size() ? c.pieces[k] : 50.0;
            if (a1 < start || a1 >= end) continue;
            m.MemberLoad(members[k], 1, 2, 0, float(P1), float(P1), float(a1 - start), 0);
            loadAt = held(start) + double(float(a1 - start));
        }
        m.JointLoad(B, 1, 0, 0, float(P2));
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << c.name << "\n" << run.report.lines.front();

        const double L = held(50.05);
        double prop = 0, fixing = 0;
        for (const auto& [P, a] : {std::pair{P1, loadAt}, std::pair{P2, held(50.0)}}) {
            const double b = L - a;
            prop += P * a * a * (3 * L - a) / (2 * L * L * L);
            fixing += P * a * b * (L + b) / (2 * L * L);
        }
        EXPECT_NEAR(HeldReactionScale * std::fabs(run.Displacement(C, 1)[3]), prop, 1e-5 * (P1 + P2)) << c.name;
        EXPECT_NEAR(HeldReactionScale * std::fabs(run.Displacement(A, 1)[3]), P1 + P2 - prop, 1e-5 * (P1 + P2))
            << c.name;
        const std::int32_t first = run.ElementOf(members.front(), A);
        ASSERT_NE(first, 0) << c.name;
        EXPECT_NEAR(std::fabs(run.Forces(first, 1)[Mxi]), fixing, 1e-5 * fixing) << c.name;
        for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
            const MemberForceRecord f = run.Forces(e, 1);
            EXPECT_NEAR(f[Ni], 0, 1e-6 * (P1 + P2)) << c.name << ", element " << e;
            EXPECT_NEAR(f[Nj], 0, 1e-6 * (P1 + P2)) << c.name << ", element " << e;
        }
    }
}

}  // namespace
}  // namespace kiv3d
