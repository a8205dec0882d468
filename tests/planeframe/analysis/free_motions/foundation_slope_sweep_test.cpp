// A seeded sweep of foundation beams without supports, of 1 to 5 members on slopes, their joints typed
// to the millimetre anywhere within 500 m of the origin, with and without a column: loads that drive
// the slide along the beam are refused; loads that do not leave it at rest (its joints' movements along
// it average zero) with the results of the rigid block and of the finite beam on an elastic foundation.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, k = Ko * Width;
const double Pi = std::acos(-1.0);

double TypedToTheMillimetre(double v) { return std::round(v * 1000) / 1000; }

// A beam's line as generated, and as the run lays its typed joints: the line they all stand closest to
// (its farthest joint as near as can be: the narrowest strip that holds them, which lies along the line
// through two of them), with the beam's length along it.
struct Beam {
    std::vector<int> joints;  // along the beam
    std::vector<int> members;
    int foot = 0, top = 0;    // the column, when there is one
    double cx = 0, cy = 0;    // centre of the typed joints (model axes)
    double angle = 0;         // direction of the fitted line
    double length = 0;        // between the ends' places on it
    double along(const PlaneFrameBuilder& b, int j) const  // movement along +t, analysis axes
    {
        const JointDisplacement d = b.displacement(j);
        return d.x * std::cos(angle) - d.y * std::sin(angle);
    }
    double across(const PlaneFrameBuilder& b, int j) const  // movement toward the beam from above (−n)
    {
        const JointDisplacement d = b.displacement(j);
        return d.x * std::sin(angle) + d.y * std::cos(angle);
    }
    double at(const PlaneFrameBuilder& b, int j) const  // position along the line from the centre
    {
        const PlaneJointRecord& r = b.s.PlaneJointTable[j];
        return (r.X - cx) * std::cos(angle) + (r.Y - cy) * std::sin(angle);
    }
};

struct Site {
    double x0, y0, slope;  // slope in radians
    int members;
    double length;
    bool exactThreeFour;  // a 3:4 slope of 10 m whose joints fall on exact decimals
};

// The line a beam's typed joints stand closest to; `toward` picks its sense.
void FitTheLine(const PlaneFrameBuilder& b, Beam& beam, double toward)
{
    for (const int j : beam.joints) {
        beam.cx += b.s.PlaneJointTable[j].X;
        beam.cy += b.s.PlaneJointTable[j].Y;
    }
    beam.cx /= static_cast<double>(beam.joints.size());
    beam.cy /= static_cast<double>(beam.joints.size());
    double narrowest = 1e300;
    for (const int i : beam.joints)
        for (const int j : beam.joints) {
            const PlaneJointRecord &p = b.s.PlaneJointTable[i], &q = b.s.PlaneJointTable[j];
            const double dx = double(q.X) - double(p.X), dy = double(q.Y) - double(p.Y), length = std::hypot(dx, dy);
            if (!(length > 1e-3)) continue;
            double low = 1e300, high = -1e300;
            for (const int o : beam.joints) {
                const PlaneJointRecord& r = b.s.PlaneJointTable[o];
                const double off = ((double(r.Y) - double(p.Y)) * dx - (double(r.X) - double(p.X)) * dy) / length;
                low = std::min(low, off);
                high = std::max(high, off);
            }
            if (high - low < narrowest) {
                narrowest = high - low;
                beam.angle = std::atan2(dy, dx);
            }
        }
    if (std::cos(beam.angle - toward) < 0) beam.angle += Pi;
    if (std::cos(beam.angle - toward) < 0) beam.angle -= 2 * Pi;
    beam.length = beam.at(b, beam.joints.back()) - beam.at(b, beam.joints.front());
}

// The length of the column as the run takes it: from its foot laid on the beam's line to its top.
double ColumnHeight(const PlaneFrameBuilder& b, const Beam& beam)
{
    const double s = beam.at(b, beam.foot);
    const PlaneJointRecord& t = b.s.PlaneJointTable[beam.top];
    return std::hypot(t.X - (beam.cx + s * std::cos(beam.angle)), t.Y - (beam.cy + s * std::sin(beam.angle)));
}

