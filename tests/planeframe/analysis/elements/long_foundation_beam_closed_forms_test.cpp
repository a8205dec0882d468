// A long floating foundation beam (λL = 12, so each end is a semi-infinite beam to 6e-6 of its settlement; the
// far end, where the finite beam's free end lifts what little is left, is not compared) in members whose λl
// runs from 0.2 to 2.5, across the series and the waves of the bed's terms, against Hetényi's closed forms
// (k = Ko·b, λ = (k/4EI)^¼, z = λx, D = e^−z·cos z, B = e^−z·sin z, A = e^−z·(cos z + sin z),
// C = e^−z·(cos z − sin z)):
//   a force P down at the end:        w = 2Pλ/k·D,     turn of the end 2Pλ²/k,  M = −P/λ·B
//   a moment M0 at the end:           w = 2M0λ²/k·C,   turn of the end 4M0λ³/k, M = M0·A
//   a moment M0 on a pin at the end:  w = M0·2λ²/k·B, turn of the end 2M0λ³/k, the pin takes M0·λ
//   a force P down at a hinge between two such beams: each end carries P/2, w = Pλ/k at the hinge
//   a uniform q over a stretch a..b far from the ends: w(x) = q/(2k)·(2 − D(λ(x − a)) − D(λ(b − x))) inside it
//   two such beams meeting at a kink, each at α to the level (a V or its upturn), P down at the kink: the
//     kink does not turn, each arm carries F = P/(2 cos α) square to itself and nothing along (its bed holds
//     it only across, its far end is free): its end sinks Fλ/k across itself, the kink P·λ/(2k·cos²α) down,
//     and the moment there is F/(2λ)
//   a stepped footing: two such beams at levels 0.6 m apart joined by a short stiff riser without a bed,
//     under P down at the step: the infinite beam's Pλ/(2k)·A and P/(4λ), the riser carrying P/2 down to the
//     lower beam.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, k = Ko * Width;

double D(double z) { return std::exp(-z) * std::cos(z); }
double B(double z) { return std::exp(-z) * std::sin(z); }
double A(double z) { return std::exp(-z) * (std::cos(z) + std::sin(z)); }
double C(double z) { return std::exp(-z) * (std::cos(z) - std::sin(z)); }

// The stations of half a beam, from its end: members of λl 0.2 to 2.5 at λ = 1.
const std::vector<double> Half = {0, 0.2, 0.5, 1, 1.6, 2.5, 3.5, 5, 7, 9.5, 12};

struct LongBeam {
    PlaneFrameBuilder b;
    std::vector<int> joints;  // left to right
    double lambda = 0;
};

// The beam of Half, or of Half mirrored about its end and Half (24 m, the end in the middle), with a hinge
// (end code 1) at that middle joint where `hinge`.
void Make(LongBeam& beam, bool twoSided, bool hinge)
{
    PlaneFrameBuilder& b = beam.b;
    b.s.SubgradeModulus = static_cast<float>(Ko);
    const float ix = static_cast<float>(k / 4 / b.s.ElasticModulus * 1e8);  // λ = 1
    beam.lambda = std::pow(k / (4 * b.EI(ix)), 0.25);
    std::vector<double> xs;
    if (twoSided)
        for (std::size_t i = Half.size() - 1; i > 0; --i) xs.push_back(12 - Half[i]);
    for (const double x : Half) xs.push_back(twoSided ? 12 + x : x);
    for (const double x : xs) beam.joints.push_back(b.joint(x, 0));
    const std::size_t middle = twoSided ? Half.size() - 1 : 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        b.member(beam.joints[i], beam.joints[i + 1], 0, hinge && i + 1 == middle ? 1 : 0, 1e3, ix, Width);
}

TEST(LongFoundationBeam, ForceAndMomentAtItsEndGiveTheSemiInfiniteBeam)
{
    LongBeam beam;
    Make(beam, false, false);
    const double P = 10, M0 = 4;
    beam.b.jointLoad(beam.joints.front(), 1, 0, 0, P);
    beam.b.jointLoad(beam.joints.front(), 2, M0, 0, 0);
    beam.b.runOk();
    const double l = beam.lambda;
    for (std::size_t i = 0; i + 1 < Half.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "x = " << Half[i]);
        const double z = l * Half[i];
        const JointDisplacement force = beam.b.displacement(beam.joints[i], 1), moment = beam.b.displacement(beam.joints[i], 2);
        EXPECT_NEAR(force.y, 2 * P * l / k * D(z), 1e-5 * 2 * P * l / k);
        EXPECT_NEAR(moment.y, 2 * M0 * l * l / k * C(z), 1e-5 * 2 * M0 * l * l / k);
        // The moment at each joint, from the element that starts there.
        const auto& f = beam.b.s.ElementEndForces[i + 1];
        EXPECT_NEAR(std::abs(f[1].MomentI), P / l * std::abs(B(z)), 1e-5 * P / l);
        EXPECT_NEAR(std::abs(f[2].MomentI), M0 * std::abs(A(z)), 1e-5 * M0);
    }
    EXPECT_NEAR(std::abs(beam.b.displacement(beam.joints.front(), 1).rotation), 2 * P * l * l / k, 1e-5 * 2 * P * l * l / k);
    EXPECT_NEAR(std::abs(beam.b.displacement(beam.joints.front(), 2).rotation), 4 * M0 * l * l * l / k, 1e-5 * 4 * M0 * l * l * l / k);
}

