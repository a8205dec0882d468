// The general data section: program title, title block, combination table and joint coordinates.
#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"
#include "planeframe/analysis/elements/prepare_analysis_model.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/print/plane_report_table_rules.h"
#include "planeframe/print/plane_report_tables.h"
#include "platform/text/number_routines.h"

#include <vector>

namespace kiv1 {

using platform::text::FormatField;
using platform::text::NumberText;
using namespace report;

// Returns the last combination row with any nonzero factor among the model's load cases, capped at
// LoadCases, or 0 when all are zero. For example, factors only in rows 1 and 3 give 3, and row 2
// then prints as zeros.
int HighestCombination(const PlaneProgramState& s)
{
    int highest = 0;
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= s.LoadCaseCount && c <= LoadCases; ++c)
            if (s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] != 0) highest = k;
    return highest;
}

namespace {

// Release flags of a joint's rotation, x and y: 0 where its support holds the unknown, 1 where it is
// free, as the analysis applies the support.
std::string releaseFlags(int support)
{
    const std::array<bool, 3> held = HeldByTheSupport(support);
    std::string flags;
    for (int d = 0; d < 3; ++d) {
        // Three spaces separate the flags so they sit under the θz Δx Δy heading.
        if (d > 0) flags += "   ";
        flags += held[static_cast<std::size_t>(d)] ? "0" : "1";
    }
    return flags;
}

void printTitleBlock(PlaneReportOutput& out, const PlaneProgramState& s)
{
    const std::vector<int> widths{24, 44};
    // The count printed is this highest used combination, not a stored count, so it agrees with
    // the rows printCombinations lists.
    const int combinations = HighestCombination(s);
    const std::pair<const char*, std::string> rows[] = {
        {"\u00A1NAME   OF PROJECT       \u00A1", s.ProjectTitle},
        {"\u00A1NUMBER OF JOINTS        \u00A1", NumberText(s.JointCount)},
        {"\u00A1NUMBER OF MEMBERS       \u00A1", NumberText(s.MemberCount)},
        {"\u00A1NUMBER OF LOADING       \u00A1", NumberText(s.LoadCaseCount)},
        {"\u00A1NUMBER OF COMBINATIONS  \u00A1", NumberText(combinations)},
        {"\u00A1COSTANTS  E   ALL       \u00A1", NumberText(static_cast<float>(s.ElasticModulus))},
        {"\u00A1COSTANTS  Ko  ALL       \u00A1", NumberText(static_cast<float>(s.SubgradeModulus))},
    };
    out.TableLine(box::TopBorder(widths));
    // Each row is its label and value fitted to 70 characters by Fit, followed by the closing bar.
    for (const auto& [label, value] : rows) out.TableLine(Fit(std::string(label) + value, 70) + box::Vertical);
    out.TableLine(box::BottomBorder(widths));
    out.TableLine("");
}

// Every combination 1..HighestCombination, whatever the number of load cases.
void printCombinations(PlaneReportOutput& out, const PlaneProgramState& s)
{
    const std::vector<int> widths{8, 15, 14, 14, 14};
    out.TableTitle(" COMBINATION");
    out.TableLine(box::TopBorder(widths));
    std::string header = "\u00A1COM. NO \u00A1 ";
    // The header has one column for each of the LoadCases cases, each name fitted to 14
    // characters.
    for (int c = 1; c <= LoadCases; ++c) header += Fit(s.LoadCaseNames[static_cast<std::size_t>(c)], 14) + box::Vertical;
    out.TableLine(header);
    out.TableLine(box::Separator(widths));
    const int combinations = HighestCombination(s);
    for (int i = 1; i <= combinations; ++i) {
        const auto& f = s.CombinationFactors[static_cast<std::size_t>(i)];
        // Rows print factors 1 to 4 of the combination, each with two decimals, after the
        // combination number.
        out.TableLine(box::Vertical + FormatField(i, 5, 0) + "   \u00A1      " + FormatField(f[1], 6, 2) +
                      "   \u00A1     " + FormatField(f[2], 6, 2) + "   \u00A1     " + FormatField(f[3], 6, 2) +
                      "   \u00A1     " + FormatField(f[4], 6, 2) + "   \u00A1");
    }
    out.TableLine(box::BottomBorder(widths));
    out.TableLine("");
}

void printJointCoordinates(PlaneReportOutput& out, const PlaneProgramState& s)
{
    const TableHeading h{
        "JOINT COORDINATES",
        {"\u00A1 JOINT  \u00A1   X coordinates \u00A1   Y coordinates \u00A1    Joint release       \u00A1",
         "\u00A1 NUMBER \u00A1          m      \u00A1           m     \u00A1       " + box::Theta + "z  " + box::Delta +
             "x  " + box::Delta + "y       \u00A1"},
        {8, 17, 17, 24},
        {}};
    PrintHeading(out, h);
    // A joint the analysis leaves out (a free end) is held by nothing, whatever support an older
    // file keeps there.
    const std::vector<char> leftOut = JointsLeftOutOfAnalysis(s);
    for (int j = 1; j <= s.JointCount; ++j) {
        // BeforeRow runs before each joint row except the last joint's.
        if (j < s.JointCount) BeforeRow(out, h, false);
        const PlaneJointRecord& r = s.PlaneJointTable[j];
        const auto at = static_cast<std::size_t>(j);
        // The size check keeps joints past leftOut's end on their own support. A left-out joint
        // gets support 0, which the existing comment ties to nothing held.
        const int support = at < leftOut.size() && leftOut[at] ? 0 : r.Support;
        out.TableLine(box::Vertical + FormatField(j, 5, 0) + "   \u00A1     " + FormatField(r.X, 10, 3) +
                      "  \u00A1     " + FormatField(r.Y, 10, 3) + "  \u00A1        " + releaseFlags(support) +
                      "       \u00A1");
    }
    SectionEnd(out, h);
}

}  // namespace

void PrintGeneralData(PlaneReportOutput& out, const PlaneProgramState& s)
{
    platform::print::PageModel& page = out.Page();
    // The program title sits 3 mm below the cursor and the subtitle 5 mm further. x = 70 and x =
    // 60 are page millimetres from the left edge.
    page.CursorY += 3;
    out.OutputText(" KIV1 - FRAME PROGRAM", 70, page.CursorY, 12, true);
    page.CursorY += 5;
    out.OutputText("PLANE FRAME  -  LINEAR STATIC ANALYSIS, 3 DEGREES OF FREEDOM PER JOINT", 60, page.CursorY, 8, false);
    // The three tables follow in this order, each moving CursorY down by TableLine.
    printTitleBlock(out, s);
    printCombinations(out, s);
    printJointCoordinates(out, s);
}

// This line is printed in place of values when results are not current, in the language
// PickLanguageText picks.
std::string NoCurrentResultsLine(const PlaneProgramState& s)
{
    return PickLanguageText(s, "  GUNCEL ANALIZ SONUCU YOK: MODELI ANALIZ EDIN",
                            "  NO CURRENT ANALYSIS RESULTS: ANALYSE THE MODEL");
}

}  // namespace kiv1