Beam BuildBeam(PlaneFrameBuilder& b, const Site& site, double ix, bool column)
{
    Beam beam;
    const double c = site.exactThreeFour ? 0.8 : std::cos(site.slope), s = site.exactThreeFour ? 0.6 : std::sin(site.slope);
    for (int i = 0; i <= site.members; ++i) {
        const double along = site.length * i / site.members;
        beam.joints.push_back(b.joint(TypedToTheMillimetre(site.x0 + along * c), TypedToTheMillimetre(site.y0 + along * s), 0));
    }
    for (int i = 0; i < site.members; ++i) beam.members.push_back(b.member(beam.joints[i], beam.joints[i + 1], 0, 0, 100, ix, Width));
    FitTheLine(b, beam, std::atan2(s, c));
    if (column) {
        // Across the beam at its middle joint (an end joint for a single member), 3 m high.
        beam.foot = beam.joints[static_cast<std::size_t>(site.members / 2)];
        const PlaneJointRecord& f = b.s.PlaneJointTable[beam.foot];
        beam.top = b.joint(TypedToTheMillimetre(f.X - 3 * std::sin(beam.angle)), TypedToTheMillimetre(f.Y + 3 * std::cos(beam.angle)));
        b.member(beam.foot, beam.top);
    }
    return beam;
}

// Σ of the movements along the beam of every joint of the frame: zero at rest.
void ExpectAtRest(const PlaneFrameBuilder& b, const Beam& beam, double scale)
{
    double sum = 0;
    for (int j = 1; j <= b.s.JointCount; ++j) sum += beam.along(b, j);
    EXPECT_NEAR(sum, 0, 1e-9 * scale + 1e-15) << "the frame rests where its movements along the slide average zero";
}

void ExpectRefusedAsASlide(const PlaneOutcome& outcome)
{
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("move as a whole (joint "), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("loading 1 loads it that way"), std::string::npos) << outcome.message;
}

// ---- The two cases as reported ----

TEST(SlopingFoundationBeamTypedToTheMillimetre, AVerticalLoadDrivesTheSlideAndIsRefused)
{
    // Three members from (0, 0) to (14.33, 4.433), the joints between typed to 1 mm on that line
    // (kinked by about 1e-4 rad), Ko = 1000, 5 t down at joint 2, no support: the run printed joints
    // moving 170 km.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = Ko;
    const int j1 = b.joint(0, 0, 0), j2 = b.joint(4.777, 1.478, 0), j3 = b.joint(9.553, 2.955, 0), j4 = b.joint(14.33, 4.433, 0);
    b.member(j1, j2, 0, 0, 100, 10000, Width);
    b.member(j2, j3, 0, 0, 100, 10000, Width);
    b.member(j3, j4, 0, 0, 100, 10000, Width);
    b.jointLoad(j2, 1, 0, 0, 5);
    const PlaneOutcome outcome = b.run();
    ExpectRefusedAsASlide(outcome);
    // The joint and direction the slide moves most: along X on this 17° line.
    EXPECT_NE(outcome.message.find("along X"), std::string::npos) << outcome.message;
    EXPECT_EQ(b.s.AnalysisElementCount, 0);
    b.s.LanguageFlag = 0;
    EXPECT_NE(b.run().message.find("butun olarak hareket"), std::string::npos);
}

TEST(SlopingFoundationBeamTypedToTheMillimetre, TheRefusalNamesTheMemberWhoseLoadDrivesTheSlide)
{
    // The same beam with 2 t/m down over the plan of its middle member (some 9.6 t): the load drives
    // the slide, and the refusal names the member. With 50 t down at joint 2 beside it the joint load
    // drives it more, and no member is named.
    for (const double atJoint : {0.0, 50.0}) {
        SCOPED_TRACE(atJoint);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        const int j1 = b.joint(0, 0, 0), j2 = b.joint(4.777, 1.478, 0), j3 = b.joint(9.553, 2.955, 0), j4 = b.joint(14.33, 4.433, 0);
        b.member(j1, j2, 0, 0, 100, 10000, Width);
        const int middle = b.member(j2, j3, 0, 0, 100, 10000, Width);
        b.member(j3, j4, 0, 0, 100, 10000, Width);
        b.memberLoad(middle, 1, b.loadType(1, 2));
        b.jointLoad(j2, 1, 0, 0, atJoint);
        const PlaneOutcome outcome = b.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("move as a whole (joint "), std::string::npos) << outcome.message;
        if (atJoint == 0) {
            EXPECT_NE(outcome.message.find("loading 1 (the load of member M2) loads it that way"), std::string::npos) << outcome.message;
            b.s.LanguageFlag = 0;
            EXPECT_NE(b.run().message.find("1. yukleme (M2 uyesinin yuku) onu bu yonde yukluyor"), std::string::npos);
        } else {
            EXPECT_NE(outcome.message.find("loading 1 loads it that way"), std::string::npos) << outcome.message;
        }
    }
}

