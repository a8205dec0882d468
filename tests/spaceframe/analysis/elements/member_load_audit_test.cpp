// Member loads of every kind (uniform, partial, trapezoidal, triangular, point; local and per metre of
// plan; on whole members and on members cut by joints) checked against beam theory: end moments and shears
// of the beam held at both ends from its influence lines (integrated exactly by Gauss quadrature), the
// largest span moment and its place from the moment line M(x) = -MI + VI·x - ∫ q(s)(x - s) ds.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

const Section beamSection{100, 20000, 5000, 3000};

// A load along the span: distributed from a over c (intensity q1 to q2, downward positive), or a point
// load q1 at a when c = 0.
struct SpanLoad {
    double a, c, q1, q2;
};

// ∫ q(s) f(s) ds over the load by 3-point Gauss on 64 pieces (exact for the polynomials of a linear load).
double integrate(const SpanLoad& load, const std::function<double(double)>& f)
{
    if (load.c == 0)
        return load.q1 * f(load.a);
    const int pieces = 64;
    const double h = load.c / pieces;
    const double g = std::sqrt(0.6);
    double sum = 0;
    for (int k = 0; k < pieces; ++k) {
        const double mid = load.a + (k + 0.5) * h;
        for (const auto& [t, w] : {std::pair{-g, 5.0 / 9}, std::pair{0.0, 8.0 / 9}, std::pair{g, 5.0 / 9}}) {
            const double s = mid + t * h / 2;
            const double q = load.q1 + (load.q2 - load.q1) * (s - load.a) / load.c;
            sum += w * h / 2 * q * f(s);
        }
    }
    return sum;
}

struct HeldBeam {
    double MI, MJ, VI, VJ;
    double spanMoment, place;  // largest sagging moment inside the span and its place
};

HeldBeam heldBeam(const SpanLoad& load, double L)
{
    HeldBeam r{};
    r.MI = integrate(load, [L](double s) { return s * (L - s) * (L - s) / (L * L); });
    r.MJ = integrate(load, [L](double s) { return s * s * (L - s) / (L * L); });
    const double total = integrate(load, [](double) { return 1.0; });
    r.VI = (integrate(load, [L](double s) { return L - s; }) + r.MI - r.MJ) / L;
    r.VJ = total - r.VI;
    r.spanMoment = -1e30;
    for (int i = 0; i <= 6000; ++i) {
        const double x = L * i / 6000;
        const double m = -r.MI + r.VI * x - integrate(load, [x](double s) { return s < x ? x - s : 0.0; });
        if (m > r.spanMoment) {
            r.spanMoment = m;
            r.place = x;
        }
    }
    return r;
}

// The span moment is the moment line's extreme itself. The hand value is looser: its quadrature of the
// kinked kernel (x - s) for s < x is good to a few 1e-5 of it, and it is the largest on a grid of step
// `handStep`, which misses the peak under a point load P by up to P·handStep/2.
double spanTolerance(const SpanLoad& load, double spanMoment, double handStep)
{
    return 1e-4 * std::fabs(spanMoment) + 1e-5 + (load.c == 0 ? std::fabs(load.q1) * handStep / 2 : 0.0);
}

class MemberLoadAudit : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("member_load_audit_") + info->name());
    }
    std::string folder;
};

const SpanLoad spanLoads[] = {
    {0, 6, 2, 2},      // uniform over the whole member
    {1, 2.5, 2, 2},    // partial uniform
    {0.5, 4, 1, 3},    // trapezoid
    {0, 6, 0, 3},      // triangle rising toward J
    {1.5, 3, 4, 0},    // partial triangle falling toward J
    {2, 0, 5, 0},      // point load
    {4.5, 0, 3, 0},    // point load near J
    {3.9, 0, 4, 0},    // point load where a joint lies on the member in the test below
};

