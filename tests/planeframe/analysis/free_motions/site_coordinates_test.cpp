// Structures without supports that their loads leave balanced, typed in site coordinates: the same
// structure gives the same answers at the origin and 1, 5 and 20 km out. The coordinates are stored in
// single precision, so out there the lever arms of the loads are off by up to half a spacing of single
// values (0.24 mm at 5 km, 0.98 mm at 20 km) and balanced loads seem to do a little work along the
// structure's free motions; that much is the coordinates' rounding, not a load that drives them. The
// typing precision takes that rounding in, so farther out the same rule holds.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "planeframe/analysis/free_motions/free_motions.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Ko = 1000, Width = 1, k = Ko * Width;

// Where a structure is typed: its left joint at (x0, y0), typed to the millimetre.
struct Site {
    const char* name;
    double x0, y0;
};

const Site NearSites[] = {
    {"at the origin", 0.123, 0.456},     {"1 km out along X", 1000.123, 0.456}, {"1 km out along Y", 0.123, 1000.456},
    {"5 km out along X", 5012.347, 3.21}, {"5 km out along Y", 2.5, 4987.653},   {"5 km out both ways", 3535.537, -3535.529},
    {"20 km out along X", 20011.013, 7.5}, {"20 km out along Y", -3.5, 19988.987}, {"20 km out both ways", -14142.131, 14142.139},
};

// A stored coordinate, as the model keeps it.
double Stored(double v) { return double(static_cast<float>(v)); }

// A beam of two 4.567 m members without supports or foundation, its ends pushed up by P/2 each and its
// middle down by P: the loads balance as typed. It bends as a simple beam of L = 9.134 m under P at
// mid-span: the middle sinks against the line of the ends by P·L³/(48·EI), with P·L/4 at the middle.
struct FreeBeam {
    int a, m, c;
};

constexpr double Half = 4.567;

FreeBeam BuildFreeBeam(PlaneFrameBuilder& b, const Site& site, double P)
{
    FreeBeam beam{b.joint(site.x0, site.y0), b.joint(site.x0 + Half, site.y0), b.joint(site.x0 + 2 * Half, site.y0)};
    b.member(beam.a, beam.m);
    b.member(beam.m, beam.c);
    b.jointLoad(beam.a, 1, 0, 0, -P / 2);
    b.jointLoad(beam.c, 1, 0, 0, -P / 2);
    b.jointLoad(beam.m, 1, 0, 0, P);
    return beam;
}

TEST(BalancedStructureInSiteCoordinates, FreeBeamWithBalancedLoadsBendsAsTheSimpleBeam)
{
    const double P = 1;
    for (const Site& site : NearSites) {
        SCOPED_TRACE(site.name);
        PlaneFrameBuilder b;
        const FreeBeam beam = BuildFreeBeam(b, site, P);
        b.runOk();
        const double L = Stored(site.x0 + 2 * Half) - Stored(site.x0);
        // As stored, the middle joint lies `off` from the middle of the ends (up to 0.98 mm at 20 km),
        // and the moments from either side differ by P/2 times that.
        const double off = std::fabs(Stored(site.x0 + Half) - (Stored(site.x0) + Stored(site.x0 + 2 * Half)) / 2);
        const double sag = b.displacement(beam.m).y - (b.displacement(beam.a).y + b.displacement(beam.c).y) / 2;
        EXPECT_NEAR(sag, P * L * L * L / (48 * b.EI()), 1e-4 * P * L * L * L / (48 * b.EI()));
        EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), P * L / 4, 1e-5 * P * L / 4 + P * off);
        EXPECT_NEAR(std::fabs(b.element(2).MomentI[1]), P * L / 4, 1e-5 * P * L / 4 + P * off);
        EXPECT_NEAR(b.element(1).NormalI[1], 0, 1e-4 * P);

        // A couple of 1 % of P·L/4 beside them turns the beam: refused, wherever it lies.
        PlaneFrameBuilder turned;
        const FreeBeam other = BuildFreeBeam(turned, site, P);
        turned.jointLoad(other.m, 1, 0.01 * P * L / 4, 0, P);
        const PlaneOutcome outcome = turned.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("move as a whole (joint "), std::string::npos) << outcome.message;
    }
}

// Foundation beams without supports on a level line: their slide along it is free and no vertical
// load drives it.
struct FoundationCase {
    const char* name;
    // Builds on a beam of four members from (x0, y0) over 10 m; returns the joints that carry results.
    std::function<void(PlaneFrameBuilder&, const std::vector<int>& joints, const std::vector<int>& members, const Site&)> load;
    std::function<void(const PlaneFrameBuilder&, const std::vector<int>& joints, const std::vector<int>& members)> check;
    double ix;
};