TEST(SlopingFoundationBeamTypedToTheMillimetre, AMomentOnAColumnLeavesItAtRest)
{
    // A column 3 m high across a two-member base from (0, 0) to (14.33, 4.433), the middle joint typed
    // to 1 mm (0.5 mm off the line), Ko = 1000, a moment of 2 tm at the column's top: it slid 10 m to
    // 100 m. The moment drives no slide: the joints' movements along the base average zero. On a base
    // so stiff that it turns as a rigid block (Ix = 1e14 cm⁴) it turns by θ = M/(k·L³/12) and the top
    // sways along the base by δ = −(θ·h + M·h²/2EI) against the foot, so the base joints move by −δ/4
    // and the top by 3δ/4; on a flexible base the same rule holds, and the column carries M alone.
    const double M = 2;
    for (const double ix : {1e4, 1e5, 1e14}) {
        SCOPED_TRACE(ix);
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = Ko;
        Beam beam;
        beam.joints = {b.joint(0, 0, 0), b.joint(7.165, 2.217, 0), b.joint(14.33, 4.433, 0)};
        beam.foot = beam.joints[1];
        beam.top = b.joint(6.278, 5.083, 0);
        b.member(beam.joints[0], beam.joints[1], 0, 0, 100, ix, Width);
        b.member(beam.joints[1], beam.joints[2], 0, 0, 100, ix, Width);
        b.member(beam.foot, beam.top);
        b.jointLoad(beam.top, 1, M, 0, 0);
        b.runOk();
        FitTheLine(b, beam, 0);
        ExpectAtRest(b, beam, 1e-2);
        EXPECT_NEAR(std::fabs(b.element(3).MomentI[1]), M, 1e-6 * M);
        EXPECT_NEAR(b.element(3).NormalI[1], 0, 1e-6);
        for (int j = 1; j <= b.s.JointCount; ++j) EXPECT_LT(std::fabs(beam.along(b, j)), 0.05) << j;
        if (ix < 1e14) continue;
        const double h = ColumnHeight(b, beam), EI = b.EI();
        const double theta = M / (k * std::pow(beam.length, 3) / 12), delta = -(theta * h + M * h * h / (2 * EI));
        EXPECT_NEAR(b.displacement(beam.foot).rotation, theta, 1e-4 * theta);
        EXPECT_NEAR(b.displacement(beam.top).rotation, theta + M * h / EI, 1e-4 * (theta + M * h / EI));
        for (const int j : beam.joints) EXPECT_NEAR(beam.along(b, j), -delta / 4, 1e-4 * std::fabs(delta));
        EXPECT_NEAR(beam.along(b, beam.top), 3 * delta / 4, 1e-4 * std::fabs(delta));
    }
}

TEST(SlopingFoundationBeamTypedToTheMillimetre, TheLoadsRoundingAlongItsSlideIsTakenOutAndItsRestraintCarriesNothing)
{
    // A load typed across the laid line keeps, in single precision, a part along it of some 1e-8 of
    // itself, which drives nothing: the run takes exactly that part out of the load (the loads' work along
    // the slide), so the restraint that holds the slide carries nothing (the solution's rounding) and the
    // beam no force along its line; the beam is at rest.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = Ko;
    Site site{123.4, -56.7, 0.3, 3, 12, false};
    const Beam beam = BuildBeam(b, site, 1e5, false);
    const double P = 10;
    b.jointLoad(beam.joints[1], 1, 0, P * std::sin(beam.angle), P * std::cos(beam.angle));
    b.runOk();
    ASSERT_EQ(b.s.FreeMotionReactions.size(), 1u);
    const PlaneRestraintReaction& r = b.s.FreeMotionReactions[0];
    ASSERT_TRUE(r.Direction == 1 || r.Direction == 2);
    // The load as stored, along the line (analysis axes, y downward: t = (cos β, −sin β)).
    const PlaneJointLoadRecord& load = b.s.PlaneJointLoadTable[beam.joints[1]];
    const double tx = std::cos(beam.angle), ty = -std::sin(beam.angle);
    const double work = load.Px[1] * tx + load.Py[1] * ty;
    EXPECT_GT(std::fabs(work), 1e-12 * P) << "the typed load keeps a part along the line";
    // The part taken out: at the loaded joint, along the line, the whole of that work.
    double taken = 0;
    for (const PlaneRestraintReaction& share : b.s.LoadSharesTakenOut) {
        EXPECT_EQ(share.Joint, beam.joints[1]);
        taken += share.Reaction[1] * (share.Direction == 1 ? tx : share.Direction == 2 ? ty : 0.0);
    }
    EXPECT_NEAR(taken, work, 1e-6 * std::fabs(work));
    EXPECT_LT(std::fabs(r.Reaction[1]), 1e-12 * P);
    for (const int m : beam.members) {
        EXPECT_LT(std::fabs(b.element(m).NormalI[1]), 1e-12 * P) << "member " << m;
        EXPECT_LT(std::fabs(b.element(m).NormalJ[1]), 1e-12 * P) << "member " << m;
    }
    ExpectAtRest(b, beam, 1e-3);
    // A refused run keeps none.
    b.jointLoad(beam.joints[1], 1, 0, 0, P);
    EXPECT_FALSE(b.run().ok);
    EXPECT_TRUE(b.s.FreeMotionReactions.empty());
    EXPECT_TRUE(b.s.LoadSharesTakenOut.empty());
}

