// Support reactions read back from the ".DEP" file against statics and against an independent dense
// solution of the same plane frame, for structures typed as an engineer types them: loads standing on
// supported joints, moments on pins, stiff arms at feet and knees. Units: m, t; sections in cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr double E = 2.1e7;

std::string allLines(const AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

double reaction(AnalysisRun& run, std::int32_t joint, int direction, int loading = 1)
{
    return -HeldReactionScale * run.Displacement(joint, loading)[direction];
}

// A space frame of four columns 4 m high on a 6 × 5 m plan with beams round the top: a fixed foot, a pinned
// one, two on rollers.
struct SpaceFrame {
    std::array<std::int32_t, 4> feet{}, knees{};
};

SpaceFrame BuildSpaceFrame(ModelBuilder& m)
{
    SpaceFrame f;
    const float xs[4] = {0, 6, 6, 0}, ys[4] = {0, 0, 5, 5};
    const int support[4] = {1, 2, 3, 3};
    for (int k = 0; k < 4; ++k) {
        f.feet[k] = m.Joint(xs[k], ys[k], 0, support[k]);
        f.knees[k] = m.Joint(xs[k], ys[k], 4);
        m.Member(f.feet[k], f.knees[k], Section{149, 25170, 25170, 8563}, 0, 0, 0, "C");
    }
    for (int k = 0; k < 4; ++k)
        m.Member(f.knees[k], f.knees[(k + 1) % 4], Section{53.8f, 20, 8356, 604}, 0, 0, 0, "B");
    return f;
}

TEST(ReactionsAgainstStatics, LoadsOnSupportedDirectionsGoStraightIntoTheReactions)
{
    // Loads only on what the supports hold: every direction of the fixed foot, the forces of the pin, the
    // vertical load of a roller. Nothing moves, no member carries anything, each reaction is its load.
    EnglishModel model(FreshFolder("loads_on_supports") + "/M");
    const SpaceFrame f = BuildSpaceFrame(model.m);
    model.m.JointLoad(f.feet[0], 1, 3, -2, 7, 1.5f, -2.5f, 0.75f);
    model.m.JointLoad(f.feet[1], 1, -4, 6, -3);
    model.m.JointLoad(f.feet[2], 1, 0, 0, 12.5f);
    model.m.JointLoad(f.feet[3], 1, 0, 0, -0.001f);
    AnalysisRun run(model.s);
    ASSERT_TRUE(run.Run()) << allLines(run);
    // On the structure a support pushes back: Px, Py along X, Y; Pz downward; moments about X, Y, Z.
    const double fixed[7] = {0, -3, 2, 7, -1.5, 2.5, -0.75};
    for (int d = 1; d <= 6; ++d)
        EXPECT_NEAR(reaction(run, f.feet[0], d), fixed[d], 1e-9) << "fixed foot, direction " << d;
    EXPECT_NEAR(reaction(run, f.feet[1], 1), 4, 1e-9);
    EXPECT_NEAR(reaction(run, f.feet[1], 2), -6, 1e-9);
    EXPECT_NEAR(reaction(run, f.feet[1], 3), -3, 1e-9);
    EXPECT_NEAR(reaction(run, f.feet[2], 3), 12.5, 1e-9);
    EXPECT_NEAR(reaction(run, f.feet[3], 3), double(-0.001f), 1e-12);  // the load as typed, in single precision
    for (std::int32_t e = 1; e <= run.s.AnalysisElementCount; ++e) {
        const MemberForceRecord r = run.Forces(e, 1);
        for (int k = Ni; k <= Mbj; ++k) // the end forces, not the span extremes
            EXPECT_NEAR(r[static_cast<MemberForceField>(k)], 0, 1e-9) << "element " << e << " field " << k;
    }
    for (const std::int32_t k : f.knees)
        for (int d = 1; d <= 6; ++d)
            EXPECT_NEAR(run.Displacement(k, 1)[d], 0, 1e-12) << "knee " << k << " direction " << d;
}

TEST(ReactionsAgainstStatics, EveryLoadingBalancesItsLoadsAboutTheOrigin)
{
    // Loads at knees, on supports and a moment on the pinned foot (which the pin does not hold: it drives the
    // frame), in two load cases: the reactions balance the loads, force and moment, in each.
    EnglishModel model(FreshFolder("loads_balance") + "/M");
    const SpaceFrame f = BuildSpaceFrame(model.m);
    model.m.JointLoad(f.knees[0], 1, 5, 0, 10);
    model.m.JointLoad(f.knees[2], 1, 0, -3, 20, 0, 0, 2);
    model.m.JointLoad(f.feet[1], 1, 1, 1, 1, 4, -3, 2);
    model.m.JointLoad(f.feet[0], 2, 0, 0, 0, 7, 0, 0);
    model.m.JointLoad(f.knees[1], 2, -2.5f, 1.25f, -8);
    model.m.JointLoad(f.feet[3], 2, 0, 0, 3, 0, 1, 0);
    AnalysisRun run(model.s);
    ASSERT_TRUE(run.Run()) << allLines(run);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        const Resultant reactions = testing::SupportReactions(run, c), loads = testing::JointLoadResultant(run.s, c);
        EXPECT_LT(testing::ForceImbalance(reactions, loads), 1e-7);
        EXPECT_LT(testing::MomentImbalance(reactions, loads), 1e-6);
    }
}