const std::vector<FoundationCase>& FoundationCases()
{
    static const std::vector<FoundationCase> cases = {
        {"uniform load q = 2 t/m: settles by q/k without bending",
         [](PlaneFrameBuilder& b, const std::vector<int>&, const std::vector<int>& members, const Site&) {
             const int type = b.loadType(1, 2);
             for (const int m : members) b.memberLoad(m, 1, type);
         },
         [](const PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>& members) {
             for (const int j : joints) {
                 EXPECT_NEAR(b.displacement(j).y, 2 / k, 1e-6 * 2 / k) << j;
                 EXPECT_NEAR(b.displacement(j).x, 0, 1e-9) << j;
             }
             for (const int m : members) EXPECT_NEAR(b.element(m).MomentI[1], 0, 1e-5 * 2 * 10 * 10 / 8);
         },
         1e5},
        {"P = 10 t at the left end: the finite beam on an elastic foundation",
         [](PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>&, const Site&) {
             b.jointLoad(joints.front(), 1, 0, 0, 10);
         },
         [](const PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>&) {
             // w(0) = 2Pλ/k·(sinh x cosh x − sin x cos x)/D, w(L) = 2Pλ/k·(sinh x cos x − cosh x sin x)/D,
             // x = λL, D = sinh²x − sin²x.
             const double P = 10, L = double(b.s.PlaneJointTable[joints.back()].X) - double(b.s.PlaneJointTable[joints.front()].X);
             const double lambda = std::pow(k / (4 * b.EI(1e5)), 0.25), x = lambda * L;
             const double D = std::sinh(x) * std::sinh(x) - std::sin(x) * std::sin(x);
             const double w0 = 2 * P * lambda / k * (std::sinh(x) * std::cosh(x) - std::sin(x) * std::cos(x)) / D;
             const double wL = 2 * P * lambda / k * (std::sinh(x) * std::cos(x) - std::cosh(x) * std::sin(x)) / D;
             EXPECT_NEAR(b.displacement(joints.front()).y, w0, 1e-4 * w0);
             EXPECT_NEAR(b.displacement(joints.back()).y, wL, 1e-4 * w0);
             for (const int j : joints) EXPECT_NEAR(b.displacement(j).x, 0, 1e-9) << j;
         },
         1e5},
        {"a column at the middle of a rigid beam, V = 10 t at its top: the beam sinks by V/kL",
         [](PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>&, const Site& site) {
             const int top = b.joint(site.x0 + 5, site.y0 + 3);
             b.member(joints[2], top);
             b.jointLoad(top, 1, 0, 0, 10);
         },
         [](const PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>& members) {
             const double L = double(b.s.PlaneJointTable[joints.back()].X) - double(b.s.PlaneJointTable[joints.front()].X);
             for (const int j : joints) EXPECT_NEAR(b.displacement(j).y, 10 / (k * L), 1e-3 * 10 / (k * L)) << j;
             EXPECT_NEAR(std::fabs(b.element(static_cast<int>(members.size()) + 1).NormalI[1]), 10, 1e-4 * 10);
         },
         1e14},
        {"a gable frame on the beam, 0.8 t/m over the plan of its rafters: the rigid beam sinks by 8 t/kL",
         [](PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>&, const Site& site) {
             // Columns 4 m high at the beam's ends, rafters rising 2 m to a ridge over its middle.
             const int left = b.joint(site.x0, site.y0 + 4), right = b.joint(site.x0 + 10, site.y0 + 4), ridge = b.joint(site.x0 + 5, site.y0 + 6);
             b.member(joints.front(), left);
             b.member(joints.back(), right);
             const int type = b.loadType(1, 0.8);
             b.memberLoad(b.member(left, ridge), 1, type);
             b.memberLoad(b.member(ridge, right), 1, type);
         },
         [](const PlaneFrameBuilder& b, const std::vector<int>& joints, const std::vector<int>&) {
             const double L = double(b.s.PlaneJointTable[joints.back()].X) - double(b.s.PlaneJointTable[joints.front()].X);
             for (const int j : joints) EXPECT_NEAR(b.displacement(j).y, 0.8 * L / (k * L), 1e-3 * 0.8 / k) << j;
         },
         1e14},
    };
    return cases;
}

// A foundation beam without supports of four members on soil of Ko, its joints from (x0, y0) in steps of
// (dx, dy): its joints and its members.
std::pair<std::vector<int>, std::vector<int>> BuildFoundationBeam(PlaneFrameBuilder& b, const Site& site, double ix, double dx = 2.5,
                                                                  double dy = 0)
{
    b.s.SubgradeModulus = Ko;
    std::vector<int> joints, members;
    for (int i = 0; i <= 4; ++i) joints.push_back(b.joint(site.x0 + dx * i, site.y0 + dy * i));
    for (int i = 0; i < 4; ++i) members.push_back(b.member(joints[static_cast<std::size_t>(i)], joints[static_cast<std::size_t>(i) + 1], 0, 0, 100, ix, Width));
    return {joints, members};
}