// ---- The sweep ----

struct Generator {
    const char* name;
    bool drivesTheSlide;  // needs a slope: on a level line the same load acts across
    std::function<void(const Site&)> run;
};

const std::vector<Generator>& Generators()
{
    static const std::vector<Generator> generators = {
        {"uniform load across every member: the beam settles by q/k without bending", false,
         [](const Site& site) {
             for (const bool column : {false, true}) {
                 SCOPED_TRACE(column ? "with an unloaded column" : "bare");
                 PlaneFrameBuilder b;
                 b.s.SubgradeModulus = Ko;
                 const double q = 2;
                 const Beam beam = BuildBeam(b, site, 1e5, column);
                 const int type = b.loadType(0, q);
                 for (const int m : beam.members) b.memberLoad(m, 1, type);
                 b.runOk();
                 for (const int j : beam.joints) EXPECT_NEAR(std::fabs(beam.across(b, j)), q / k, 1e-6 * q / k);
                 for (const int m : beam.members) {
                     EXPECT_NEAR(b.element(m).MomentI[1], 0, 1e-6 * q * beam.length * beam.length);
                     EXPECT_NEAR(b.element(m).MomentJ[1], 0, 1e-6 * q * beam.length * beam.length);
                 }
                 ExpectAtRest(b, beam, q / k * 10);
             }
         }},
        {"a load across the beam at its end: the finite free beam on an elastic foundation", false,
         [](const Site& site) {
             // w(0) = 2Pλ/k·(sinh x cosh x − sin x cos x)/D at the load, w(L) = 2Pλ/k·(sinh x cos x −
             // cosh x sin x)/D at the far end, x = λL, D = sinh²x − sin²x, λ = (k/4EI)^¼.
             PlaneFrameBuilder b;
             b.s.SubgradeModulus = Ko;
             const double P = 10, ix = 1e5;
             const Beam beam = BuildBeam(b, site, ix, false);
             b.jointLoad(beam.joints.front(), 1, 0, P * std::sin(beam.angle), P * std::cos(beam.angle));
             b.runOk();
             const double lambda = std::pow(k / (4 * b.EI(ix)), 0.25), x = lambda * beam.length;
             const double D = std::sinh(x) * std::sinh(x) - std::sin(x) * std::sin(x);
             const double w0 = 2 * P * lambda / k * (std::sinh(x) * std::cosh(x) - std::sin(x) * std::cos(x)) / D;
             const double wL = 2 * P * lambda / k * (std::sinh(x) * std::cos(x) - std::cosh(x) * std::sin(x)) / D;
             EXPECT_NEAR(beam.across(b, beam.joints.front()), w0, 1e-5 * w0);
             EXPECT_NEAR(beam.across(b, beam.joints.back()), wL, 1e-5 * w0);
             ExpectAtRest(b, beam, w0);
         }},
        {"a vertical load on the sloping beam", true,
         [](const Site& site) {
             PlaneFrameBuilder b;
             b.s.SubgradeModulus = Ko;
             const Beam beam = BuildBeam(b, site, 1e5, false);
             b.jointLoad(beam.joints[static_cast<std::size_t>(site.members / 2)], 1, 0, 0, 5);
             ExpectRefusedAsASlide(b.run());
             EXPECT_EQ(b.s.AnalysisElementCount, 0) << "a refused run leaves no results";
         }},
        {"a load along the beam", false,
         [](const Site& site) {
             PlaneFrameBuilder b;
             b.s.SubgradeModulus = Ko;
             const Beam beam = BuildBeam(b, site, 1e5, false);
             b.jointLoad(beam.joints.back(), 1, 0, std::cos(beam.angle), -std::sin(beam.angle));
             ExpectRefusedAsASlide(b.run());
         }},
        {"a column across the rigid beam (Ix = 1e14 cm⁴, λL below 0.07), a moment at its top: the block turns by M/(kL³/12)", false,
         [](const Site& site) {
             PlaneFrameBuilder b;
             b.s.SubgradeModulus = Ko;
             const double M = 2;
             const Beam beam = BuildBeam(b, site, 1e14, true);
             b.jointLoad(beam.top, 1, M, 0, 0);
             const double h = ColumnHeight(b, beam);
             b.runOk();
             const double theta = M / (k * std::pow(beam.length, 3) / 12), EI = b.EI();
             const double delta = -(theta * h + M * h * h / (2 * EI));  // the top's sway against the foot
             EXPECT_NEAR(b.displacement(beam.foot).rotation, theta, 1e-4 * theta);
             EXPECT_NEAR(b.displacement(beam.top).rotation, theta + M * h / EI, 1e-4 * (theta + M * h / EI));
             const double n = static_cast<double>(b.s.JointCount);
             for (const int j : beam.joints) EXPECT_NEAR(beam.along(b, j), -delta / n, 1e-3 * std::fabs(delta));
             EXPECT_NEAR(beam.along(b, beam.top), (n - 1) * delta / n, 1e-3 * std::fabs(delta));
             ExpectAtRest(b, beam, std::fabs(delta));
         }},
        {"a column across the rigid beam, a load down the column: the block sinks and turns under it", false,
         [](const Site& site) {
             // V at s from the centre: the foot sinks by V/kL + θ·s with θ = V·s/(kL³/12).
             PlaneFrameBuilder b;
             b.s.SubgradeModulus = Ko;
             const double V = 10;
             const Beam beam = BuildBeam(b, site, 1e14, true);
             b.jointLoad(beam.top, 1, 0, V * std::sin(beam.angle), V * std::cos(beam.angle));
             b.runOk();
             const double L = beam.length, s = beam.at(b, beam.foot);
             const double sink = V / (k * L) * (1 + 12 * s * s / (L * L));
             EXPECT_NEAR(beam.across(b, beam.foot), sink, 1e-4 * sink);
             EXPECT_NEAR(std::fabs(b.element(static_cast<int>(beam.members.size()) + 1).NormalI[1]), V, 1e-5 * V);
             ExpectAtRest(b, beam, sink);
         }},
        {"a vertical column on the sloping beam, a vertical load at its top", true,
         [](const Site& site) {
             PlaneFrameBuilder b;
             b.s.SubgradeModulus = Ko;
             const Beam beam = BuildBeam(b, site, 1e5, false);
             const PlaneJointRecord& f = b.s.PlaneJointTable[beam.joints[static_cast<std::size_t>(site.members / 2)]];
             const int top = b.joint(f.X, f.Y + 3);
             b.member(beam.joints[static_cast<std::size_t>(site.members / 2)], top);
             b.jointLoad(top, 1, 0, 0, 10);
             ExpectRefusedAsASlide(b.run());
         }},
    };
    return generators;
}