TEST(LongFoundationBeam, MomentOnAPinAtItsEnd)
{
    LongBeam beam;
    Make(beam, false, false);
    beam.b.s.PlaneJointTable[beam.joints.front()].Support = 2;
    const double M0 = 4, l = beam.lambda;
    beam.b.jointLoad(beam.joints.front(), 1, M0, 0, 0);
    beam.b.runOk();
    for (std::size_t i = 0; i + 1 < Half.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "x = " << Half[i]);
        EXPECT_NEAR(std::abs(beam.b.displacement(beam.joints[i]).y), 2 * M0 * l * l / k * std::abs(B(l * Half[i])),
                    1e-5 * M0 * l * l / k);
    }
    EXPECT_NEAR(std::abs(beam.b.displacement(beam.joints.front()).rotation), 2 * M0 * l * l * l / k, 1e-5 * M0 * l * l * l / k);
    const auto& first = beam.b.s.ElementEndForces[1][1];
    EXPECT_NEAR(std::abs(first.MomentI), M0, 1e-5 * M0);
    EXPECT_NEAR(std::abs(first.ShearI), M0 * l, 1e-5 * M0 * l);
}

TEST(LongFoundationBeam, ForceAtAHingeIsCarriedHalfByEachSide)
{
    LongBeam beam;
    Make(beam, true, true);
    const double P = 10;
    const int middle = beam.joints[Half.size() - 1];
    beam.b.jointLoad(middle, 1, 0, 0, P);
    beam.b.runOk();
    const double l = beam.lambda;
    for (std::size_t i = 0; i + 1 < Half.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << Half[i] << " m from the hinge");
        const double want = 2 * (P / 2) * l / k * D(l * Half[i]);
        EXPECT_NEAR(beam.b.displacement(beam.joints[Half.size() - 1 + i], 1).y, want, 1e-5 * P * l / k);
        EXPECT_NEAR(beam.b.displacement(beam.joints[Half.size() - 1 - i], 1).y, want, 1e-5 * P * l / k);
    }
    // Nothing bends at the hinge: its members' end moments there are 0.
    EXPECT_NEAR(beam.b.s.ElementEndForces[Half.size() - 1][1].MomentJ, 0, 1e-9);
    EXPECT_NEAR(beam.b.s.ElementEndForces[Half.size()][1].MomentI, 0, 1e-5 * P / l);
}

TEST(LongFoundationBeam, UniformLoadOverSomeMembersGivesTheInfiniteBeam)
{
    // q over the stretch 12 − 3.5 .. 12 + 2.5 of the 24 m beam, far (λ·8.5 and more) from its ends.
    LongBeam beam;
    Make(beam, true, false);
    const double q = 3, a = 12 - 3.5, bEnd = 12 + 2.5;
    const int type = beam.b.loadType(0, q);
    for (int m = 1; m <= beam.b.s.MemberCount; ++m) {
        const PlaneMemberRecord& r = beam.b.s.PlaneMemberTable[m];
        const double from = beam.b.s.PlaneJointTable[r.JointI].X, to = beam.b.s.PlaneJointTable[r.JointJ].X;
        if (from >= a - 1e-9 && to <= bEnd + 1e-9) beam.b.memberLoad(m, 1, type);
    }
    beam.b.runOk();
    const double l = beam.lambda;
    for (const int j : beam.joints) {
        const double x = beam.b.s.PlaneJointTable[j].X;
        if (x < a - 1e-9 || x > bEnd + 1e-9) continue;
        SCOPED_TRACE(::testing::Message() << "x = " << x);
        EXPECT_NEAR(beam.b.displacement(j, 1).y, q / (2 * k) * (2 - D(l * (x - a)) - D(l * (bEnd - x))), 1e-5 * q / k);
    }
}