TEST_F(MemberLoadAudit, LocalLoadsInBothDirectionsOnAHeldBeam)
{
    const double L = 6;
    int n = 0;
    for (const SpanLoad& load : spanLoads)
        for (const int direction : {1, 2})
            for (const float angle : {0.0f, 30.0f}) {
                ProgramState s;
                ModelBuilder m(s, folder + "/M" + std::to_string(++n));
                m.Joint(0, 0, 0, 1);
                m.Joint(6, 0, 0, 1);
                m.Member(1, 2, beamSection, angle);
                m.MemberLoad(1, 1, direction, 1, float(load.q1), float(load.q2), float(load.a),
                             load.c == 0 ? 0.0f : float(load.c));
                AnalysisRun run(s);
                ASSERT_TRUE(run.Run());
                const MemberForceRecord f = run.Forces(1, 1);
                const HeldBeam hand = heldBeam(load, L);
                const double scale = 1e-4 * (std::fabs(hand.MI) + std::fabs(hand.MJ) + 1);
                const auto where = ::testing::Message()
                                   << "load " << load.a << "," << load.c << "," << load.q1 << "," << load.q2
                                   << " direction " << direction << " angle " << angle;
                const bool inY = direction == 2;
                const double Mi = inY ? f[Mxi] : f[Myi], Mj = inY ? f[Mxj] : f[Myj];
                const double Vi = inY ? f[Txi] : f[Tyi], Vj = inY ? f[Txj] : f[Tyj];
                const double other = inY ? std::fabs(f[Myi]) + std::fabs(f[Myj]) + std::fabs(f[Tyi])
                                         : std::fabs(f[Mxi]) + std::fabs(f[Mxj]) + std::fabs(f[Txi]);
                EXPECT_NEAR(std::fabs(Mi), hand.MI, scale) << where;
                EXPECT_NEAR(std::fabs(Mj), hand.MJ, scale) << where;
                EXPECT_NEAR(std::fabs(Vi), hand.VI, scale) << where;
                EXPECT_NEAR(std::fabs(Vj), hand.VJ, scale) << where;
                EXPECT_NEAR(other, 0, scale) << where;
                EXPECT_NEAR(std::fabs(f[Mbi]) + std::fabs(f[Ni]), 0, scale) << where;
                // End moments act on the element (M(0) = -Mi): the sagging span moment has the sign of Mi.
                const double span = inY ? f[xMac] : f[yMac], place = inY ? f[xMacx] : f[yMacx];
                EXPECT_NEAR(std::fabs(span), hand.spanMoment, spanTolerance(load, hand.spanMoment, L / 6000)) << where;
                EXPECT_GT(span * Mi, 0) << where;
                EXPECT_NEAR(place, hand.place, L / 100) << where;
            }
}


// The same loads on a member cut into three elements by joints lying on it (at 1.7 m and 3.9 m): the
// elements' end forces follow the moment line of the whole member, each element's span moment is the
// largest of the moment line on its stretch, and the support shears add up to the loads.
TEST_F(MemberLoadAudit, LoadsOnAMemberCutByJointsLyingOnIt)
{
    const double L = 6, cuts[] = {0, 1.7, 3.9, 6};
    int n = 0;
    for (const SpanLoad& load : spanLoads) {
        ProgramState s;
        ModelBuilder m(s, folder + "/S" + std::to_string(++n));
        m.Joint(0, 0, 0, 1);
        m.Joint(6, 0, 0, 1);
        m.Joint(1.7f, 0, 0);
        m.Joint(3.9f, 0, 0);
        m.Member(1, 2, beamSection);
        m.MemberLoad(1, 0, 2, 1, float(load.q1), float(load.q2), float(load.a), load.c == 0 ? 0.0f : float(load.c));
        m.MemberLoad(1, 2, 2, 1, 7, 7, 0, 1000);  // another loading: stays out of loading 1
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        ASSERT_EQ(s.AnalysisElementCount, 3);
        const HeldBeam hand = heldBeam(load, L);
        const auto where = ::testing::Message() << "load " << load.a << "," << load.c << "," << load.q1 << ","
                                                << load.q2;
        auto moment = [&](double x) {
            return -hand.MI + hand.VI * x - integrate(load, [x](double s) { return s < x ? x - s : 0.0; });
        };
        const double scale = 1e-4 * (std::fabs(hand.MI) + std::fabs(hand.MJ) + 1);
        double reactions = 0;
        for (int e = 1; e <= 3; ++e) {
            const MemberForceRecord f = run.Forces(e, 1);
            const double x0 = cuts[e - 1], x1 = cuts[e];
            EXPECT_NEAR(f[Mxi], -moment(x0), scale) << where << " element " << e;
            EXPECT_NEAR(f[Mxj], moment(x1), scale) << where << " element " << e;
            reactions += e == 1 ? f[Txi] : e == 3 ? f[Txj] : 0.0;
            // The largest sagging moment inside the element's stretch, when the shear changes sign there.
            double best = -1e30, place = 0;
            for (int i = 1; i < 600; ++i) {
                const double x = x0 + (x1 - x0) * i / 600;
                if (moment(x) > best) {
                    best = moment(x);
                    place = x - x0;
                }
            }
            if (best > moment(x0) + 1e-3 && best > moment(x1) + 1e-3) {
                EXPECT_NEAR(f[xMac], best, spanTolerance(load, best, (x1 - x0) / 600)) << where << " element " << e;
                EXPECT_NEAR(f[xMacx], place, L / 100) << where << " element " << e;
            }
        }
        // A point load on a cut stands on the joint, which hands it to the elements on either side.
        const double total = integrate(load, [](double) { return 1.0; });
        EXPECT_NEAR(reactions, total, scale) << where;
    }
}

