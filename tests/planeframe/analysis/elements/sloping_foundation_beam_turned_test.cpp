// A foundation beam laid on a slope is the level beam turned: its bed pushes square to its line, its span
// loads of kind 0 act square to it, so a beam of stations s_i along a line at any bearing, with joint loads
// across and along it, joint moments, span loads, releases and a pin or a fixed end at its first joint, gives
// the level beam's end forces and span moments, and its movements turned by the bearing. Typed to the
// millimetre at 5°, 30°, 45°, 89° and beyond, near the origin and 1.2 km out, the level beam it is compared
// with stands at the places the run took for the sloping one's joints turned back by the bearing of its
// typed ends (laid on their line where the run laid them, kinked by the typing where a support holds the
// beam and the run keeps it as typed), its loads across and along that bearing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "planeframe/analysis/elements/analysis_joint_places.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

const double Pi = std::acos(-1.0);

struct JointLoad {
    int station;
    double across, along, moment;  // t square to the line (down on the level beam), t along it, tm
};

struct SpanLoad {
    int member;
    double q;                // t/m across
    double p, a;             // a point load across, at a from the member's first joint (0: none)
};

struct Beam {
    const char* name;
    std::vector<double> stations;  // m along the line
    std::vector<std::pair<int, int>> endCodes;  // per member (I, J); empty: all 0
    int support;                   // at the first station: 0 none, 1 fixed, 2 pin
    double ko, width, ix;
    std::vector<JointLoad> joints;
    std::vector<SpanLoad> spans;
};

const Beam Beams[] = {
    {"FloatingThreeUnequalMembersFreeEnds", {0, 2, 5.5, 10}, {{3, 0}, {0, 0}, {0, 3}}, 0, 100, 1, 1e6,
     {{1, 10, 0, 0}, {2, 0, 0, 4}}, {{2, 2, 3, 1.5}, {3, 0, 5, 3}}},
    {"FloatingFourMembersRigidEnds", {0, 1.5, 4, 7.25, 9}, {}, 0, 1000, 2, 5e5,
     {{0, 3, 0, -2}, {3, 12, 0, 0}}, {{1, 1.5, 0, 0}, {4, 0, 4, 0.5}}},
    {"PinnedAtItsFirstJointLoadedAlongAndAcross", {0, 3, 6.5, 8}, {}, 2, 500, 1.2, 2e6,
     {{1, 6, 20, 0}, {3, 4, -8, 3}}, {{3, 2.5, 0, 0}}},
    {"FixedWithAHingeInside", {0, 2.5, 5, 7.5, 12}, {{0, 0}, {0, 1}, {0, 0}, {0, 0}}, 1, 200, 0.8, 3e5,
     {{2, 5, 0, 0}, {4, 8, 10, -2}}, {{1, 3, 2, 1}, {4, 1, 0, 0}}},
    {"TwelveUnequalMembersLong", {0, 1, 3, 4.5, 7, 8, 10.5, 13, 14, 17, 19.5, 21, 24}, {}, 2, 2000, 1.5, 2e5,
     {{4, 10, 5, 0}, {12, 6, 0, 4}, {8, 0, 0, -5}}, {{2, 3, 0, 0}, {7, 0, 7, 1.2}, {11, 1, 2, 1.25}}},
};

// Typed to the millimetre, as stored.
float Typed(double v) { return static_cast<float>(std::round(v * 1000) / 1000); }

struct Built {
    std::vector<int> joints;
};

// Builds `beam` from (x0, y0) along the bearing θ (counterclockwise from +X), its joints at `stations`.
void Build(PlaneFrameBuilder& b, const Beam& beam, const std::vector<double>& stations, double theta, double x0, double y0,
           bool typed)
{
    b.s.SubgradeModulus = static_cast<float>(beam.ko);
    double c = std::cos(theta), s = std::sin(theta);
    std::vector<int> joints;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const double x = x0 + stations[i] * c, y = y0 + stations[i] * s;
        const int j = b.joint(0, 0, i == 0 ? beam.support : 0);
        b.s.PlaneJointTable[j].X = typed ? Typed(x) : static_cast<float>(x);
        b.s.PlaneJointTable[j].Y = typed ? Typed(y) : static_cast<float>(y);
        joints.push_back(j);
    }
    for (std::size_t m = 0; m + 1 < stations.size(); ++m) {
        const auto codes = beam.endCodes.empty() ? std::pair<int, int>{0, 0} : beam.endCodes[m];
        b.member(joints[m], joints[m + 1], codes.first, codes.second, 100, beam.ix, beam.width);
    }
    // The loads across and along the line the typed ends give.
    const PlaneJointRecord& a = b.s.PlaneJointTable[joints.front()];
    const PlaneJointRecord& z = b.s.PlaneJointTable[joints.back()];
    const double length = std::hypot(double(z.X) - a.X, double(z.Y) - a.Y);
    c = (double(z.X) - a.X) / length;
    s = (double(z.Y) - a.Y) / length;
    for (const JointLoad& l : beam.joints)
        // Across (down on the level beam) is (sin θ, cos θ) in the analysis frame (y downward), along is
        // (cos θ, −sin θ).
        b.jointLoad(joints[static_cast<std::size_t>(l.station)], 1, l.moment, l.across * s + l.along * c,
                    l.across * c - l.along * s);
    for (const SpanLoad& l : beam.spans) {
        const int type = l.p != 0 ? b.loadType(0, l.q, {{l.p, l.a}}) : b.loadType(0, l.q);
        b.memberLoad(l.member, 1, type);
    }
}