// An independent solution of a plane frame in the XZ plane, in long double: three directions a joint (along
// X, along Z upward, a turn about -Y), the held ones left out, solved by Gaussian elimination.
struct DenseFrame {
    struct Bar {
        int i, j;
        double area, inertia;  // cm², cm⁴
    };
    std::vector<std::array<double, 2>> joints;  // x, z
    std::vector<std::array<bool, 3>> held;
    std::vector<Bar> bars;
    std::vector<std::array<double, 3>> loads;  // Fx, Fz upward, moment about -Y

    // The reactions on the structure at each joint (zero where nothing is held).
    std::vector<std::array<long double, 3>> Reactions() const
    {
        const std::size_t n = joints.size() * 3;
        std::vector<std::vector<long double>> k(n, std::vector<long double>(n, 0));
        for (const Bar& b : bars) {
            const long double dx = joints[b.j][0] - joints[b.i][0], dz = joints[b.j][1] - joints[b.i][1];
            const long double l = std::sqrt(dx * dx + dz * dz), c = dx / l, s = dz / l;
            const long double ea = E * b.area / 1e4 / l, ei = E * b.inertia / 1e8;
            const long double a = 12 * ei / (l * l * l), bb = 6 * ei / (l * l), d4 = 4 * ei / l, d2 = 2 * ei / l;
            const long double local[6][6] = {{ea, 0, 0, -ea, 0, 0},   {0, a, bb, 0, -a, bb},   {0, bb, d4, 0, -bb, d2},
                                             {-ea, 0, 0, ea, 0, 0},   {0, -a, -bb, 0, a, -bb}, {0, bb, d2, 0, -bb, d4}};
            long double t[6][6] = {};
            for (int e = 0; e < 2; ++e) {
                t[3 * e][3 * e] = c;
                t[3 * e][3 * e + 1] = s;
                t[3 * e + 1][3 * e] = -s;
                t[3 * e + 1][3 * e + 1] = c;
                t[3 * e + 2][3 * e + 2] = 1;
            }
            const std::size_t at[6] = {3u * b.i, 3u * b.i + 1, 3u * b.i + 2, 3u * b.j, 3u * b.j + 1, 3u * b.j + 2};
            for (int p = 0; p < 6; ++p)
                for (int q = 0; q < 6; ++q) {
                    long double sum = 0;
                    for (int r = 0; r < 6; ++r)
                        for (int u = 0; u < 6; ++u)
                            sum += t[r][p] * local[r][u] * t[u][q];
                    k[at[p]][at[q]] += sum;
                }
        }
        std::vector<std::size_t> free;
        for (std::size_t r = 0; r < n; ++r)
            if (!held[r / 3][r % 3])
                free.push_back(r);
        const std::size_t m = free.size();
        std::vector<std::vector<long double>> a(m, std::vector<long double>(m + 1));
        for (std::size_t p = 0; p < m; ++p) {
            for (std::size_t q = 0; q < m; ++q)
                a[p][q] = k[free[p]][free[q]];
            a[p][m] = loads[free[p] / 3][free[p] % 3];
        }
        for (std::size_t p = 0; p < m; ++p) {
            std::size_t best = p;
            for (std::size_t r = p + 1; r < m; ++r)
                if (std::fabs(a[r][p]) > std::fabs(a[best][p]))
                    best = r;
            std::swap(a[p], a[best]);
            for (std::size_t r = p + 1; r < m; ++r) {
                const long double f = a[r][p] / a[p][p];
                for (std::size_t q = p; q <= m; ++q)
                    a[r][q] -= f * a[p][q];
            }
        }
        std::vector<long double> x(m);
        for (std::size_t p = m; p-- > 0;) {
            long double sum = a[p][m];
            for (std::size_t q = p + 1; q < m; ++q)
                sum -= a[p][q] * x[q];
            x[p] = sum / a[p][p];
        }
        std::vector<long double> u(n, 0);
        for (std::size_t p = 0; p < m; ++p)
            u[free[p]] = x[p];
        std::vector<std::array<long double, 3>> reactions(joints.size(), {0, 0, 0});
        for (std::size_t r = 0; r < n; ++r)
            if (held[r / 3][r % 3]) {
                long double sum = -loads[r / 3][r % 3];
                for (std::size_t q = 0; q < n; ++q)
                    sum += k[r][q] * u[q];
                reactions[r / 3][r % 3] = sum;
            }
        return reactions;
    }
};

