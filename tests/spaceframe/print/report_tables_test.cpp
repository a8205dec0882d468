// The report tables of small models whose numbers were worked out by hand.
#include "report_fixture.h"

#include "platform/textfile/encoding.h"
#include "platform/print/print_files.h"
#include "spaceframe/print/report_sections.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kiv3d::testing {

using platform::print::DefaultPageModel;
using platform::print::PrintToGraphicFile;
using platform::print::PrintToTextFile;

namespace {

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The cantilever's report, compared byte for byte with a golden ".PRN" file (code page 1254, CR LF).
// Hand values: tip δx = P·L³/(3EI) = 1·27/(3·2100) = 0.0042857143 m, tip θy = P·L²/(2EI) = 9/4200 =
// 0.0021428571, tip δz = P·L/(EA) = 2·3/210000 = 0.0000285714 m; base reactions Px = 1 t, My = 1·3 = 3 tm,
// Pz = 2 t; shear 1 t and base moment 3 tm, axial force 2 t; combination 1.4·(−1) = −1.4, 1.4·(−3) = −4.2,
// 1.6·2 = 3.2; G of ST37 = 0.5·21000000/1.3 = 8076923.
TEST(ReportTables, CantileverReportMatchesTheGoldenFile)
{
    Cantilever m("print_golden");
    ASSERT_TRUE(m.run->Run());
    const std::string golden = readBytes(KIV_TEST_SOURCE_DIR "/golden/cantilever.PRN");
    ASSERT_FALSE(golden.empty());
    // The same bytes under every locale: decimal points, never the Turkish comma.
    test_support::ForEachLocaleOfLetterCase([&] {
        const FileRunResult r = PrintReportToFile(*m.s, m.run->a, StampResults(*m.s), AllReportSections,
                                                  PrintToTextFile, false, false, DefaultPageModel(), nullptr);
        ASSERT_EQ(r.Error, "");
        const std::string written = readBytes(r.File);
        EXPECT_EQ(written, golden);
        // The box characters reach the file as their code page bytes: ┌ is 0xDA, │ is 0xA1.
        EXPECT_NE(written.find("\xDA\xC4\xC4"), std::string::npos);
        EXPECT_NE(written.find("\r\n\xA1"), std::string::npos);
    });
}

TEST(ReportTables, HandCheckedRowsOfTheCantilever)
{
    Cantilever m("print_rows");
    ASSERT_TRUE(m.run->Run());
    const auto lines = SplitLines(PrintToText(*m.s, m.run->a, AllReportSections, StampResults(*m.s)));
    const std::string v = "\u00A1";
    EXPECT_TRUE(hasLine(lines, v + "    2" + v + "   1 " + v + "  0.0042857143 " + v + "  0.0000000000 " + v +
                                   "  0.0000000000 " + v + "  0.0000000000 " + v + "  0.0021428571 " + v +
                                   "  0.0000000000 " + v));
    EXPECT_TRUE(hasLine(lines, v + "    1" + v + "   1 " + v + "        1.0000 " + v + "        0.0000 " + v +
                                   "        0.0000 " + v + "        0.0000 " + v + "        3.0000 " + v +
                                   "        0.0000 " + v));
    EXPECT_TRUE(hasLine(lines, v + "    1" + v + "   2 " + v + "        0.0000 " + v + "        0.0000 " + v +
                                   "        2.0000 " + v + "        0.0000 " + v + "        0.0000 " + v +
                                   "        0.0000 " + v));
    EXPECT_TRUE(hasLine(lines, v + "C1        1.4*LATERAL+1.6*AXI" + v + "    1" + v + "    3.200" + v + "   -1.400" + v +
                                   "    0.000" + v + "   -4.200" + v + "    0.000" + v + "    0.000" + v + "   0.000" + v));
    EXPECT_TRUE(hasLine(lines, v + "          AL                 " + v + "    2" + v + "    3.200" + v + "    1.400" + v +
                                   "    0.000" + v + "    0.000" + v + "    0.000" + v + "    0.000" + v + "   0.000" + v));
    EXPECT_TRUE(hasLine(lines, v + "ST37     " + v + "     21000000 " + v + "       0.30  " + v + "      8076923 " + v +
                                   "      0.0000200   " + v + " "));
    EXPECT_FLOAT_EQ(m.s->MaterialTable[1].G, 8076923.0f);
}

// The combination table lists every combination with a column for every load case, four load cases to a
// block across the page.
TEST(ReportTables, CombinationTableListsEveryCombinationAndLoadCase)
{
    Cantilever m("print_combinations");
    ProgramState& s = *m.s;
    s.LoadCaseCount = 6;
    for (int c = 3; c <= 6; ++c) s.LoadCaseNames[c] = "CASE" + std::to_string(c);
    s.CombinationCount = 10;
    for (int k = 1; k <= 10; ++k)
        for (int c = 1; c <= 6; ++c) s.CombinationFactors[k][c] = 0;
    s.CombinationFactors[10][6] = 1.25f;
    s.CombinationFactors[10][1] = 0.9f;
    ReportSections only{};
    only[1] = true;
    const auto lines = SplitLines(PrintToText(s, m.run->a, only, ResultStamp{}));
    const std::string v = "\u00A1";
    EXPECT_TRUE(hasLine(lines, v + "COM. NO " + v + " LATERAL       " + v + "AXIAL         " + v + "CASE3         " + v +
                                   "CASE4         " + v));
    EXPECT_TRUE(hasLine(lines, v + "COM. NO " + v + " CASE5         " + v + "CASE6         " + v));
    EXPECT_TRUE(hasLine(lines, v + "   10   " + v + "        0.90   " + v + "       0.00   " + v + "       0.00   " + v +
                                   "       0.00   " + v));
    EXPECT_TRUE(hasLine(lines, v + "   10   " + v + "        0.00   " + v + "       1.25   " + v));
    const auto rows = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(v + "    9   " + v, 0) == 0;
    });
    EXPECT_EQ(rows, 2);  // combination 9 in both blocks
}