struct Local {
    double along, across, turn;
};

Local Turned(const JointDisplacement& d, double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    return {d.x * c - d.y * s, d.x * s + d.y * c, d.rotation};
}

class SlopingFoundationBeam : public ::testing::TestWithParam<int> {};

TEST_P(SlopingFoundationBeam, IsTheLevelBeamTurned)
{
    const Beam& beam = Beams[GetParam()];
    for (const double degrees : {5.0, 30.0, 45.0, 89.0, 135.0, 210.0, 300.0})
        for (const double x0 : {0.0, 1234.567}) {
            SCOPED_TRACE(::testing::Message() << degrees << "° from x " << x0);
            const double theta = degrees * Pi / 180;
            PlaneFrameBuilder sloping;
            Build(sloping, beam, beam.stations, theta, x0, 0.5 * x0, true);
            const PlaneOutcome outcome = sloping.run();
            ASSERT_TRUE(outcome.ok) << outcome.message;
            // The places the run took, as distances along the line from the first joint.
            const std::vector<std::array<double, 2>> places = sloping.s.AnalysisJointPlaces;
            const auto& first = places[1];
            const auto& last = places[beam.stations.size()];
            const double length = std::hypot(last[0] - first[0], last[1] - first[1]);
            const double dc = (last[0] - first[0]) / length, ds = (last[1] - first[1]) / length;
            std::vector<double> laid;
            for (std::size_t i = 1; i <= beam.stations.size(); ++i)
                laid.push_back((places[i][0] - first[0]) * dc + (places[i][1] - first[1]) * ds);
            const double bearing = std::atan2(ds, dc);
            PlaneFrameBuilder level;
            Build(level, beam, laid, 0, 0, 0, false);
            // The level beam at the places the run took, turned back by the bearing: where the run kept the
            // typing's kinks (a beam its supports hold is analysed as typed), the level beam has them too.
            for (std::size_t i = 1; i <= beam.stations.size(); ++i)
                level.s.PlaneJointTable[static_cast<int>(i)].Y =
                    static_cast<float>(-(places[i][0] - first[0]) * ds + (places[i][1] - first[1]) * dc);
            const PlaneOutcome levelOutcome = level.run();
            ASSERT_TRUE(levelOutcome.ok) << levelOutcome.message;

            double scaleMove = 0, scaleTurn = 0, scaleForce = 0;
            for (std::size_t i = 1; i <= beam.stations.size(); ++i) {
                const JointDisplacement d = level.displacement(static_cast<int>(i));
                scaleMove = std::max({scaleMove, std::abs(d.x), std::abs(d.y)});
                scaleTurn = std::max(scaleTurn, std::abs(d.rotation));
            }
            for (int e = 1; e <= level.s.AnalysisElementCount; ++e) {
                const auto& f = level.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                scaleForce = std::max({scaleForce, std::abs(f.MomentI), std::abs(f.MomentJ), std::abs(f.ShearI),
                                       std::abs(f.ShearJ), std::abs(f.NormalI), std::abs(f.NormalJ)});
            }
            // What is left is single precision's rounding of the level beam's places (1e-6 m at 24 m).
            const double share = 1e-5;
            for (std::size_t i = 1; i <= beam.stations.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "joint " << i);
                const Local got = Turned(sloping.displacement(static_cast<int>(i)), bearing);
                const JointDisplacement want = level.displacement(static_cast<int>(i));
                EXPECT_NEAR(got.along, want.x, share * scaleMove);
                EXPECT_NEAR(got.across, want.y, share * scaleMove);
                EXPECT_NEAR(got.turn, want.rotation, share * scaleTurn);
            }
            ASSERT_EQ(sloping.s.AnalysisElementCount, level.s.AnalysisElementCount);
            for (int e = 1; e <= level.s.AnalysisElementCount; ++e) {
                SCOPED_TRACE(::testing::Message() << "element " << e);
                const auto& got = sloping.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                const auto& want = level.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                const double tolerance = share * scaleForce;
                EXPECT_NEAR(got.MomentI, want.MomentI, tolerance);
                EXPECT_NEAR(got.MomentJ, want.MomentJ, tolerance);
                EXPECT_NEAR(got.ShearI, want.ShearI, tolerance);
                EXPECT_NEAR(got.ShearJ, want.ShearJ, tolerance);
                EXPECT_NEAR(got.NormalI, want.NormalI, tolerance);
                EXPECT_NEAR(got.NormalJ, want.NormalJ, tolerance);
                EXPECT_NEAR(sloping.element(e).SpanMoment[1], level.element(e).SpanMoment[1], tolerance + 1e-5);
            }
        }
}