TEST(FoundationBeamsOnSlopesTypedToTheMillimetre, SeededSweep)
{
    std::mt19937 random(51017);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::vector<Generator>& generators = Generators();
    for (int n = 0; n < 20 * static_cast<int>(generators.size()); ++n) {
        const Generator& g = generators[static_cast<std::size_t>(n) % generators.size()];
        Site site;
        site.members = 1 + static_cast<int>(unit(random) * 5) % 5;
        site.length = 6 + 14 * unit(random);
        site.slope = (unit(random) < 0.5 ? -1 : 1) * (2 + 38 * unit(random)) * Pi / 180;
        site.x0 = n % 3 == 0 ? 0 : -500 + 1000 * unit(random);
        site.y0 = n % 3 == 0 ? 0 : -500 + 1000 * unit(random);
        site.exactThreeFour = n % 9 == 4;
        if (site.exactThreeFour) {
            site.length = 10;
            site.x0 = std::round(site.x0);
            site.y0 = std::round(site.y0);
        }
        if (n % 11 == 5 && !g.drivesTheSlide) site.slope = 0;  // level lines too
        SCOPED_TRACE(::testing::Message() << "case " << n << ": " << g.name << "; " << site.members << " members, " << site.length
                                          << " m at " << site.slope * 180 / Pi << " degrees" << (site.exactThreeFour ? " (3:4)" : "")
                                          << " from " << site.x0 << ", " << site.y0);
        g.run(site);
    }
}

}  // namespace
}  // namespace kiv1
