// Every structure of a run in balance as a whole: its loads as typed (joint loads, member loads integrated
// from their own description) against its supports' reactions. Sound structures of every member-load kind,
// skew, far from the origin and beside each other run; a run handed a wrong fixed-end force between its steps
// (which every joint balances with, since the solution and the end forces carry it alike) is refused naming
// the structure, the direction, the loads and the reactions. Units: m, t; sections in cm², cm⁴.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace kiv3d {
namespace {

using testing::Placement;
using testing::Point;

const testing::Section Heb300{149.1f, 25170, 8563, 185};

std::string allLines(const testing::AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

// A steel portal in the vertical plane along the placement's bearing: HEB 300 columns of 4 m fixed at their
// feet (joints 1 and 3), an IPE 300 beam of 6 m between the knees (joints 2 and 4), with a load of every kind
// a member takes in loading 1: 2 t/m across the beam (local, direction Y), a trapezoid 1 to 3 t/m from 1 m
// over 3 m, 3 t at 2 m, 0.5 t/m across it horizontally (direction X), 0.4 t/m across the left column (a
// local load in direction Y on a vertical member acts along its local y), and 1 t along the bearing at the
// left knee. Loading 2: 5 t down at each knee.
void BuildPortal(testing::ModelBuilder& m, const Placement& p)
{
    using testing::joint;
    const auto leftFoot = joint(m, p.At(0, 0), 1), leftKnee = joint(m, p.At(0, 4));
    const auto rightFoot = joint(m, p.At(6, 0), 1), rightKnee = joint(m, p.At(6, 4));
    const auto left = m.Member(leftFoot, leftKnee, Heb300, 0, 0, 0, "C");
    m.Member(rightFoot, rightKnee, Heb300, 0, 0, 0, "C");
    const auto beam = m.Member(leftKnee, rightKnee, testing::Ipe300, 0, 0, 0, "B");
    m.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    m.MemberLoad(beam, 1, 2, 1, 1, 3, 1, 3);
    m.MemberLoad(beam, 1, 2, 1, 3, 0, 2, 0);
    m.MemberLoad(beam, 1, 1, 1, 0.5f, 0.5f, 0, 1000);
    m.MemberLoad(left, 1, 2, 1, 0.4f, 0.4f, 0, 1000);
    const Point along = p.Along();
    m.JointLoad(leftKnee, 1, float(along[0]), float(along[1]), 0);
    m.JointLoad(leftKnee, 2, 0, 0, 5);
    m.JointLoad(rightKnee, 2, 0, 0, 5);
}

// A gable: two rafters 3:4 up to a ridge 3 m above the eaves, 4 m in plan each, fixed at both eaves, the
// ridge rigid; per metre of plan 1.5 t/m down on the left rafter (direction Y), 0.6 t/m across it
// horizontally (direction X) and a trapezoid 1 to 2 t/m over its first 2 m of plan; along the right rafter a
// point load of 2 t at 2.5 m (local, direction Y) and 1 t/m given with direction 0 (as a plane frame's loads
// come in).
void BuildGable(testing::ModelBuilder& m, const Placement& p)
{
    using testing::joint;
    const auto leftEave = joint(m, p.At(0, 0), 1), ridge = joint(m, p.At(4, 3)), rightEave = joint(m, p.At(8, 0), 1);
    const auto left = m.Member(leftEave, ridge, testing::Ipe300, 0, 0, 0, "R");
    const auto right = m.Member(ridge, rightEave, testing::Ipe300, 0, 0, 0, "R");
    m.MemberLoad(left, 1, 2, 0, 1.5f, 1.5f, 0, 1000);
    m.MemberLoad(left, 1, 1, 0, 0.6f, 0.6f, 0, 1000);
    m.MemberLoad(left, 1, 2, 0, 1, 2, 0, 2);
    m.MemberLoad(right, 1, 2, 1, 2, 0, 2.5f, 0);
    m.MemberLoad(right, 1, 0, 1, 1, 1, 0, 1000);
}

// A pin-jointed truss of 8 panels at 31° in plan typed to 1 mm, on a pin at its first bottom joint and a
// roller at its last, 1 t down at each bottom joint: every joint may move across the truss's plane, a free
// motion each, whose loads' shares the run takes out.
void BuildSkewTruss(testing::ModelBuilder& m, const Placement&)
{
    const testing::PinJointedTruss truss = testing::SkewTruss(8);
    for (std::size_t k = 0; k < truss.joints.size(); ++k) {
        const int support = k == 0 ? 2 : k + 2 == truss.joints.size() ? 3 : 0;
        testing::joint(m, truss.joints[k], support);
    }
    for (const auto& [i, j] : truss.bars)
        m.Member(i, j, testing::Section{20, 500, 500, 10}, 0, 1, 1, "T");
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(truss.joints.size()); k += 2)
        m.JointLoad(k, 1, 0, 0, 1);
}

// A beam of 10 m in two members on a pin and rollers along its line, 20 t along it at its end and 3 t/m down
// on its second member: a beam laid on its line, its turn in plan free, the load's share across the line
// taken out.
void BuildBeamAlongItsLine(testing::ModelBuilder& m, const Placement& p)
{
    using testing::joint;
    const auto a = joint(m, p.At(0, 0), 2), b = joint(m, p.At(5, 0), 3), c = joint(m, p.At(10, 0), 3);
    m.Member(a, b, testing::Ipe300, 0, 0, 0, "B");
    const auto second = m.Member(b, c, testing::Ipe300, 0, 0, 0, "B");
    const Point along = p.Along();
    m.JointLoad(c, 1, float(20 * along[0]), float(20 * along[1]), 0);
    m.MemberLoad(second, 1, 2, 1, 3, 3, 0, 1000);
}

struct Sound {
    const char* name;
    std::function<void(testing::ModelBuilder&, const Placement&)> build;
    Placement placement;
};

TEST(OverallBalance, SoundStructuresOfEveryLoadKindRunAtAnySiteAndBearing)
{
    const Sound cases[] = {
        {"portal", BuildPortal, {}},
        {"portal at 33.7 degrees typed to 1 mm", BuildPortal, {{0, 0, 0}, 33.7, 0.001}},
        {"portal 19 km out at 0.01 degrees", BuildPortal, {{19000, 0, 0}, 0.01, 0.001}},
        {"portal 13 km out each way at 45 degrees", BuildPortal, {{13435, 13435, 0}, 45, 0.001}},
        {"gable", BuildGable, {}},
        {"gable at 33.7 degrees typed to 1 mm", BuildGable, {{0, 0, 0}, 33.7, 0.001}},
        {"gable 19 km out", BuildGable, {{19000, 0, 0}, 0, 0.001}},
        {"pin-jointed truss at 31 degrees", BuildSkewTruss, {}},
        {"beam along its line", BuildBeamAlongItsLine, {}},
        {"beam along its line at 33.7 degrees typed to 1 mm", BuildBeamAlongItsLine, {{0, 0, 0}, 33.7, 0.001}},
        {"beam along its line 5 km out at 1 degree", BuildBeamAlongItsLine, {{5000, 0, 0}, 1, 0.001}},
        {"portal and gable side by side",
         [](testing::ModelBuilder& m, const Placement& p) {
             BuildPortal(m, p);
             BuildGable(m, {{0, 20, 0}, p.bearing, p.step});
         },
         {}},
    };
    for (const Sound& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EnglishModel model(testing::FreshFolder("overall_balance_sound") + "/M");
        auto& [s, m] = model;
        c.build(m, c.placement);
        testing::AnalysisRun run(s);
        EXPECT_TRUE(run.Run()) << allLines(run);
        EXPECT_FALSE(run.HasLine("does not balance as a whole")) << allLines(run);
    }
}

TEST(OverallBalance, ThePortalsReactionsCarryItsLoadsAsTyped)
{
    // The check passes where the reactions are the loads': loading 1's vertical loads on the beam add up to
    // 2 · 6 + (1 + 3) / 2 · 3 + 3 = 21 t, its horizontal ones to 0.5 · 6 across the beam (along -Y of a beam
    // along X at angle 0, x0 = (0, -1, 0)), 0.4 · 4 along the column's local y (+X) and 1 t at the knee.
    testing::EnglishModel model(testing::FreshFolder("overall_balance_portal") + "/M");
    auto& [s, m] = model;
    BuildPortal(m, {});
    testing::AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << allLines(run);
    const testing::Resultant r = testing::SupportReactions(run, 1);
    EXPECT_NEAR(r.Force[2], 21, 1e-5);
    EXPECT_NEAR(r.Force[0], -(1 + 0.4 * 4), 1e-5);
    EXPECT_NEAR(r.Force[1], 0.5 * 6, 1e-5);
}

// Adds `by` to slot `slot` (1..12, global axes) of element e's fixed-end forces in `loading`, in its ".STF"
// record and in the copy the assembly and the refinement read: the solution and the end forces carry the
// change alike.
void AlterFixedEndForce(ProgramState& s, AnalysisState& a, std::int32_t e, int slot, int loading, float by)
{
    RandomAccessFile* file = a.Files.Find(StiffnessFileNumber);
    ASSERT_NE(file, nullptr);
    ElementMatrixRecord record;
    ASSERT_TRUE(file->Get(e, record));
    record.FE(slot, loading) += by;
    ASSERT_TRUE(file->Put(e, record));
    const std::size_t perElement = 12 * static_cast<std::size_t>(std::clamp(s.LoadCaseCount, 0, MaxAnalysisLoadings));
    if (a.ElementFixedEndForces.size() >= static_cast<std::size_t>(s.AnalysisElementCount) * perElement)
        a.ElementFixedEndForces[(static_cast<std::size_t>(e) - 1) * perElement + static_cast<std::size_t>(loading - 1) * 12 +
                                static_cast<std::size_t>(slot - 1)] += by;
}

TEST(OverallBalance, AWrongFixedEndForceIsRefusedNamingTheStructure)
{
    // The beam (element 3) of the portal claims 0.3 t more along Z at its end I (slot 3), or 0.5 tm more about
    // Y there (slot 5), in loading 1, of 21 t down on it: the joints balance with it, the reactions miss it.
    // So at the origin, 19 km out, and turned to 33.7°; loading 2, untouched, would run.
    struct Case {
        const char* name;
        Placement placement;
        int slot;
        float by;
        const char* where;
    };
    const Case cases[] = {
        {"force", {}, 3, 0.3f, "does not balance as a whole along Z"},
        {"moment", {}, 5, 0.5f, "does not balance as a whole in moments about Y"},
        {"force 19 km out", {{19000, 0, 0}, 0.01, 0.001}, 3, 0.3f, "does not balance as a whole along Z"},
        {"force at 33.7 degrees", {{0, 0, 0}, 33.7, 0.001}, 3, 0.3f, "does not balance as a whole along Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EnglishModel model(testing::FreshFolder("overall_balance_wrong") + "/M");
        auto& [s, m] = model;
        BuildPortal(m, c.placement);
        testing::AnalysisRun run(s);
        AnalysisSeams seams;
        seams.afterElementMatrices = [&](ProgramState& state, AnalysisState& a) {
            AlterFixedEndForce(state, a, 3, c.slot, 1, c.by);
        };
        ASSERT_FALSE(run.Run(seams)) << allLines(run);
        ASSERT_FALSE(run.report.lines.empty());
        const std::string& line = run.report.lines.front();
        EXPECT_EQ(line.rfind(" Load case 1: the structure of joint 1 (4 joints) ", 0), 0u) << allLines(run);
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
        EXPECT_NE(line.find(": internal error of the analysis"), std::string::npos) << line;
        EXPECT_FALSE(run.HasLine("not in equilibrium")) << allLines(run);
        EXPECT_FALSE(run.HasLine("Load case 2")) << allLines(run);
    }
}

TEST(OverallBalance, TheRefusalIsInTurkishAsWell)
{
    ProgramState s;
    testing::ModelBuilder m(s, testing::FreshFolder("overall_balance_turkish") + "/M");
    BuildPortal(m, {});
    testing::AnalysisRun run(s);
    AnalysisSeams seams;
    seams.afterElementMatrices = [](ProgramState& state, AnalysisState& a) { AlterFixedEndForce(state, a, 3, 3, 1, 0.3f); };
    ASSERT_FALSE(run.Run(seams));
    const std::string& line = run.report.lines.front();
    EXPECT_EQ(line.rfind(" 1. yuklemede 1 noktasinin yapisi (4 nokta) butun olarak Z yonunde dengede degil: yazilan yukler ", 0), 0u)
        << line;
    EXPECT_NE(line.find("; hesabin ic hatasi"), std::string::npos) << line;
}

}  // namespace
}  // namespace kiv3d