// Loads of the other kind on a slope: q per metre of plan and P at a plan distance a, straight down. Square to
// a member at θ they are q·cos²θ per metre of it and P·cos θ at a / cos θ along it; what acts along it goes
// to the pin as axial force and bends nothing. So the beam settles across its line, turns and bends as the
// same beam under those loads of kind 0.
TEST(SlopingFoundationBeamUnderVerticalLoads, SettlesAndBendsAsUnderTheirPartSquareToIt)
{
    for (const double degrees : {5.0, 30.0, 45.0, 60.0, 120.0})
        for (const bool pinnedHigh : {false, true}) {
            SCOPED_TRACE(::testing::Message() << degrees << "°" << (pinnedHigh ? ", pinned at its high end" : ""));
            const double theta = degrees * Pi / 180, c = std::cos(theta), s = std::sin(theta);
            const std::vector<double> stations = {0, 2, 3.5, 6, 9};
            const auto build = [&](PlaneFrameBuilder& b, bool vertical) {
                b.s.SubgradeModulus = 800;
                std::vector<int> joints;
                for (std::size_t i = 0; i < stations.size(); ++i)
                    joints.push_back(b.joint(stations[i] * c, stations[i] * s, (pinnedHigh ? i + 1 == stations.size() : i == 0) ? 2 : 0));
                for (std::size_t i = 0; i + 1 < stations.size(); ++i) b.member(joints[i], joints[i + 1], 0, 0, 100, 3e5, 1.2);
                // Member 2 (1.5 m) under q, member 3 (2.5 m) under q and two point loads, member 4 a point load.
                const double q = 4, p1 = 6, a1 = 0.5, p2 = 3, a2 = 2, p3 = 5, a3 = 2.8;
                const double across = std::abs(c);  // the share of a vertical load square to the member
                if (vertical) {
                    b.memberLoad(2, 1, b.loadType(1, q));
                    b.memberLoad(3, 1, b.loadType(1, q, {{p1, a1 * across}, {p2, a2 * across}}));
                    b.memberLoad(4, 1, b.loadType(1, 0, {{p3, a3 * across}}));
                } else {
                    // Down on the level beam turned is across the member on the side of −v of its end I.
                    const double sign = c >= 0 ? 1 : -1;
                    b.memberLoad(2, 1, b.loadType(0, sign * q * across * across));
                    b.memberLoad(3, 1, b.loadType(0, sign * q * across * across, {{sign * p1 * across, a1}, {sign * p2 * across, a2}}));
                    b.memberLoad(4, 1, b.loadType(0, 0, {{sign * p3 * across, a3}}));
                }
                return joints;
            };
            PlaneFrameBuilder vertical, square;
            const std::vector<int> joints = build(vertical, true);
            build(square, false);
            vertical.runOk();
            square.runOk();
            double moves = 0, turns = 0, moments = 0;
            for (const int j : joints) {
                const Local d = Turned(square.displacement(j), theta);
                moves = std::max(moves, std::abs(d.across));
                turns = std::max(turns, std::abs(d.turn));
            }
            for (int e = 1; e <= square.s.AnalysisElementCount; ++e) {
                const auto& f = square.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                moments = std::max({moments, std::abs(f.MomentI), std::abs(f.MomentJ)});
            }
            for (const int j : joints) {
                SCOPED_TRACE(::testing::Message() << "joint " << j);
                const Local got = Turned(vertical.displacement(j), theta), want = Turned(square.displacement(j), theta);
                EXPECT_NEAR(got.across, want.across, 1e-6 * moves);
                EXPECT_NEAR(got.turn, want.turn, 1e-6 * turns);
            }
            for (int e = 1; e <= square.s.AnalysisElementCount; ++e) {
                SCOPED_TRACE(::testing::Message() << "element " << e);
                const auto& got = vertical.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                const auto& want = square.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                EXPECT_NEAR(got.MomentI, want.MomentI, 1e-6 * moments);
                EXPECT_NEAR(got.MomentJ, want.MomentJ, 1e-6 * moments);
                EXPECT_NEAR(got.ShearI, want.ShearI, 1e-6 * moments);
                EXPECT_NEAR(got.ShearJ, want.ShearJ, 1e-6 * moments);
                EXPECT_NEAR(vertical.element(e).SpanMoment[1], square.element(e).SpanMoment[1], 1e-6 * moments);
            }
        }
}