// The foundation case on a level beam at the site: it runs and gives the case's answers.
void ExpectFoundationCase(const FoundationCase& c, const Site& site)
{
    SCOPED_TRACE(std::string(c.name) + ", " + site.name);
    PlaneFrameBuilder b;
    const auto [joints, members] = BuildFoundationBeam(b, site, c.ix);
    c.load(b, joints, members, site);
    b.runOk();
    c.check(b, joints, members);
}

TEST(BalancedStructureInSiteCoordinates, FoundationBeamWithoutSupportsGivesTheSameAnswersOutThere)
{
    for (const FoundationCase& c : FoundationCases())
        for (const Site& site : NearSites) ExpectFoundationCase(c, site);
}

// A rigid foundation beam on a 3:4 slope, 10 m long, with 5 t across it at each of its five joints: the
// slide along the slope is free and the loads do no work along it, so the beam moves across by
// 25 t / (k·10 m) = 2.5 mm at every site. Out there its joints are stored off the line by up to the
// rounding and are laid on the line that fits them; the loads typed across the typed slope stand at
// the rounding's turn to the laid one.
TEST(BalancedStructureInSiteCoordinates, ASlopingBeamWithLoadsAcrossItMovesAcrossAlike)
{
    for (const Site& site : NearSites) {
        SCOPED_TRACE(site.name);
        PlaneFrameBuilder b;
        const std::vector<int> joints = BuildFoundationBeam(b, site, 1e14, 1.5, 2.0).first;
        // Across the slope, down and to the right: (0.8, −0.6) × 5 t (Py counts downward).
        for (const int j : joints) b.jointLoad(j, 1, 0, 5 * 0.8, 5 * 0.6);
        b.runOk();
        for (const int j : joints) {
            EXPECT_NEAR(b.displacement(j).x, 0.8 * 0.0025, 1e-3 * 0.0025) << j;
            EXPECT_NEAR(b.displacement(j).y, 0.6 * 0.0025, 1e-3 * 0.0025) << j;
        }
    }
}

// The allowance is no wider than the rounding it stands for: a beam rising 6 mm over its 10 m (beyond
// the typing precision and the rounding of both its ends, 1 + 2 × 0.98 mm at 20 km) slopes as typed,
// and a vertical load drives its slide at every site: at least 4 mm of rise as stored, 4e-4 of the load
// along the slide, against 2√2 × 0.98 mm / 10 m = 2.8e-4 allowed for the rounding there.
TEST(BalancedStructureInSiteCoordinates, ASlopingBeamStillSlidesUnderAVerticalLoadOutThere)
{
    for (const Site& site : NearSites) {
        SCOPED_TRACE(site.name);
        PlaneFrameBuilder b;
        const std::vector<int> members = BuildFoundationBeam(b, site, 1e5, 2.5, 0.0015).second;
        const int type = b.loadType(1, 2);
        for (const int m : members) b.memberLoad(m, 1, type);
        ASSERT_GE(Stored(site.y0 + 0.006) - Stored(site.y0), 0.004);
        const PlaneOutcome outcome = b.run();
        ASSERT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("move as a whole (joint "), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("and loading 1 (the load of member M"), std::string::npos) << outcome.message;
    }
}

// Beyond 32,768 m single values lie 3.9 mm apart: a coordinate is stored only to 1.95 mm (joint 2 lies
// 1.95 mm from the middle of its neighbours as stored, a lever-arm rounding). The typing precision there
// takes that rounding in (1 mm and 2.4 mm at 40 km): the free beam lies within it of its line, is laid on
// it, and its balanced loads do no work along its turn. It runs as at the origin, and so do the level
// foundation beams.
TEST(BalancedStructureInSiteCoordinates, BeyondWhereSinglePrecisionHoldsTheTypingTheSameAnswersStand)
{
    const Site far = {"40 km out along X", 40000.123, 0.456};
    const double off = Stored(far.x0 + Half) - (Stored(far.x0) + Stored(far.x0 + 2 * Half)) / 2;
    ASSERT_GT(std::fabs(off), 1e-3);
    const double P = 1;
    PlaneFrameBuilder b;
    const FreeBeam beam = BuildFreeBeam(b, far, P);
    b.runOk();
    const double L = Stored(far.x0 + 2 * Half) - Stored(far.x0);
    const double sag = b.displacement(beam.m).y - (b.displacement(beam.a).y + b.displacement(beam.c).y) / 2;
    EXPECT_NEAR(sag, P * L * L * L / (48 * b.EI()), 1e-4 * P * L * L * L / (48 * b.EI()));
    EXPECT_NEAR(std::fabs(b.element(1).MomentJ[1]), P * L / 4, 1e-5 * P * L / 4);
    for (const FoundationCase& c : FoundationCases()) ExpectFoundationCase(c, far);
}

}  // namespace
}  // namespace kiv1