TEST(LongFoundationBeam, KinkedPairOfBeamsUnderALoadAtTheKink)
{
    const double Pi = std::acos(-1.0);
    for (const double degrees : {10.0, 20.0, 30.0, -25.0})
        for (const double bearing : {0.0, 40.0}) {
            SCOPED_TRACE(::testing::Message() << "arms at " << degrees << "°, the whole turned by " << bearing << "°");
            PlaneFrameBuilder b;
            b.s.SubgradeModulus = static_cast<float>(Ko);
            const float ix = static_cast<float>(k / 4 / b.s.ElasticModulus * 1e8);
            const double l = std::pow(k / (4 * b.EI(ix)), 0.25), alpha = degrees * Pi / 180, turn = bearing * Pi / 180;
            // The arms from the kink at (0, 0): left up-left, right up-right (for α > 0), turned by the bearing.
            const auto place = [&](double along, int side) {
                const double x = side * along * std::cos(alpha), y = along * std::sin(alpha);
                return b.joint(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn));
            };
            const int kink = b.joint(0, 0);
            std::vector<int> left{kink}, right{kink};
            for (std::size_t i = 1; i < Half.size(); ++i) {
                left.push_back(place(Half[i], -1));
                right.push_back(place(Half[i], 1));
            }
            for (std::size_t i = 0; i + 1 < Half.size(); ++i) {
                b.member(left[i + 1], left[i], 0, 0, 1e3, ix, Width);
                b.member(right[i], right[i + 1], 0, 0, 1e3, ix, Width);
            }
            // P down square to the whole's bearing (the turned vertical), in the analysis frame (y downward).
            const double P = 10;
            b.jointLoad(kink, 1, 0, P * std::sin(turn), P * std::cos(turn));
            b.runOk();
            const JointDisplacement d = b.displacement(kink);
            const double sink = d.x * std::sin(turn) + d.y * std::cos(turn);
            EXPECT_NEAR(sink, P * l / (2 * k * std::cos(alpha) * std::cos(alpha)), 1e-5 * P * l / k);
            EXPECT_NEAR(d.x * std::cos(turn) - d.y * std::sin(turn), 0, 1e-5 * P * l / k);
            EXPECT_NEAR(d.rotation, 0, 1e-5 * P * l * l / k);
            const double F = P / (2 * std::cos(alpha));
            // The first right member starts at the kink.
            const auto& f = b.s.ElementEndForces[2][1];
            EXPECT_NEAR(std::abs(f.MomentI), F / (2 * l), 1e-5 * F / l);
            EXPECT_NEAR(f.NormalI, 0, 1e-5 * F);
            EXPECT_NEAR(std::abs(f.ShearI), F, 1e-5 * F);
        }
}

TEST(LongFoundationBeam, SteppedFootingUnderALoadAtTheStep)
{
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = static_cast<float>(Ko);
    const float ix = static_cast<float>(k / 4 / b.s.ElasticModulus * 1e8);
    const double l = std::pow(k / (4 * b.EI(ix)), 0.25), step = 0.6;
    std::vector<int> low, high;
    for (std::size_t i = 0; i < Half.size(); ++i) {
        low.push_back(b.joint(-Half[i], 0));
        high.push_back(b.joint(Half[i], step));
    }
    for (std::size_t i = 0; i + 1 < Half.size(); ++i) {
        b.member(low[i + 1], low[i], 0, 0, 1e3, ix, Width);
        b.member(high[i], high[i + 1], 0, 0, 1e3, ix, Width);
    }
    // The riser typed rigid (A = 1e6 cm², I = 1e10 cm⁴): its own shortening and bending under P/2 and the
    // moment at the step leave 1e-6 of the beams' settlement.
    b.member(low[0], high[0], 0, 0, 1e6, 1e10);
    const double P = 10;
    b.jointLoad(high[0], 1, 0, 0, P);
    b.runOk();
    const double infinite = P * l / (2 * k);
    for (std::size_t i = 0; i + 1 < Half.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << Half[i] << " m from the step");
        const double want = infinite * A(l * Half[i]);
        EXPECT_NEAR(b.displacement(low[i]).y, want, 1e-5 * infinite);
        EXPECT_NEAR(b.displacement(high[i]).y, want, 1e-5 * infinite);
    }
    EXPECT_NEAR(std::abs(b.s.ElementEndForces[2][1].MomentI), P / (4 * l), 1e-5 * P / l);
    EXPECT_NEAR(std::abs(b.s.ElementEndForces[b.s.AnalysisElementCount][1].NormalI), P / 2, 1e-5 * P);
}

}  // namespace
}  // namespace kiv1