// A roller (holding Y) at the low end of a floating beam on a slope at θ: its bed holds the beam only across
// its line, so the roller holds the slide along it and carries what the loads put along it, R = A / sin θ
// up for A down the slope; across the line that is A·cot θ pushing the beam up at the roller. The beam
// settles and bends as the floating beam under its loads across and that push, with no load along it.
TEST(SlopingFoundationBeamOnARoller, CarriesTheLoadsAlongItsLineAndTheirPushAcross)
{
    for (const double degrees : {5.0, 30.0, 45.0, 60.0, 89.0})
        for (const double along : {0.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << degrees << "°, " << along << " t down the slope");
            const double theta = degrees * Pi / 180, c = std::cos(theta), s = std::sin(theta);
            const std::vector<double> stations = {0, 2, 5.5, 10};
            const auto build = [&](PlaneFrameBuilder& b, bool roller) {
                b.s.SubgradeModulus = 300;
                std::vector<int> joints;
                for (std::size_t i = 0; i < stations.size(); ++i) joints.push_back(b.joint(stations[i] * c, stations[i] * s, roller && i == 0 ? 3 : 0));
                for (std::size_t i = 0; i + 1 < stations.size(); ++i) b.member(joints[i], joints[i + 1], 0, 0, 100, 5e5, 1);
                // Across (down on the level beam) is (sin θ, cos θ) in the analysis frame, along (up the
                // slope) (cos θ, −sin θ).
                const auto load = [&](int joint, double across, double up, double moment) {
                    b.jointLoad(joint, 1, moment, across * s + up * c, across * c - up * s);
                };
                b.memberLoad(2, 1, b.loadType(0, 1.5, {{4, 1}}));
                if (roller) {
                    load(joints[2], 8, -along, 3);
                } else {
                    load(joints[2], 8, 0, 3);
                    load(joints[0], -along * c / s, 0, 0);
                }
                return joints;
            };
            PlaneFrameBuilder onRoller, floating;
            const std::vector<int> joints = build(onRoller, true);
            build(floating, false);
            onRoller.runOk();
            floating.runOk();
            double moves = 0, moments = 0;
            for (const int j : joints) moves = std::max(moves, std::abs(Turned(floating.displacement(j), theta).across));
            for (int e = 1; e <= floating.s.AnalysisElementCount; ++e) {
                const auto& f = floating.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                moments = std::max({moments, std::abs(f.MomentI), std::abs(f.MomentJ)});
            }
            for (const int j : joints) {
                SCOPED_TRACE(::testing::Message() << "joint " << j);
                const Local got = Turned(onRoller.displacement(j), theta), want = Turned(floating.displacement(j), theta);
                EXPECT_NEAR(got.across, want.across, 1e-6 * moves);
                EXPECT_NEAR(got.turn, want.turn, 1e-6 * moves);
            }
            for (int e = 1; e <= floating.s.AnalysisElementCount; ++e) {
                SCOPED_TRACE(::testing::Message() << "element " << e);
                const auto& got = onRoller.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                const auto& want = floating.s.ElementEndForces[static_cast<std::size_t>(e)][1];
                EXPECT_NEAR(got.MomentI, want.MomentI, 1e-6 * moments);
                EXPECT_NEAR(got.MomentJ, want.MomentJ, 1e-6 * moments);
                EXPECT_NEAR(got.ShearI, want.ShearI, 1e-6 * moments);
                EXPECT_NEAR(got.ShearJ, want.ShearJ, 1e-6 * moments);
            }
            // The load along the line, at the third joint, runs down to the roller through the first two
            // members, pressing them; the third carries nothing along.
            EXPECT_NEAR(onRoller.s.ElementEndForces[1][1].NormalI, -along, 1e-6 * (1 + along));
            EXPECT_NEAR(onRoller.s.ElementEndForces[2][1].NormalJ, -along, 1e-6 * (1 + along));
            EXPECT_NEAR(onRoller.s.ElementEndForces[3][1].NormalI, 0, 1e-6 * (1 + along));
        }
}

INSTANTIATE_TEST_SUITE_P(Beams, SlopingFoundationBeam, ::testing::Range(0, static_cast<int>(std::size(Beams))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Beams[info.param].name); });

}  // namespace
}  // namespace kiv1