// Loads per metre of plan on a sloping member (4 m in plan, 3 m up, 5 m long) act as the equivalent loads
// per metre of member: a vertical load w gives w·(Lh/L)² across the member and w·Lh·dz/L² along it, a load
// in direction X gives w·Lh/L across; positions are measured in plan (s along the member = s in plan · L/Lh).
TEST_F(MemberLoadAudit, LoadsPerMetreOfPlanOnASlopingMemberEqualTheirLoadsPerMetreOfMember)
{
    const double r = 0.8;  // Lh / L
    const SpanLoad planLoads[] = {{0, 4, 2, 2}, {1, 2, 1, 3}, {0.4, 0, 5, 0}, {2.4, 1.6, 3, 0}};
    int n = 0;
    for (const SpanLoad& load : planLoads)
        for (const int direction : {1, 2})
            for (const bool reversed : {false, true}) {
                MemberForceRecord f[2];
                for (const int type : {0, 1}) {
                    ProgramState s;
                    ModelBuilder m(s, folder + "/P" + std::to_string(++n));
                    m.Joint(0, 0, 0, 1);
                    m.Joint(4, 0, 3, 1);
                    if (reversed)
                        m.Member(2, 1, beamSection);
                    else
                        m.Member(1, 2, beamSection);
                    // Plan positions from the member's joint I.
                    const double a = reversed ? 4 - load.a - load.c : load.a;
                    const bool swap = reversed && load.c > 0;
                    const double q1 = swap ? load.q2 : load.q1, q2 = swap ? load.q1 : load.q2;
                    // A point load is a force: only the slope turns it; an intensity is also spread over L = Lh / r.
                    const double across = (direction == 2 ? r : 1.0) * (load.c == 0 ? 1.0 : r);
                    if (type == 0)
                        m.MemberLoad(1, 1, direction, 0, float(q1), float(q2), float(a), float(load.c));
                    else
                        m.MemberLoad(1, 1, direction, 1, float(q1 * across), float(q2 * across), float(a / r),
                                     float(load.c / r));
                    AnalysisRun run(s);
                    ASSERT_TRUE(run.Run());
                    f[type] = run.Forces(1, 1);
                }
                const auto where = ::testing::Message() << "load " << load.a << "," << load.c << "," << load.q1
                                                        << "," << load.q2 << " direction " << direction
                                                        << (reversed ? " reversed" : "");
                for (const MemberForceField field : {Txi, Txj, Tyi, Tyj, Mxi, Mxj, Myi, Myj, xMac, yMac, xMacx,
                                                     yMacx})
                    EXPECT_NEAR(f[0][field], f[1][field], 2e-3 * (1 + std::fabs(f[1][field])))
                        << where << " field " << field;
                // A vertical load pushes along the member too: the ends share w·Lh·dz/L as a simple span does.
                const double total = integrate(load, [](double) { return 1.0; });
                if (direction == 2) {
                    const double along = total * 0.6;  // P or w·Lh, times dz / L
                    EXPECT_NEAR(std::fabs(f[0][Ni]) + std::fabs(f[0][Nj]), along, 1e-3 * (1 + along)) << where;
                    // Vertical statics: transverse shears times Lh/L plus axial forces times dz/L.
                    EXPECT_NEAR(std::fabs(f[0][Txi] + f[0][Txj]) * r, total * r * r, 1e-3 * (1 + total)) << where;
                } else {
                    EXPECT_NEAR(std::fabs(f[0][Tyi] + f[0][Tyj]), total, 1e-3 * (1 + total)) << where;
                }
            }
}

// A simple span of 6 m (hinged at both ends) under an upward load of 2 t/m and a downward point load of
// 6 t at 1.2 m: the reaction at I is (-12·3 + 6·4.8) / 6 = -1.2 t, so M(x) = -1.2x + x² dips to -0.36 tm at
// 0.6 m, and beyond the point load M(x) = -1.2x + x² - 6(x - 1.2) reaches -5.76 tm at 3.6 m. The span's
// extreme is the larger of the two places where the shear passes through zero.
TEST_F(MemberLoadAudit, SpanExtremeIsTheLargestWhereTheShearTurnsMoreThanOnce)
{
    for (const int direction : {1, 2}) {
        ProgramState s;
        ModelBuilder m(s, folder + "/D" + std::to_string(direction));
        m.Joint(0, 0, 0, 1);
        m.Joint(6, 0, 0, 1);
        m.Member(1, 2, beamSection, 0, 1, 1);
        m.MemberLoad(1, 1, direction, 1, -2, -2, 0, 1000);
        m.MemberLoad(1, 1, direction, 1, 6, 0, 1.2f, 0);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run());
        const MemberForceRecord f = run.Forces(1, 1);
        EXPECT_NEAR(std::fabs(direction == 2 ? f[xMac] : f[yMac]), 5.76, 1e-4) << direction;
        EXPECT_NEAR(direction == 2 ? f[xMacx] : f[yMacx], 3.6, 1e-4) << direction;
    }
}

}  // namespace
}  // namespace kiv3d
