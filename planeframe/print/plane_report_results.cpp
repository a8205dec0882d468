// The result sections of the report: member forces of every combination and joint displacements. Both
// print only the results of a current, successful run.
#include "planeframe/analysis/results/combination_span_moment.h"
#include "planeframe/analysis/results/combination_text.h"
#include "planeframe/analysis/results/free_end_displacement.h"
#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/print/plane_report_table_rules.h"
#include "planeframe/print/plane_report_tables.h"
#include "platform/text/number_routines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kiv1 {

using platform::text::FormatField;
using namespace report;

namespace {

// A result section's title over the line saying the results are not current.
void PrintNoCurrentResults(PlaneReportOutput& out, const PlaneProgramState& s, const std::string& title)
{
    out.TableTitle(title);
    out.TableLine(NoCurrentResultsLine(s));
    out.TableLine("");
}

}  // namespace

void PrintMemberForces(PlaneReportOutput& out, const PlaneProgramState& s, bool resultsCurrent)
{
    const TableHeading h{"  MEMBER FORCES",
                         {"\u00A1 MEMBER    COMBINATION         \u00A1JOINT\u00A1  MOMENT(tm)\u00A1    AXIAL(t)\u00A1    "
                          "SHEAR(t)\u00A1 max.MOM(tm)\u00A1"},
                         {31, 5, 12, 12, 12, 12},
                         {}};
    SectionStart(out);
    if (!resultsCurrent) {
        PrintNoCurrentResults(out, s, h.Title);
        return;
    }
    PrintHeading(out, h);
    const int combinations = s.CombinationCount;
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const PlaneAnalysisElementRecord& el = s.PlaneAnalysisElementTable[e];
        const std::string name = el.Member >= 1 && el.Member <= s.MemberCount ? s.PlaneMemberTable[el.Member].Name : "";
        for (int k = 1; k <= combinations; ++k) {
            // Mi, Ni, Ti, Mj, Nj, Tj and the span moment of the combination, the extreme of its own
            // moment line.
            const EndForceRow f = CombinationEndForces(s, el, k);
            const double span = CombinationSpanMoment(s, e, k).moment;
            out.TableLine(box::Vertical + Fit(name, 12) + std::string(19, ' ') + box::Vertical +
                          FormatField(el.JointI, 5, 0) + box::Vertical + FormatField(f[0], 12, 3) + box::Vertical +
                          FormatField(f[1], 12, 3) + box::Vertical + FormatField(f[2], 12, 3) + box::Vertical +
                          FormatField(span, 12, 3) + box::Vertical);
            out.TableLine(box::Vertical + std::string(11, ' ') + Fit(CombinationText(s, k), 20) + box::Vertical +
                          FormatField(el.JointJ, 5, 0) + box::Vertical + FormatField(f[3], 12, 3) + box::Vertical +
                          FormatField(f[4], 12, 3) + box::Vertical + FormatField(f[5], 12, 3) + box::Vertical +
                          std::string(12, ' ') + box::Vertical);
        }
        if (HasPages(out) && out.Page().CursorY > out.Page().Height - 10 - 6 * s.LoadCaseCount) {
            out.TableLine(box::BottomBorder(h.Lower()));
            out.PrintPageHeader(true);
            PrintHeading(out, h);
        } else if (e < s.AnalysisElementCount) {
            out.TableLine(box::Separator(h.Lower()));
        }
    }
    SectionEnd(out, h);
}

void PrintJointDisplacements(PlaneReportOutput& out, const PlaneProgramState& s, bool resultsCurrent)
{
    const TableHeading h{" JOINT DISPLACEMENTS  (m)",
                         {"\u00A1JOINT\u00A1 LOADS\u00A1       ROTATION  \u00A1 X -displacements\u00A1 Y -displacements\u00A1"},
                         {5, 6, 17, 17, 17},
                         {}};
    const platform::print::PageModel& page = out.Page();
    if (HasPages(out) && page.CursorY >= page.Height - 3.0 * s.JointCount * s.LoadCaseCount - 20 &&
        page.CursorY > page.Height - 100)
        out.PrintPageHeader(true);
    else
        out.Page().CursorY += 3;
    if (!resultsCurrent) {
        PrintNoCurrentResults(out, s, h.Title);
        return;
    }
    PrintHeading(out, h);
    const int cases = std::clamp(s.LoadCaseCount, 0, LoadCases);
    // Every joint of every loading in one pass over the elements each, not one per joint.
    std::vector<std::vector<JointDisplacement>> moved(static_cast<std::size_t>(cases) + 1);
    for (int k = 1; k <= cases; ++k) moved[static_cast<std::size_t>(k)] = PlaneJointDisplacements(s, k);
    const std::vector<char> freeEnds = FreeEndJoints(s);
    for (int j = 1; j <= s.JointCount; ++j) {
        BeforeRow(out, h);
        const auto at = static_cast<std::size_t>(j);
        // Supported joints are not listed; a free end is, whatever support an older file keeps there.
        if (s.PlaneJointTable[j].Support != 0 && !(at < freeEnds.size() && freeEnds[at])) continue;
        for (int k = 1; k <= cases; ++k) {
            // The analysis' own values: rotation counterclockwise, x along +X, y downward.
            const std::vector<JointDisplacement>& loading = moved[static_cast<std::size_t>(k)];
            const JointDisplacement d = at < loading.size() ? loading[at] : JointDisplacement{};
            out.TableLine(box::Vertical + FormatField(j, 5, 0) + box::Vertical + FormatField(k, 5, 0) + " \u00A1 " +
                          FormatField(d.rotation, 15, 8) + " \u00A1 " + FormatField(d.x, 15, 8) + " \u00A1 " +
                          FormatField(d.y, 15, 8) + " \u00A1 ");
        }
    }
    SectionEnd(out, h);
}

}  // namespace kiv1
