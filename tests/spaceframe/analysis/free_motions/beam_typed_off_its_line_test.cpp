// A continuous beam on a skew bearing whose joints are typed to 0.1 mm stands off one straight line by up to
// 0.05 mm: the user meant a straight line. The run takes it as one, so its spin about the line has no
// stiffness at all: unloaded it stays at rest and the reactions are those of the three-moment equation;
// a torque about the line fails the run naming a joint and a direction.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "spaceframe/model/model_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

const Section ipe300{53.8f, 8356, 604, 15.6f};
constexpr double Degree = 1 / 57.29577951308232;
constexpr double Span = 4.35, Q = 2.5;  // m, t/m
constexpr int Spans = 6;

// A coordinate typed to 0.1 mm.
float typed(double v) { return static_cast<float>(std::nearbyint(v * 1e4) / 1e4); }

// Six spans of 4.35 m on `bearing` (degrees) in plan, a pin at the first joint and rollers (Z only) at the
// others, 2.5 t/m down on every span; `torque` (tm) about the line at the fourth joint.
void sixSpans(ModelBuilder& m, double bearing, double torque)
{
    const double b = bearing * Degree;
    for (int i = 0; i <= Spans; ++i)
        m.Joint(typed(5.5 + i * Span * std::cos(b)), typed(2.25 + i * Span * std::sin(b)), 1.2f, i == 0 ? 2 : 3);
    for (std::int32_t i = 1; i <= Spans; ++i) {
        m.Member(i, i + 1, ipe300);
        m.MemberLoad(i, 1, 2, 1, float(Q), float(Q), 0, 1000);
    }
    if (torque != 0)
        m.JointLoad(4, 1, 0, 0, 0, float(torque * std::cos(b)), float(torque * std::sin(b)), 0);
}

const double bearings[] = {1.7, 17, 33.7, 178.9};

TEST(BeamTypedOffItsLine, RunsWithThreeMomentReactionsAndStaysAtRestAboutItsLine)
{
    // Three-moment equation over six equal spans: support moments 11/104, 8/104, 9/104 qL², so the supports
    // take 41/104, 118/104, 100/104 and 106/104 qL from the end inwards (4.2873 t at an end).
    const double qL = Q * Span;
    const double reaction[Spans + 1] = {41, 118, 100, 106, 100, 118, 41};
    // About the line the joints stay at rest but for the twist that single precision leaves: joints laid on
    // the line still stand off it by half a unit of their coordinates (1e-6 m at 26 m), a kink that turns a
    // support moment (5.0 tm) into a torque twisting the member by up to M · 1e-6 m / GJ = 5 · 1e-6 / 1.26
    // = 4e-6 rad. Typed as it is, the beam turns tens of radians.
    constexpr double restTurn = 1e-5;
    for (const double bearing : bearings) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder("beam_typed_off_its_line_reactions") + "/B" + std::to_string(int(bearing * 10)));
        sixSpans(m, bearing, 0);
        const std::vector<JointRecord> asTyped(s.JointTable.begin(), s.JointTable.begin() + Spans + 2);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << bearing << "°: " << run.report.lines.front();
        const double b = bearing * Degree;
        // The model keeps its coordinates as typed.
        for (std::int32_t j = 1; j <= Spans + 1; ++j) {
            const JointRecord& now = s.JointTable[static_cast<std::size_t>(j)];
            const JointRecord& typedJoint = asTyped[static_cast<std::size_t>(j)];
            EXPECT_TRUE(now.X == typedJoint.X && now.Y == typedJoint.Y && now.Z == typedJoint.Z) << bearing << "°, joint " << j;
        }
        for (std::int32_t j = 1; j <= Spans + 1; ++j) {
            const JointDisplacementRecord d = run.Displacement(j, 1);
            const double expected = reaction[j - 1] / 104 * qL;
            EXPECT_NEAR(-1e20 * d[3], expected, 1e-3 * expected) << bearing << "°, joint " << j;
            EXPECT_NEAR(d[4] * std::cos(b) + d[5] * std::sin(b), 0, restTurn) << bearing << "°, joint " << j;
        }
    }
}