// Results belong to the model as it stands: not before a run, not after a failed run, not after an edit.
TEST(ReportTables, ResultsArePrintedOnlyFromACurrentRun)
{
    Cantilever m("print_current");
    ProgramState& s = *m.s;
    ReportSections results{};
    results[2] = results[4] = results[5] = results[6] = true;
    const std::string none = NoCurrentResultsText(s);

    // Before any run: no results, and the member is listed from the model's own table.
    auto lines = SplitLines(PrintToText(s, m.run->a, results, StampResults(s)));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), none), 4);
    const std::string v = "\u00A1";
    EXPECT_TRUE(hasLine(lines, v + " C1     " + v + "    1" + v + "    2" + v + "\u00DA\u00C4\u00C4\u00C4\u00BF 0" + v +
                                   " TEST           " + v + "    100.00" + v + "     10000.00" + v + "     10000.00" +
                                   v + "    10000.00" + v + "    0.0" + v));

    ASSERT_TRUE(m.run->Run());
    const ResultStamp stamp = StampResults(s);
    lines = SplitLines(PrintToText(s, m.run->a, results, stamp));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), none), 0);

    // An edited load: the files still hold the old results, which no longer belong to the model.
    s.JointLoadTable[1].Px = 5;
    lines = SplitLines(PrintToText(s, m.run->a, results, stamp));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), none), 4);
    s.JointLoadTable[1].Px = 1;
    lines = SplitLines(PrintToText(s, m.run->a, results, stamp));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), none), 0);

    // Files closed (a failed run closes and removes them).
    m.run->a.Files.CloseAll();
    lines = SplitLines(PrintToText(s, m.run->a, results, stamp));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), none), 4);
}

TEST(ReportTables, FailedRunPrintsNoResults)
{
    Cantilever m("print_failed");
    m.s->JointTable[1].Support = 0;  // no support: the analysis refuses the model
    EXPECT_FALSE(m.run->Run());
    ReportSections results{};
    results[6] = true;
    const auto lines = SplitLines(PrintToText(*m.s, m.run->a, results, StampResults(*m.s)));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), NoCurrentResultsText(*m.s)), 2);
}

// The joint-load list ends at its first empty row; the member-load list at its count.
TEST(ReportTables, LoadListsStopAtTheirEnd)
{
    Cantilever m("print_loads");
    ProgramState& s = *m.s;
    s.JointLoadTable[4].Joint = 2;  // behind the empty row 3: not part of the list
    s.JointLoadTable[4].Px = 9;
    ReportSections loads{};
    loads[3] = true;
    auto lines = SplitLines(PrintToText(s, m.run->a, loads, ResultStamp{}));
    const std::string v = "\u00A1";
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("9.000") != std::string::npos; }));
    EXPECT_FALSE(hasLine(lines, "  MEMBER LOADS  "));

    s.MemberLoadTable[1] = MemberLoadRecord{1, 2, 2, 1, -1.5f, -2.5f, 0.5f, 1000};
    s.MemberLoadTable[2] = MemberLoadRecord{1, 1, 1, 0, -3, -3, 0, 999};
    s.MemberLoadTable[3] = MemberLoadRecord{1, 1, 1, 0, -7, -7, 0, 1};  // beyond the count
    s.MemberLoadCount = 2;
    lines = SplitLines(PrintToText(s, m.run->a, loads, ResultStamp{}));
    EXPECT_TRUE(hasLine(lines, "  MEMBER LOADS  "));
    EXPECT_TRUE(hasLine(lines, v + "   1" + v + "   2 " + v + "  Y " + v + "  Local  " + v + "    -1.500" + v + "    -2.500" +
                                   v + "     0.500" + v + "     L    " + v));
    EXPECT_TRUE(hasLine(lines, v + "   1" + v + "   1 " + v + "  X " + v + "  Global " + v + "    -3.000" + v + "    -3.000" +
                                   v + "     0.000" + v + "   999.000" + v));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("-7.000") != std::string::npos; }));
}

}  // namespace
}  // namespace kiv3d::testing

