// One rule for a hinge near the line of its pins: a three-hinged arch or a two-bar truss joint of 10 m span
// whose crown stands f above the line of its pins is within typing precision of a mechanism when moving each
// joint by the typing tolerance t can line the three hinges up, that is for f below 2t. Then the run is
// refused naming the crown and a direction, with the line that says the structure is within typing
// precision of a mechanism; beyond 2t it runs with the thrust of statics, H = PL/(4f). However the hinge is
// typed (released at the crown on one member, on both, or every end hinged), at the origin (t = 1 mm) and
// 1 km out (t = 1.12 mm). A hinged frame of two L-shaped bodies follows the same rule.

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace kiv3d {
namespace {

using test_support::HingeTyping;
using test_support::PlanePoint;
using test_support::PlaneStructure;

struct Site {
    const char* name;
    Placement placement;
};

const Site Sites[] = {
    {"AtTheOrigin", {{0, 0, 0}, 0}},
    // The first pin 1 km out on a skew bearing: the joints reach 1,002 m, t = 1.119 mm.
    {"OneKilometreOut", {{993.5, -87.25, 2.5}, 31.7}},
};

// The largest coordinate of the structure's joints at the placement, as planned.
double reachAt(const PlaneStructure& structure, const Placement& p)
{
    double reach = 0;
    for (const test_support::PlaneJoint& j : structure.joints) {
        const Point at = p.At(j.along, j.up);
        reach = std::max(reach, std::sqrt(at[0] * at[0] + at[1] * at[1] + at[2] * at[2]));
    }
    return reach;
}

// The typing tolerance of a structure whose shortest element is 5 m or longer, at the placement.
double toleranceAt(const PlaneStructure& structure, const Placement& p)
{
    return test_support::TypingTolerance(5, reachAt(structure, p));
}

using RiseCase = std::tuple<HingeTyping, int, double>;  // typing, site, rise in tolerances

class ArchRise : public ::testing::TestWithParam<RiseCase> {};

TEST_P(ArchRise, IsRefusedBelowTwoTolerancesAndCarriesTheThrustOfStaticsBeyond)
{
    const auto [typing, siteIndex, tolerances] = GetParam();
    const Site& site = Sites[siteIndex];
    const double t = toleranceAt(test_support::TwoMemberArch(0, typing), site.placement), rise = tolerances * t;
    SCOPED_TRACE(::testing::Message() << "rise " << rise * 1000 << " mm, t = " << t * 1000 << " mm");
    EnglishModel model(FreshFolder("arch_rise") + "/M");
    auto& [s, m] = model;
    const PlaneStructure arch = test_support::TwoMemberArch(rise, typing);
    const std::vector<std::int32_t> joints = testing::BuildInSpace(m, arch, site.placement);
    AnalysisRun run(s);
    const bool ran = run.Run();
    if (tolerances < 2) {
        EXPECT_FALSE(ran) << "a thrust of " << arch.load * 2.5 / rise << " t from a rise within the typing precision";
        // Below 2t the arch's joints lie within t of a line and are laid on it: any direction across it may
        // name the crown.
        if (!ran)
            testing::ExpectRefusedWithinTyping(run, joints[1], site.placement.bearing == 0 ? "Y Z" : "X Y Z");
        return;
    }
    ASSERT_TRUE(ran) << run.report.lines.front();
    testing::ExpectArchStatics(run, site.placement, joints, double(float(arch.load)), 1e-3);
}

std::string riseName(const ::testing::TestParamInfo<RiseCase>& info)
{
    return std::string(test_support::NameOf(std::get<0>(info.param))) + "_" + Sites[std::get<1>(info.param)].name + "_" +
           std::to_string(int(std::lround(std::get<2>(info.param) * 10))) + "TenthsOfTheTolerance";
}

INSTANTIATE_TEST_SUITE_P(TypingsSitesAndRises, ArchRise,
                         ::testing::Combine(::testing::Values(HingeTyping::OneMember, HingeTyping::BothMembers, HingeTyping::PinJointed),
                                            ::testing::Values(0, 1), ::testing::Values(0.5, 1.0, 1.5, 1.9, 2.2, 3.0)),
                         riseName);

// Hinged structures whose hinge stands 0.8 mm off the line of their pins at the origin (t = 1 mm): refused
// however the hinge is typed, a member rigid to the hinge joint included (it joins the joint into its body,
// whose typing counts as much as a joint's). Three tolerances off the line they run.
struct FlatHinge {
    const char* name;
    PlaneStructure (*build)(double offset);
};

const FlatHinge FlatHinges[] = {
    {"ArchReleasedOnOneMember", [](double f) { return test_support::TwoMemberArch(f, HingeTyping::OneMember); }},
    {"ArchReleasedOnBothMembers", [](double f) { return test_support::TwoMemberArch(f, HingeTyping::BothMembers); }},
    {"FrameReleasedOnOneBeam", [](double f) { return test_support::HingedFrame(f, false); }},
    {"FrameReleasedOnBothBeams", [](double f) { return test_support::HingedFrame(f, true); }},
};

class FlatHingeAtTheOrigin : public ::testing::TestWithParam<int> {};

TEST_P(FlatHingeAtTheOrigin, IsRefusedAtPointEightMillimetres)
{
    const FlatHinge& shape = FlatHinges[GetParam()];
    EnglishModel model(FreshFolder("flat_hinge") + "/M");
    auto& [s, m] = model;
    const PlaneStructure structure = shape.build(0.0008);
    const std::vector<std::int32_t> joints = testing::BuildInSpace(m, structure, Placement{});
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run()) << "a thrust of " << structure.load * 2.5 / 0.0008 << " t from a hinge 0.8 mm off the line of its pins";
    // The arch's joints lie within the tolerance of a line and are laid on it: any direction across it may
    // name the crown. The frame's hinge moves mostly up.
    testing::ExpectRefusedWithinTyping(run, joints[static_cast<std::size_t>(structure.loaded)], structure.joints.size() == 3 ? "Y Z" : "Z");
}

TEST_P(FlatHingeAtTheOrigin, RunsThreeTolerancesOffTheLine)
{
    const FlatHinge& shape = FlatHinges[GetParam()];
    EnglishModel model(FreshFolder("flat_hinge_risen") + "/M");
    auto& [s, m] = model;
    const PlaneStructure structure = shape.build(0.003);
    const std::vector<std::int32_t> joints = testing::BuildInSpace(m, structure, Placement{});
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    const double P = double(float(structure.load));
    if (structure.joints.size() == 3) {
        testing::ExpectArchStatics(run, Placement{}, joints, P, 1e-3);
        return;
    }
    // Each L-shaped body is loaded at its pin and at the hinge only: its force acts along the line from its
    // pin to the hinge. The first column carries that force's vertical part, and at its knee the force times
    // the knee's distance from that line.
    const PlanePoint a = testing::StoredInPlane(s, Placement{}, joints[0]), k = testing::StoredInPlane(s, Placement{}, joints[1]),
                     c = testing::StoredInPlane(s, Placement{}, joints[2]), e = testing::StoredInPlane(s, Placement{}, joints[4]);
    const double left = test_support::TwoBarForces(a, c, e, P)[0];
    const double N = left * (c[1] - a[1]) / std::hypot(c[0] - a[0], c[1] - a[1]), M = std::fabs(left) * test_support::OffLine(k, a, c);
    const MemberForceRecord column = run.Forces(1, 1);
    EXPECT_NEAR(column[Ni], N, 1e-3 * std::fabs(N));
    EXPECT_NEAR(std::hypot(column[Mxj], column[Myj]), M, 1e-3 * M);
}

std::string flatHingeName(const ::testing::TestParamInfo<int>& info) { return FlatHinges[info.param].name; }

INSTANTIATE_TEST_SUITE_P(ArchesAndFrames, FlatHingeAtTheOrigin, ::testing::Range(0, 4), flatHingeName);

TEST(FlatHingeInTurkish, TheRefusalSaysTheStructureIsWithinTypingPrecisionOfAMechanism)
{
    ProgramState s;
    s.LanguageFlag = 0;
    ModelBuilder m(s, FreshFolder("flat_hinge_turkish") + "/ARCH");
    const std::vector<std::int32_t> joints = testing::BuildInSpace(m, test_support::TwoMemberArch(0.0015, HingeTyping::OneMember), Placement{});
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    testing::ExpectRefusedWithinTyping(run, joints[1], "Y Z");
}

}  // namespace
}  // namespace kiv3d