TEST(BeamTypedOffItsLine, TorqueAboutItsLineFailsNamingJointAndDirection)
{
    for (const double bearing : bearings) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder("beam_typed_off_its_line_torque") + "/T" + std::to_string(int(bearing * 10)));
        sixSpans(m, bearing, 0.5);
        AnalysisRun run(s);
        const std::vector<JointRecord> asTyped(s.JointTable.begin(), s.JointTable.begin() + Spans + 2);
        EXPECT_FALSE(run.Run()) << bearing << "°";
        // The failed run leaves every coordinate as typed, to the bit.
        for (std::size_t j = 1; j <= Spans + 1; ++j)
            EXPECT_TRUE(std::memcmp(&s.JointTable[j].X, &asTyped[j].X, sizeof(float)) == 0 &&
                        std::memcmp(&s.JointTable[j].Y, &asTyped[j].Y, sizeof(float)) == 0 &&
                        std::memcmp(&s.JointTable[j].Z, &asTyped[j].Z, sizeof(float)) == 0)
                << bearing << "°, joint " << j;
        ASSERT_FALSE(run.report.lines.empty()) << bearing << "°";
        const std::string& first = run.report.lines.front();
        const std::size_t free = first.find(" joint free    ");
        ASSERT_NE(free, std::string::npos) << bearing << "°: " << first;
        EXPECT_GT(first.size(), free + 15) << bearing << "°, no direction: " << first;
        // The torque is a joint load: the members' own loads bend the beam and do not turn it about its
        // line, so the line names none of them.
        EXPECT_EQ(first.find(", member"), std::string::npos) << bearing << "°: " << first;
    }
}

TEST(BeamTypedOffItsLine, ModelFileSavedAfterTheRunIsTheOneSavedBefore)
{
    ProgramState s;
    s.LanguageFlag = 1;
    const std::string folder = FreshFolder("beam_typed_off_its_line_saved");
    ModelBuilder m(s, folder + "/S");
    sixSpans(m, 33.7, 0);
    ASSERT_TRUE(SaveModelFile(s, folder + "/before.k3d"));
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    ASSERT_TRUE(SaveModelFile(s, folder + "/after.k3d"));
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(folder + "/before.k3d");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(before, bytes(folder + "/after.k3d"));
}

TEST(BeamTypedOffItsLine, LoadsAlongItsMembersStandWhereTyped)
{
    // Two spans of 4.35 m typed to 0.1 mm on a skew bearing, far from the origin in plan, held only at its
    // ends (a pin, a roller): 3 t down at 1.3 m along the first member, 3 t at 2.0 m along the second and
    // 1 t down on the middle joint. As one span of 8.7 m: the first end takes
    // 3 · 7.4 / 8.7 + 3 · 2.35 / 8.7 + 0.5 = 3.86207 t, the other 7 − 3.86207 = 3.13793 t.
    for (const double bearing : bearings) {
        ProgramState s;
        s.LanguageFlag = 1;
        ModelBuilder m(s, FreshFolder("beam_typed_off_its_line_loads") + "/P" + std::to_string(int(bearing * 10)));
        const double b = bearing * Degree;
        for (int i = 0; i <= 2; ++i)
            m.Joint(typed(120.5 + i * Span * std::cos(b)), typed(-75.25 + i * Span * std::sin(b)), 3.6f,
                    i == 0 ? 2 : i == 2 ? 3 : 0);
        m.Member(1, 2, ipe300);
        m.Member(2, 3, ipe300);
        m.MemberLoad(1, 1, 2, 1, 3, 0, 1.3f, 0);
        m.MemberLoad(2, 1, 2, 1, 3, 0, 2.0f, 0);
        m.JointLoad(2, 1, 0, 0, 1);  // Pz positive down
        const std::vector<JointRecord> asTyped(s.JointTable.begin(), s.JointTable.begin() + 4);
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << bearing << "°: " << run.report.lines.front();
        EXPECT_NEAR(-1e20 * run.Displacement(1, 1)[3], 3.86207, 1e-4) << bearing << "°";
        EXPECT_NEAR(-1e20 * run.Displacement(3, 1)[3], 3.13793, 1e-4) << bearing << "°";
        // The coordinates come back to the bit.
        for (std::size_t j = 1; j <= 3; ++j)
            EXPECT_EQ(std::memcmp(&s.JointTable[j].X, &asTyped[j].X, sizeof(float)), 0) << bearing << "°, joint " << j;
        for (std::size_t j = 1; j <= 3; ++j)
            EXPECT_TRUE(std::memcmp(&s.JointTable[j].Y, &asTyped[j].Y, sizeof(float)) == 0 &&
                        std::memcmp(&s.JointTable[j].Z, &asTyped[j].Z, sizeof(float)) == 0)
                << bearing << "°, joint " << j;
    }
}

}  // namespace
}  // namespace kiv3d