namespace kiv3d::testing {
namespace {

// A long joint table repeats its head after each page break on a paged target, never in the text file.
TEST(ReportTables, LongJointTableRepeatsItsHeadOnlyOnPages)
{
    Cantilever m("print_long");
    ProgramState& s = *m.s;
    ModelBuilder b(s, s.ModelPath);
    for (int j = 0; j < 200; ++j) b.Joint(static_cast<float>(j), 0, 0, j == 0 ? 1 : 0);
    ReportSections general{};
    general[1] = true;
    const std::string head = "\u00A1 JOINT  \u00A1 X coordinates ";
    const auto countHeads = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(countHeads(PrintToText(s, m.run->a, general, ResultStamp{})), 1u);

    ReportOutput out(s, PrintToGraphicFile, DefaultPageModel());
    PrintReport(out, s, m.run->a, ResultStamp{}, general, nullptr);
    out.Finish();
    // 200 rows of 3 mm need three pages of at most (285 − 10 − 10 − 12) / 3 rows below the first.
    EXPECT_GE(out.PageNumber(), 3);
    EXPECT_EQ(countHeads(out.Text()), static_cast<std::size_t>(out.PageNumber()));
}

}  // namespace
}  // namespace kiv3d::testing

namespace kiv3d::testing {
namespace {

// The Msp cells (the last of a row) of the rows of member B1 at joint 1, in the order printed.
std::vector<std::string> spanCellsOfEndI(const std::vector<std::string>& lines)
{
    const std::string v = "\u00A1";
    std::vector<std::string> cells;
    for (const std::string& line : lines) {
        if (line.rfind(v + "B1        ", 0) != 0 || line.find(v + "    1" + v) == std::string::npos) continue;
        const auto last = line.rfind(v), before = line.rfind(v, last - 1);
        cells.push_back(line.substr(before + v.size(), last - before - v.size()));
    }
    return cells;
}

// The Msp column: the extremes of the moment line of each loading and of each combination. A fixed beam of
// 6 m, loading 1: P = 1 t at a = 2 (b = 4), loading 2: w = 1 t/m. Loading 1: 2P·a²·b²/L³ = 0.592593 under
// the load; loading 2: wL²/24 = 1.5. Combination 1.4·(1) + 1.6·(2): MA = 1.4·P·a·b²/L² + 1.6·wL²/12 =
// 6.044444, RA = 1.4·P·b²(3a + b)/L³ + 1.6·wL/2 = 5.837037, zero shear at x = 2 + (RA - 4.6)/1.6 = 2.773148,
// m = -MA + RA·x - 1.4(x - 2) - 0.8x² = 2.907836 (the factored sum of the extremes would be 3.230).
// Combination -2·(1) + 1·(2): MA = 1.222222, RA = 1.518519, zero shear beyond the load at RA + 2 = 3.518519,
// m = 0.967764 (the factored sum would be 0.315).
TEST(ReportTables, SpanMomentsAreTheExtremesOfTheMomentLine)
{
    auto s = std::make_unique<ProgramState>();
    ModelBuilder b(*s, FreshFolder("print_span_moments") + "/BEAM");
    s->LoadCaseCount = 2;
    s->LoadCaseNames[1] = "POINT";
    s->LoadCaseNames[2] = "UNIFORM";
    s->CombinationCount = 2;
    for (auto& row : s->CombinationFactors) row.fill(0);
    s->CombinationFactors[1][1] = 1.4f, s->CombinationFactors[1][2] = 1.6f;
    s->CombinationFactors[2][1] = -2, s->CombinationFactors[2][2] = 1;
    b.Joint(0, 0, 0, 1);
    b.Joint(6, 0, 0, 1);
    b.Member(1, 2, Section{100, 20000, 5000, 3000});
    b.MemberLoad(1, 1, 2, 1, 1, 0, 2, 0);
    b.MemberLoad(1, 2, 2, 1, 1, 1, 0, 1000);
    AnalysisRun run(*s);
    ASSERT_TRUE(run.Run());
    ReportSections tables{};
    tables[4] = tables[5] = true;
    const auto cells = spanCellsOfEndI(SplitLines(PrintToText(*s, run.a, tables, StampResults(*s))));
    const std::vector<std::string> expected{"   0.593", "   1.500", "   2.908", "   0.968"};
    EXPECT_EQ(cells, expected);
}

}  // namespace
}  // namespace kiv3d::testing
