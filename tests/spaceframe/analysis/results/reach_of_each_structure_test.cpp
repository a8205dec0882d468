// A joint may move no further than the structure it belongs to is large. A model that holds several
// structures (two buildings of a site, a beam typed beside a frame far away) judges each joint against its
// own structure, not against the box of them all: a 10 m bar stretched by 30 m is no result to print
// because another structure stands a kilometre away.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_guards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv3d {
namespace {

// A bar of 10 m along X from (x0, 0, 0), fixed at its start, with A = 1 cm² (EA = 2.1e7 · 1e-4 = 2100 t):
// a pull P along it at its free end lengthens it by PL/EA = P / 210 m, without turning. Returns its free end.
std::int32_t Bar(ModelBuilder& m, float x0)
{
    const std::int32_t fixed = m.Joint(x0, 0, 0, 1), end = m.Joint(x0 + 10, 0, 0);
    m.Member(fixed, end, Section{1, 10000, 10000, 10000});
    return end;
}

// The structure beside it: a cantilever of 4 m along Y fixed at (x, 1000, 0), unloaded.
void Neighbour(ModelBuilder& m, float x)
{
    const std::int32_t fixed = m.Joint(x, 1000, 0, 1), end = m.Joint(x, 1004, 0);
    m.Member(fixed, end, Section{});
}

// The bar beside the structure a kilometre away, load cases 1 and 2 each pulling its end by 1260 t (6 m of
// stretch), and one combination of them, g · case 1 + q · case 2. Returns the bar's end.
std::int32_t BarInTwoCases(ModelBuilder& m, float g, float q)
{
    const std::int32_t end = Bar(m, 0);
    Neighbour(m, 3);
    m.JointLoad(end, 1, 1260, 0, 0);
    m.JointLoad(end, 2, 1260, 0, 0);
    m.Combinations({{g, q}});
    return end;
}

struct Case {
    const char* name;
    float pull;       // t along X at the bar's end: P / 210 m of stretch
    bool neighbour;   // a second structure a kilometre away
    bool runs;
};

TEST(ReachOfEachStructure, AJointMovesNoFurtherThanItsOwnStructureIsLarge)
{
    const Case cases[] = {
        // 2 m of stretch: within the bar's 10 m, alone or beside the other structure.
        {"2 m alone", 420, false, true},
        {"2 m beside another structure", 420, true, true},
        // 30 m of stretch: beyond the bar's 10 m, however far the other structure stands.
        {"30 m alone", 6300, false, false},
        {"30 m beside another structure", 6300, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnglishModel model(FreshFolder("reach_of_each_structure") + "/M");
        auto& [s, m] = model;
        const std::int32_t end = Bar(m, 0);
        if (c.neighbour)
            Neighbour(m, 3);
        m.JointLoad(end, 1, c.pull, 0, 0);
        AnalysisRun run(s);
        const bool ran = run.Run();
        ASSERT_EQ(ran, c.runs) << (run.report.lines.empty() ? std::string() : run.report.lines.front());
        if (ran) {
            EXPECT_NEAR(run.Displacement(end, 1)[1], c.pull / 210.0, 1e-4 * c.pull / 210.0);
            continue;
        }
        // The line names the bar's end, its stretch P/210 = 30 m and the bar's own size, 10 m.
        EXPECT_TRUE(run.HasLine(" Joint " + std::to_string(end) + " moves 30 m in load case 1: a linear analysis does "
                                "not hold for a movement beyond the structure's size (10 m)"))
            << run.report.lines.front();
        EXPECT_EQ(s.ResultsMode, 0);
    }
}

TEST(ReachOfEachStructure, TheLineGivesTheSizeOfTheJointsOwnStructureInTurkishToo)
{
    ProgramState s;
    s.LanguageFlag = 0;
    ModelBuilder m(s, FreshFolder("reach_of_each_structure_turkish") + "/M");
    const std::int32_t end = Bar(m, 0);
    Neighbour(m, 3);
    m.JointLoad(end, 1, 6300, 0, 0);
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine(" " + std::to_string(end) + " noktasi 1. yuklemede 30 m yer degistiriyor: yapinin boyutundan (10 m) "
                            "buyuk harekette dogrusal hesap gecerli degil"));
}

TEST(ReachOfEachStructure, ACombinationIsJudgedAgainstTheJointsOwnStructure)
{
    // Each load case stretches the bar by 6 m; 1.4 G + 1.6 Q moves its end 18 m, beyond its 10 m, while the
    // box of both structures is a kilometre across.
    EnglishModel model(FreshFolder("reach_of_each_structure_combination") + "/M");
    auto& [s, m] = model;
    const std::int32_t end = BarInTwoCases(m, 1.4f, 1.6f);
    AnalysisRun run(s);
    ASSERT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine(" Joint " + std::to_string(end) + " moves 18 m in combination 1: a linear analysis does not "
                            "hold for a movement beyond the structure's size (10 m)"))
        << run.report.lines.front();
}

TEST(ReachOfEachStructure, FactorsChangedAfterTheRunAreJudgedAgainstTheJointsOwnStructure)
{
    // The run with 1.0 G + 0.5 Q moves the bar's end 6 + 3 = 9 m, within its 10 m. Factors changed to
    // 1.4 G + 1.6 Q afterwards move it 18 m: the results switch's check of the ".DEP" file refuses it,
    // quoting the bar's own 10 m beside the structure a kilometre away.
    EnglishModel model(FreshFolder("reach_of_each_structure_switch") + "/M");
    auto& [s, m] = model;
    const std::int32_t end = BarInTwoCases(m, 1.0f, 0.5f);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << run.report.lines.front();
    RandomAccessFile& displacements = *run.a.Files.Find(DisplacementFileNumber);
    const std::span<const AnalysisElementRecord> elements(s.AnalysisElementTable.data() + 1,
                                                          static_cast<std::size_t>(s.AnalysisElementCount));
    EXPECT_TRUE(CombinationMovementFaultLines(s, displacements, elements).empty());
    s.CombinationFactors[1][1] = 1.4f;
    s.CombinationFactors[1][2] = 1.6f;
    const std::vector<std::string> lines = CombinationMovementFaultLines(s, displacements, elements);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " Joint " + std::to_string(end) + " moves 18 m in combination 1: a linear analysis does not hold "
                        "for a movement beyond the structure's size (10 m)");
}

}  // namespace
}  // namespace kiv3d