TEST(ReactionsAgainstStatics, StiffArmsAtFeetAndKneesGiveTheDenseSolutionsReactionsOrARefusal)
{
    // A steel portal (HEB300 columns 4 m, IPE300 beam 8 m, fixed feet) with stiff arms of length a at both
    // feet (upright) and both knees (along the beam), 5 t along X at the left knee and 10 t down at the
    // middle of the beam. Either the run is refused naming the spread, or the feet's reactions are the dense
    // solution's to 1e-6 of the largest.
    struct Case {
        double arm, area, inertia;
    };
    const Case cases[] = {{0.5, 1e6, 1e10}, {0.2, 1e6, 1e10}, {0.05, 1e6, 1e10}, {0.01, 1e6, 1e10}, {0.001, 1e6, 1e10},
                          {0.5, 1e8, 1e14}, {0.2, 1e8, 1e14}, {0.05, 1e8, 1e14}, {0.01, 1e8, 1e14}, {0.001, 1e8, 1e14},
                          {0.1, 1e8, 1e12}, {0.01, 1e4, 1e8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "arm " << c.arm << " m, A " << c.area << ", I " << c.inertia);
        const double a = c.arm, h = 4, l = 8;
        DenseFrame d;
        d.joints = {{0, 0}, {0, a}, {0, h}, {a, h}, {l / 2, h}, {l - a, h}, {l, h}, {l, a}, {l, 0}};
        d.held.assign(d.joints.size(), {false, false, false});
        d.held[0] = d.held[8] = {true, true, true};
        d.bars = {{0, 1, c.area, c.inertia}, {1, 2, 149, 25170},  {2, 3, c.area, c.inertia}, {3, 4, 53.8, 8356},
                  {4, 5, 53.8, 8356},        {5, 6, c.area, c.inertia}, {6, 7, 149, 25170},  {7, 8, c.area, c.inertia}};
        d.loads.assign(d.joints.size(), {0, 0, 0});
        d.loads[2][0] = 5;
        d.loads[4][1] = -10;
        const auto dense = d.Reactions();

        EnglishModel model(FreshFolder("stiff_arms_dense") + "/M");
        std::vector<std::int32_t> j;
        for (std::size_t k = 0; k < d.joints.size(); ++k)
            j.push_back(model.m.Joint(float(d.joints[k][0]), 0, float(d.joints[k][1]), d.held[k][0] ? 1 : 0));
        for (const DenseFrame::Bar& b : d.bars) {
            const float ar = float(b.area), in = float(b.inertia);
            model.m.Member(j[b.i], j[b.j], Section{ar, in, in, in});
        }
        model.m.JointLoad(j[2], 1, 5, 0, 0);
        model.m.JointLoad(j[4], 1, 0, 0, 10);
        AnalysisRun run(model.s);
        if (!run.Run()) {
            EXPECT_TRUE(run.HasLine("differ")) << "refused without naming the spread:" << allLines(run);
            std::cout << "  refused: arm " << c.arm << " A " << c.area << " I " << c.inertia << allLines(run) << "\n";
            continue;
        }
        for (const int foot : {0, 8}) {
            EXPECT_NEAR(reaction(run, j[foot], 1), double(dense[foot][0]), 1e-6 * 10) << "foot " << foot << " X";
            EXPECT_NEAR(reaction(run, j[foot], 3), double(dense[foot][1]), 1e-6 * 10) << "foot " << foot << " Z";
            EXPECT_NEAR(std::fabs(reaction(run, j[foot], 5)), std::fabs(double(dense[foot][2])), 1e-6 * 20) << "foot " << foot << " RY";
        }
    }
}

}  // namespace
}  // namespace kiv3d
