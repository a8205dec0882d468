// Structures at the ends of the sizes a model holds. A pin-jointed cantilever truss of 1,200 and 1,500 panels
// of 1 m, pinned at the wall, with a load at its tip: its tip deflection is the virtual work Σ N²L/(EA) / P
// of its bar forces by statics. And a 2 mm member joining two joints, which the run takes as the member it
// is: statics, and, where the structure is a mechanism for other reasons, no line saying the two joints
// stand at the same place unjoined.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

// Members of 1 m² (EA = 2.1e7 t with the material's E of 2.1e7 t/m²).
const Section Bar{1e4f, 1e4f, 1e4f, 1e4f};
constexpr double EA = 2.1e7;  // t
constexpr double P = 0.01;    // t, down at the top joint of the tip

class LongCantileverTruss : public ::testing::TestWithParam<int> {};

TEST_P(LongCantileverTruss, RunsWithTheTipDeflectionOfVirtualWork)
{
    // Panels 1 m long and 1 m high in the X-Z plane: bottom joint i at (i, 0, 0), top joint at (i, 0, 1); the
    // wall's two joints pinned. Panel i (1..n) has its bottom and top chords, its post at i and a diagonal
    // from the bottom at i − 1 to the top at i. Cut through panel i, with P at the tip's top joint: the top
    // chord carries P(n − i + 1) in tension, the bottom chord P(n − i) in compression, the diagonal √2·P in
    // compression; each post but the last P in tension.
    const int n = GetParam();
    EnglishModel model(FreshFolder("long_cantilever_truss") + "/T");
    auto& [s, m] = model;
    testing::EnsureTableRoom(s, 2 * (n + 1), 4 * n);
    std::vector<std::int32_t> bottom, top;
    for (int i = 0; i <= n; ++i) {
        bottom.push_back(m.Joint(float(i), 0, 0, i == 0 ? 2 : 0));
        top.push_back(m.Joint(float(i), 0, 1, i == 0 ? 2 : 0));
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        m.Member(bottom[i - 1], bottom[i], Bar, 0, 1, 1, "B");
        m.Member(top[i - 1], top[i], Bar, 0, 1, 1, "T");
        m.Member(bottom[i], top[i], Bar, 0, 1, 1, "P");
        m.Member(bottom[i - 1], top[i], Bar, 0, 1, 1, "D");
    }
    m.JointLoad(top.back(), 1, 0, 0, float(P));
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    // Σ N²L/(EA)/P over top chords (n − i + 1)², bottom chords (n − i)², diagonals 2·√2, posts 1.
    const double N = n;
    const double chords = N * (N + 1) * (2 * N + 1) / 6 + (N - 1) * N * (2 * N - 1) / 6;
    const double tip = P / EA * (chords + 2 * std::sqrt(2.0) * N + (N - 1));
    EXPECT_NEAR(-run.Displacement(top.back(), 1)[3], tip, 1e-3 * tip);
}

std::string panels(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Panels"; }

INSTANTIATE_TEST_SUITE_P(Panels, LongCantileverTruss, ::testing::Values(1200, 1500), panels);

TEST(ShortMember, TwoMillimetresLongJoinsItsJointsAndCarriesTheStatics)
{
    // A cantilever 3 m along X fixed at the origin, a 2 mm member on from its tip, 1 t down at the far end:
    // the foot carries 1 t up and 3.002 tm.
    EnglishModel model(FreshFolder("short_member") + "/S");
    auto& [s, m] = model;
    const std::int32_t foot = m.Joint(0, 0, 0, 1), tip = m.Joint(3, 0, 0), end = m.Joint(3.002f, 0, 0);
    m.Member(foot, tip, testing::Ipe300);
    m.Member(tip, end, testing::Ipe300);
    m.JointLoad(end, 1, 0, 0, 1);
    AnalysisRun run(s);
    const bool ran = run.Run();
    EXPECT_FALSE(run.HasLine("stand at the same place but are not joined")) << run.report.lines.front();
    ASSERT_TRUE(ran) << run.report.lines.front();
    const testing::Resultant reactions = testing::SupportReactions(run, 1);
    const double arm = double(3.002f);
    // The 2 mm member is some 1e9 times stiffer than the cantilever: a few digits of double precision go.
    EXPECT_NEAR(reactions.Force[2], 1, 1e-5);
    EXPECT_NEAR(reactions.Moment[1], -arm, 1e-5 * arm);
    const MemberForceRecord near = run.Forces(run.ElementOf(1, foot), 1);
    EXPECT_NEAR(std::hypot(near[Mxi], near[Myi]), arm, 1e-5 * arm);
}

TEST(ShortMember, JoiningTwoHingesIsNotCalledAPairOfJointsUnjoined)
{
    // A beam on a pin and a roller hinged at 3 m and again 2 mm on, the two hinges joined by a rigid 2 mm
    // member: a mechanism, refused naming a free joint, but its two joints are joined, by that member.
    EnglishModel model(FreshFolder("short_member_mechanism") + "/S");
    auto& [s, m] = model;
    const std::int32_t a = m.Joint(0, 0, 0, 2), b = m.Joint(3, 0, 0), c = m.Joint(3.002f, 0, 0), d = m.Joint(6, 0, 0, 3);
    m.Member(a, b, testing::Ipe300, 0, 0, 1);
    m.Member(b, c, testing::Ipe300);
    m.Member(c, d, testing::Ipe300, 0, 1, 0);
    m.JointLoad(b, 1, 0, 0, 1);
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    EXPECT_NE(run.report.lines.front().find(" joint free"), std::string::npos) << run.report.lines.front();
    for (const std::string& line : run.report.lines)
        EXPECT_EQ(line.find("stand at the same place but are not joined"), std::string::npos) << line;
}

}  // namespace
}  // namespace kiv3d
